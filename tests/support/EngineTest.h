#pragma once

#include <gmock/gmock.h>

#include "support/World.h"

namespace ringside {

/// A test in a world of its own. It fails when an error is logged that it has not asked for with `Logged`.
class EngineTest : public testing::Test, public World {
protected:
    void TearDown() override {
        StopEngine();
        EXPECT_EQ(UnexpectedErrors(), "");
    }
};

/// Matches a vector to within a thousandth.
MATCHER_P(IsNear, expected, "") {
    *result_listener << "which is";
    for (int i = 0; i < arg.length(); ++i) *result_listener << ' ' << arg[i];
    return glm::distance(arg, expected) < 1e-3f;
}

/// Matches a function that throws an error whose message contains `text`.
inline auto FailsWith(const std::string& text) {
    return testing::ThrowsMessage<std::exception>(testing::HasSubstr(text));
}

}  // namespace ringside
