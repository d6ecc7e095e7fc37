/*
 * Measures what a frame costs with many tweens, with a canvas whose images stay the same, and with
 * scroll lists. Each case fills a World of its own first and then measures only calls of
 * world.Step(), so creating the objects stays out of the figures. The two tween cases share one
 * setup and differ in what they check, time or allocations. The two list cases share CompareLists,
 * which sets a long list against one of 100 items.
 */
#include "Measure.h"
#include "engine/tween/ValueTween.h"
#include "engine/ui/UiImage.h"
#include "support/ScrollList.h"

namespace ringside {
namespace {

// Both callers construct their World before this, as nothing here names one. Target x runs from 0
// to count - 1, so no two tweens share a target.
void StartPositionTweens(int count) {
    for (int i = 0; i < count; ++i) {
        Transform& mover = SceneObject::Create("Mover")->GetTransform();
        const auto position = TweenProperty::Of(mover, &Transform::GetPosition, &Transform::SetPosition);
        New<ValueTween>(position, Vector4(i, 1, 0, 0), 2)->SetLoops(-1, LoopType::Yoyo);
    }
}

void FrameOf10000Tweens(benchmark::State& state) {
    World world;
    StartPositionTweens(10'000);
    Budget(state, 0.6e-3, [&] { world.Step(); });
}
BENCHMARK(FrameOf10000Tweens);

void TweensAllocateNothing(benchmark::State& state) {
    World world;
    StartPositionTweens(10'000);
    NoAllocations(state, [&] { world.Step(); });
}
BENCHMARK(TweensAllocateNothing);

void FrameOf500UnchangedImages(benchmark::State& state) {
    World world;
    const Ref<SceneObject> canvas = SpawnCanvas(world);
    const Ref<Texture> atlas = New<Texture2D>(64, 64);
    for (int i = 0; i < 500; ++i) {
        const Ref<UiImage> image = SceneObject::Create("Image", ClassOf<UiRect>())->AddComponent<UiImage>();
        image->GetTransform().SetParent(canvas->GetTransform(), false);
        // Every image gets a sprite of its own, but all of them over one texture, and the target
        // of one draw call rests on that.
        image->SetSprite(Sprite::Create(atlas));
    }
    // Steps once before the version is read, so that building the mesh for the new images does not
    // count as a rebuild.
    world.Step();

    const UiDrawing& drawing = canvas->GetComponent<Canvas>()->GetDrawing();
    const uint64_t version = drawing.mesh->GetVersion();
    for (auto _ : state) world.Step();
    // Only reports: a changed version shows as REBUILT in the label and does not fail the run.
    state.SetLabel(fmt::format("{} draw calls (target 1), mesh {} (target kept)", drawing.batches.size(),
                               drawing.mesh->GetVersion() == version ? "kept" : "REBUILT"));
}
BENCHMARK(FrameOf500UnchangedImages);

/// Scrolls a column of `many` items and one of 100 in turn, each back and forth over 80 items at its middle.
void CompareLists(benchmark::State& state, double targetRatio, int many, bool variableSize) {
    World world;
    const ScrollPool::FillFunction fill = [=](int index, const Ref<SceneObject>& card) {
        // Heights repeat as 80, 100, 120 by index, so an item's place cannot come from multiplying
        // one fixed height.
        if (variableSize) UiRect::Of(*card).SetSizeDelta({100, 80 + 20 * (index % 3)});
    };
    const auto make = [&](int items) {
        const std::string fields = fmt::format(R"("spacing": 10, "variableSize": {})", variableSize);
        Ref<ScrollPool> list = SpawnScrollList(world, "Vertical", fields, {100, 700});
        list->InitPool(items, fill);
        world.Step();
        // Out of the way of the next list's search, and of its frames.
        list->GetSceneObject().SetActive(false);
        ObjectAt("UI").name = "Made";
        return list;
    };

    constexpr int frames = 400;
    const auto scroll = [&](const Ref<ScrollPool>& list, int items) {
        return [&world, list, items] {
            // Only the list whose turn it is stays active, so its frames do not pay for the other
            // one.
            list->GetSceneObject().SetActive(true);
            // For 100 items this is item 10, for 100,000 it is item 49,960.
            const float start = list->GetTargetPos(items / 2 - 40).y;
            for (int frame = 0; frame < frames; ++frame) {
                // The offset grows by 40 a frame to 8,000 at frame 200, then shrinks to 40 at
                // frame 399, so the next turn starts where this one did.
                list->scrollList->SetAnchoredPosition(
                    {0, start + 40 * static_cast<float>(std::min(frame, frames - frame))});
                world.Step();
            }
            list->GetSceneObject().SetActive(false);
        };
    };
    // The long list is built, hidden and renamed before the short one is made.
    const Ref<ScrollPool> longList = make(many), shortList = make(100);
    Compare(state, targetRatio, scroll(longList, many), scroll(shortList, 100), frames);
    // The cards under each list's content show whether the long list keeps more of them than the
    // short one.
    state.counters["cards"] = static_cast<double>(longList->scrollList->GetChildren().size());
    state.counters["cardsOf100"] = static_cast<double>(shortList->scrollList->GetChildren().size());
}

void Scroll100000FixedItems(benchmark::State& state) {
    CompareLists(state, 1.1, 100'000, false);
}
BENCHMARK(Scroll100000FixedItems);

void Scroll10000VariableItems(benchmark::State& state) {
    CompareLists(state, 2, 10'000, true);
}
BENCHMARK(Scroll10000VariableItems);

}  // namespace
}  // namespace ringside
