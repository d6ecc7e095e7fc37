#include "engine/core/Checked.h"

#include <gtest/gtest.h>

namespace ringside {
namespace {

TEST(CheckedTest, ABrokenRuleIsCaughtOnlyInACheckedBuild) {
    int evaluated = 0;
    auto broken = [&] {
        ++evaluated;
        return false;
    };
    CheckCapture outer;
    {
        CheckCapture inner;
        RINGSIDE_CHECK(broken(), "rule {} of {}", 1, 2);
        EXPECT_EQ(inner.Failures(), Checked::kEnabled ? 1 : 0);
        if (Checked::kEnabled) EXPECT_EQ(inner.Last(), "broken(): rule 1 of 2");
    }
    // Outside a checked build the condition is compiled but never run.
    EXPECT_EQ(evaluated, Checked::kEnabled ? 1 : 0);
    EXPECT_EQ(outer.Failures(), 0);
}

TEST(CheckedTest, AnUncaughtBrokenRuleEndsTheProgram) {
    if (!Checked::kEnabled) GTEST_SKIP() << "rules are checked only in a checked build";
    EXPECT_DEATH(RINGSIDE_CHECK(1 + 1 == 3, "arithmetic"), "Broken rule: 1 \\+ 1 == 3: arithmetic");
}

}  // namespace
}  // namespace ringside
