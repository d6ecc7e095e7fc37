/*
 * Builds scroll lists of several kinds in a headless engine and checks which cards they fill, show
 * and place while they move. Make() puts up a new list and a Lua function `fill` that notes the
 * index of each card it is given; a test then calls InitPool and moves the content directly or
 * with a finger. The helpers read the outcome back from the cards and from those notes. Cards are
 * 100 units long unless a test changes that, so with a spacing of 10 one begins every 110 units.
 */
#include "support/EngineTest.h"
#include "support/Finger.h"
#include "support/ScrollList.h"

namespace ringside {
namespace {

class ScrollPoolTest : public EngineTest {
protected:
    // Takes down the former list first, so a test can call this repeatedly. The C++ member and the
    // Lua global `list` are set to the same object, and the notes start empty.
    void Make(std::string_view kind, std::string_view fields, Vector2 view = {350, 350}) {
        DestroyImmediate(SceneObject::Find("UI"));
        list = SpawnScrollList(*this, kind, fields, view);
        SetGlobal("list", list);
        RunLua("filled = {} function fill(index, card) filled[#filled + 1] = index end");
    }

    /// The names of the cards that show, in their order among their siblings.
    std::string Shown() {
        std::string names;
        for (const Ref<Transform>& card : list->scrollList->GetChildren()) {
            // A pooled card that is not in use stays a child with an alpha of 0, so counting
            // children would not do. substr(3) cuts "obj" off the name: "obj[6]" gives "[6]".
            if (card->GetSceneObject().GetComponent<UiGroup>()->GetAlpha() > 0)
                names += card->GetSceneObject().name.substr(3);
        }
        return names;
    }

    /// The data indices that were filled since the last call.
    Value Filled() { return RunLua("local all = table.concat(filled, ' ') filled = {} return all"); }
    Value Range() { return RunLua("return table.concat({ list:GetCurViewRange() }, ' ')"); }
    Vector2 PlaceOf(std::string_view card) { return UiRect::Of(ObjectAt(card)).GetAnchoredPosition(); }

    // The list takes notice of its new position during the frame, hence the step.
    void ScrollTo(Vector2 position) {
        list->scrollList->SetAnchoredPosition(position);
        Step();
    }

