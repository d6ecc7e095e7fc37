#include <gtest/gtest.h>

#include <array>

#include "engine/script/PointerMap.h"

namespace ringside {
namespace {

// Keys next to one another share runs of slots. Removing from the middle of a run must leave the rest of it found,
// and a key that maps to another value by now must stay.
TEST(PointerMapTest, WhatIsLeftAfterRemovalsIsStillFound) {
    static std::array<double, 300> memory;
    const auto key = [](size_t i) { return &memory[i]; };
    const auto value = [](size_t i) { return &memory[(i * 7 + 1) % memory.size()]; };

    PointerMap map;
    EXPECT_EQ(map.Find(key(0)), nullptr);
    for (size_t i = 0; i < memory.size(); ++i) map.Set(key(i), value(i));
    map.Set(key(5), value(6));
    for (size_t i = 0; i < memory.size(); i += 3) map.Remove(key(i), value(i));
    map.Remove(key(1), value(2));

    EXPECT_EQ(map.Size(), memory.size() - memory.size() / 3);
    for (size_t i = 0; i < memory.size(); ++i) {
        void* const expected = i % 3 == 0 ? nullptr : i == 5 ? value(6) : value(i);
        EXPECT_EQ(map.Find(key(i)), expected) << i;
    }
}

}  // namespace
}  // namespace ringside
