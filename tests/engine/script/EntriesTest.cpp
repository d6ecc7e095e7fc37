/*
 * Checks that a fixed pool of two plain functions hands each target its own function, keeps that
 * pairing until release, and gives null once both are taken.
 */
#include <gtest/gtest.h>

#include "engine/script/Entries.h"

namespace ringside {
namespace {

struct Target {
    int value;
};

int Serve(lua_State*, const Target& target) {
    return target.value;
}

using Two = Entries<Target, 2, Serve>;

TEST(EntriesTest, EachTargetKeepsOneEntryThatServesItUntilTheEntriesRunOut) {
    static const Target first{1}, second{2}, third{3};

    const Two::Function forFirst = Two::Find(first);
    const Two::Function forSecond = Two::Find(second);
    ASSERT_TRUE(forFirst && forSecond);
    EXPECT_NE(forFirst, forSecond);
    EXPECT_EQ(Two::Find(first), forFirst);
    EXPECT_EQ(Two::Find(third), nullptr);

    EXPECT_EQ(forFirst(nullptr), 1);
    EXPECT_EQ(forSecond(nullptr), 2);

    // A released entry goes to the next target, and the rest keep theirs.
    Two::Release(first);
    // The second release finds no entry for `first` and must change nothing, least of all free the
    // one that `second` holds.
    Two::Release(first);
    EXPECT_EQ(Two::Find(third), forFirst);
    EXPECT_EQ(forFirst(nullptr), 3);
    EXPECT_EQ(Two::Find(second), forSecond);
    EXPECT_EQ(Two::Find(first), nullptr);
}

}  // namespace
}  // namespace ringside