    Ref<ScrollPool> list;
    Finger finger{*this};
};

TEST_F(ScrollPoolTest, ARowOrAColumnFillsOnlyWhatComesIntoSight) {
    for (const auto& [kind, way] : {std::pair("Horizontal", Vector2(-1, 0)), std::pair("Vertical", Vector2(0, 1))}) {
        Make(kind, R"("spacing": 10)");
        // The first call would raise an error if it ever filled a card; the second replaces it
        // before a frame has passed. The cards are made in later frames, so the list is not ready
        // yet.
        RunLua("list:InitPool(3, error) list:InitPool(1000, fill) assert(not list:CheckReady())");
        Step(2);
        EXPECT_EQ(Filled(), Value("1 2 3 4 5"));

        // Card 1 covers 0 to 100. At 99 a sliver of it is in sight; at 100 it is free and comes
        // back as card 6, at 5 × 110 = 550.
        ScrollTo(way * 99.f);
        EXPECT_EQ(Filled(), Value(""));
        ScrollTo(way * 100.f);
        EXPECT_EQ(Filled(), Value("6"));
        EXPECT_EQ(PlaceOf("obj[6]"), way * -550.f);

        RunLua("list:SetListAtIndex(500)");
        Step();
        EXPECT_EQ(Filled(), Value("500 501 502 503 504"));
        // Dragging back by some 150 units from the start of card 500, at 499 × 110 = 54890, puts
        // the edge inside card 498, which covers 54670 to 54770.
        finger.Press(PointOf("List")).MoveBy(way * -10.f).MoveBy(way * -150.f).Rest(20).Lift();
        EXPECT_EQ(Shown(), "[498][499][500][501][502]");
        EXPECT_EQ(list->scrollList->GetChildren().size(), 5);
        // An index past the end stops where the last card meets the end of the view: 1000 × 110,
        // less the last spacing, less the view.
        EXPECT_EQ(list->GetTargetPos(5000), way * (1000 * 110 - 10 - 350.f));

        // A negative count makes an empty list, which is finished before InitPool returns.
        RunLua("list:OnInitFinish(function() finished = true end) list:InitPool(-1, error) assert(finished)");
        EXPECT_EQ(Shown(), "");
    }
}

TEST_F(ScrollPoolTest, AGridLaysOutLinesAlongEitherAxis) {
    Make("Grid", R"("spacing": [10, 10])", {330, 350});
    RunLua("list:InitPool(40, fill)");
    Step();
    // Three cards fit across 330, as 3 × 100 + 2 × 10 = 320. Forty cards then take 14 lines, and
    // 14 × 110 - 10 = 1530.
    EXPECT_EQ(list->scrollList->GetRect().height, 1530);
    EXPECT_EQ(PlaceOf("obj[3][1]"), Vector2(0, -220));
    EXPECT_EQ(list->GetTargetPos(5), Vector2(0, 110));
    ScrollTo({0, 230});
    EXPECT_EQ(Range(), Value("7 21"));
    ScrollTo(list->GetTargetPos(40));
    // At the end the fifteen are counted back from the last card: 40 - 14 = 26.
    EXPECT_EQ(Range(), Value("26 40"));

    Make("Grid", R"("spacing": [10, 10], "startAxis": "Vertical", "count": 30)", {350, 330});
    RunLua("list:SetPadding(7, 0, 5, 0) list:InitPool(40, fill)");
    Step();
    // Along the vertical axis the first number of the name is the column: x is 7 + 2 × 110 and y
    // is 5 + 110 downwards. The `count` of 30 makes more cards than the view needs.
    EXPECT_EQ(PlaceOf("obj[3][2]"), Vector2(227, -115));
    EXPECT_EQ(Range(), Value("1 30"));
}

TEST_F(ScrollPoolTest, DegenerateGeometryStillMakesAList) {
    Make("Grid", R"("spacing": [0, 0])", {50, 150});
    RunLua("list:InitPool(9, fill)");
    Step();
    // The view is narrower than a card, yet a line still holds one.
    EXPECT_EQ(Shown(), "[1][1][2][1][3][1]");

    for (const char* kind : {"Grid", "Vertical"}) {
        Make(kind, R"("keepPrefab": false)");
        // With cards of no size, no number of them fills the view, so the list makes one for each
        // of the nine entries.
        RunLua("list.prefab.transform.sizeDelta = Vector2(0, 0) list:InitPool(9, fill)");
        Step(2);
        EXPECT_EQ(Range(), Value("1 9"));
        EXPECT_EQ(list->scrollList->GetChildren().size(), 9);
    }
}

TEST_F(ScrollPoolTest, CardsOfTheirOwnSizesLieEdgeToEdge) {
    Make("Vertical", R"("spacing": 10, "variableSize": true)");
    RunLua(R"(
        list:OnSizeChanged(function(index) resized = index end)
        list:InitPool(60, function(index, card)
            card.transform.sizeDelta = Vector2(100, index % 4 == 0 and 100 or 40)
        end))");
    Step();
    // Steps of 35 are shorter than the smallest card, so none is jumped over. The end is asked for
    // anew each time, as sizes become known while cards are filled.
    for (float y = 0; y < list->GetTargetPos(60).y; y += 35) {
        ScrollTo({0, y});
        int first = 0, last = 0;
        list->GetCurViewRange(first, last);
        for (int i = first; i <= last; ++i) {
            // Each card before this one adds 40 + 10, and every fourth adds 60 more. For card 6
            // that is 50 × 5 + 60 × 1 = 310.
            ASSERT_EQ(PlaceOf(fmt::format("obj[{}]", i)).y, -(50 * (i - 1) + 60 * ((i - 1) / 4))) << i;
        }
    }
    EXPECT_EQ(list->scrollList->GetRect().height, 45 * 50 + 15 * 110 - 10);

    const float before = PlaceOf("obj[59]").y;
    // Card 58 is 40 high, so 70 pushes card 59 down by 30. Both the callback and the move happen
    // within the assignment, without a step.
    RunLua("SceneObject.Find('obj[58]').transform.sizeDelta = Vector2(120, 70) assert(resized == 58)");
    EXPECT_EQ(PlaceOf("obj[59]"), Vector2(0, before - 30));
}

TEST_F(ScrollPoolTest, ALoopKeepsItsCardsUnderTheFingerAndItsFlickGoing) {
    for (const char* sizes : {"false", "true"}) {
        Make("Horizontal", fmt::format(R"("spacing": 10, "isLoop": true, "variableSize": {})", sizes));
        list->scrollRect->movement = ScrollView::Movement::Unrestricted;
        RunLua("list:InitPool(8, fill)");
        Step(2);
        const Vector2 first = PointOf("obj[1]");
        // The first 10 units go into starting the drag, so the cards follow the 132 after it. Card
        // 1 then begins at 132, card 8 at 22 and card 7 at -88, with its last 12 units in sight.
        finger.Press(PointOf("List")).MoveBy({10, 0}).MoveBy({132, 0}, 6);
        EXPECT_THAT(PointOf("obj[1]"), IsNear(first + Vector2(132, 0)));
        EXPECT_THAT(Shown(), testing::StartsWith("[7][8][1][2]"));

        // Twice round the other way, and let go.
        finger.MoveBy({-2 * 880, 0}, 47).Lift();
        // At a rate of 1 the flick does not slow down by itself, so a change of speed could only
        // come from the list moving its cards round.
        list->scrollRect->decelerationRate = 1;
        const Vector2 speed = list->scrollRect->velocity;
        Filled();
        Step(60);
        EXPECT_EQ(list->scrollRect->velocity, speed);
        // Card 1 filled right after card 8 proves that the list went past its seam during those
        // frames.
        EXPECT_THAT(std::get<std::string>(Filled()), testing::HasSubstr("8 1"));

        RunLua("list:InitPool(3, fill, 1)");
        EXPECT_EQ(Filled(), Value("1 2 3"));
    }
}

TEST_F(ScrollPoolTest, EachCardIsPosedByItsPlaceInTheView) {
    Make("Vertical", R"("cellAnimEnable": true, "cellAnimTarget": "Grow")", {100, 400});
    list->prefab = Template(R"({"class": "SceneObject", "transform": {"class": "UiRect"}, "components": [
        {"class": "Animator", "controller": {"states": [{"name": "Grow", "clip": {"tracks": [
            {"path": "", "field": "localScale", "times": [0, 1], "values": [0, 1, 1, 8, 1, 1]}]}}]}}]})");
    RunLua("list:InitPool(20, fill)");
    Step(3);
    // The clip takes x from 0 to 8, and the time in it is the place of the card's centre in the
    // view. Card 2 has its centre at 150 of 400, and 8 × 0.375 = 3. Scrolled by 50 it is at 100 of
    // 400, which gives 2.
    EXPECT_FLOAT_EQ(ObjectAt("obj[2]").GetTransform().GetLocalScale().x, 3);
    ScrollTo({0, 50});
    Step(3);
    EXPECT_FLOAT_EQ(ObjectAt("obj[2]").GetTransform().GetLocalScale().x, 2);

