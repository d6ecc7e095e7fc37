#include "engine/core/Background.h"
#include "support/EngineTest.h"

namespace ringside {
namespace {

using TaskTest = EngineTest;
using Trace = std::shared_ptr<std::vector<int>>;

Task<int> FrameAfter(float seconds) {
    co_await Seconds(seconds);
    co_return Clock::FrameCount();
}

Task<> NoteFrames(Trace frames) {
    frames->push_back(Clock::FrameCount());
    co_await NextFrame();
    frames->push_back(Clock::FrameCount());
    co_await EndOfFrame();
    frames->push_back(Clock::FrameCount());
    frames->push_back(co_await FrameAfter(0.1f));
    co_await Until([] { return Clock::FrameCount() >= 7; });
    frames->push_back(Clock::FrameCount());
    frames->push_back(co_await InBackground([] { return 99; }));
}

Task<> Fail(bool afterAFrame) {
    if (afterAFrame) co_await NextFrame();
    throw Error("gave up");
}

Task<bool> Catches(bool afterAFrame) {
    try {
        co_await Fail(afterAFrame);
    } catch (const Error&) {
        co_return true;
    }
    co_return false;
}

/// Holds `frames` for as long as it runs, and may end its own owner.
Task<> Count(SceneObject& owner, Trace frames, int destroyAt) {
    for (;; co_await NextFrame()) {
        frames->push_back(Clock::FrameCount());
        if (Clock::FrameCount() == destroyAt) DestroyImmediate(owner);
    }
}

TEST_F(TaskTest, RunsToItsFirstWaitAtOnceAndResumesWhenEachWaitIsOver) {
    const Trace frames = std::make_shared<std::vector<int>>();
    Await(NoteFrames(frames));
    EXPECT_THAT(*frames, testing::ElementsAre(0, 1, 1, 4, 7, 99));
}

TEST_F(TaskTest, GameTimeFollowsTheTimeScaleAndRealTimeDoesNot) {
    Clock::SetTimeScale(0.5f);
    EXPECT_EQ(Await(FrameAfter(0.5f)), 30);
    EXPECT_NEAR(Clock::RealTime(), 1, 1e-6);
}

TEST_F(TaskTest, AnErrorGoesToTheWaiterOrElseOnceToTheLog) {
    for (const bool afterAFrame : {false, true}) {
        EXPECT_TRUE(Await(Catches(afterAFrame)));
        EXPECT_EQ(CountLogged("gave up"), 0);
        Fail(afterAFrame);
        Step(2);
        EXPECT_EQ(CountLogged("gave up"), 1);
    }
}

TEST_F(TaskTest, EndsWithItsOwnerEvenFromInsideAndReleasesItsLocals) {
    const Trace frames = std::make_shared<std::vector<int>>();
    const Task<> task = Count(*SceneObject::Create("Owner"), frames, 2);
    Step(5);
    EXPECT_THAT(*frames, testing::ElementsAre(0, 1, 2));
    EXPECT_TRUE(task.IsDone());
    EXPECT_EQ(frames.use_count(), 1);
}

TEST(SafeListTest, WhatIsRemovedGetsNoVisitAndWhatIsAddedWaitsForTheNextWalk) {
    SafeList<int> list;
    for (const int value : {1, 2, 3, 4}) list.Add(value);
    std::vector<int> seen;
    const auto walk = [&] {
        list.ForEach([&](int value) {
            seen.push_back(value);
            if (value != 2) return;
            list.Remove(2);
            list.Remove(3);
            list.Add(5);
            list.ForEach([&](int inner) { seen.push_back(-inner); });
        });
    };
    walk();
    walk();
    EXPECT_THAT(seen, testing::ElementsAre(1, 2, -1, -4, -5, 4, 1, 4, 5));

    // An entry is named by its ticket, which one added anew does not have.
    std::vector<std::pair<int, SafeList<int>::Ticket>> entries;
    list.ForEach([&](int value, SafeList<int>::Ticket ticket) { entries.emplace_back(value, ticket); });
    ASSERT_EQ(entries.size(), 3u);
    list.Remove(4);
    const SafeList<int>::Ticket again = list.Add(4);
    EXPECT_TRUE(list.Holds(entries[0].second) && list.Holds(again));
    EXPECT_FALSE(list.Holds(entries[1].second) || list.Holds(0));
    EXPECT_EQ(*list.FindIf([](int value) { return value > 4; }), 5);
    EXPECT_EQ(list.FindIf([](int value) { return value > 5; }), nullptr);
}

}  // namespace
}  // namespace ringside
