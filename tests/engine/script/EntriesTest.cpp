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

using Two = Entries<Target, 2>;

TEST(EntriesTest, EachTargetKeepsOneEntryThatServesItUntilTheEntriesRunOut) {
    static const Target first{1}, second{2}, third{3};

    const Two::Function forFirst = Two::Find(first, Serve);
    const Two::Function forSecond = Two::Find(second, Serve);
    ASSERT_TRUE(forFirst && forSecond);
    EXPECT_NE(forFirst, forSecond);
    EXPECT_EQ(Two::Find(first, Serve), forFirst);
    EXPECT_EQ(Two::Find(third, Serve), nullptr);

    EXPECT_EQ(forFirst(nullptr), 1);
    EXPECT_EQ(forSecond(nullptr), 2);
}

}  // namespace
}  // namespace ringside