    // A template whose cards lack the state is refused.
    EXPECT_THAT(
        [&] {
            Template(R"({"components": [{"class": "VerticalScrollPool", "prefab": "@Card", "cellAnimEnable": true,
            "cellAnimTarget": "Shrink"}], "children": [{"name": "Card", "components": [
            {"class": "Animator", "controller": {"states": [{"name": "Grow"}]}}]}]})");
        },
        FailsWith("Template.json: components[0]: cellAnimTarget: the card's animator has no state \"Shrink\""));
}

TEST_F(ScrollPoolTest, AFillFunctionMayDoAnything) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"error('broken card')", "[1][2][3][4][5]"},
        {"list:InitPool(2, fill)", "[1][2]"},
        {"list:InitPool(20, misbehave)", ""},
        {"list:Repaint()", "[1][2][3][4][5]"},
        {"DestroyImmediate(card)", "[1][3][4][5]"},
        {"list.prefab = list.gameObject", "[1][2]"},
        {"list:ReloadConfig() list.scrollList = nil", ""},
        {"DestroyImmediate(list.gameObject)", ""},
    };
    // Each deed is done while card 2 is being filled, in the middle of the list's own work. An
    // empty `shown` asks merely that the engine survives it.
    for (const auto& [deed, shown] : cases) {
        SCOPED_TRACE(deed);
        Make("Vertical", R"("spacing": 10)");
        RunLua(fmt::format("function misbehave(index, card) if index == 2 then {} end end list:InitPool(20, misbehave)",
                           deed));
        Step(3);
        if (!shown.empty()) EXPECT_EQ(Shown(), shown);
        // Some deeds destroy the list or take its content away, and then there is nothing left to
        // fill again.
        if (!list || !list->scrollList) continue;
        // One deed changes the prefab, so it is put back before the list is shown to work as
        // usual.
        RunLua("list.prefab = list.transform:Find('Card').gameObject list:InitPool(4, fill)");
        Step(2);
        EXPECT_EQ(Shown(), "[1][2][3][4]");
    }
    EXPECT_EQ(CountLogged("broken card"), 1);
}

}  // namespace
}  // namespace ringside
