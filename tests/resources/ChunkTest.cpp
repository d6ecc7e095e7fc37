/*
 * Moves a target past XChunkManager's chunks, each 20 units wide, and checks where its current and
 * next chunk lie and how many references they hold on their bundle.
 */
#include "resources/XBundleManager.h"
#include "support/EngineTest.h"

namespace ringside {
namespace {

using ChunkTest = EngineTest;

TEST_F(ChunkTest, TwoChunksLeapfrogAndEachHoldsOneReference) {
    PackAndRestart({{"pack.json", R"({"bundles": [{"name": "stage", "include": ["Stage/"]}]})"},
                    {"resources/Stage/Floor.txt", "floor"}});
    const auto references = [] { return XBundleManager::Instance().GetAllBundleInfo().at(0)->Ref(); };
    SetGlobal("first", Spawn(R"({"components": [{"class": "XChunk", "left": "@L", "right": "@R"}], "children": [
        {"name": "L", "transform": {"localPosition": [-10, 0, 0]}}, {"name": "R",
            "transform": {"localPosition": [10, 0, 0]}}]})"));
    RunLua(R"(
        manager, hero = SceneObject('Stage'):AddComponent(XChunkManager), SceneObject('Hero')
        manager.currentChunk, manager.target = first:GetComponent(XChunk), hero
        manager.currentChunk:UpdateLoadPath('Stage/Floor', true)
        function xOf(chunk) return chunk and chunk.transform.position.x or 'none' end)");

    // Places are x and y, answers the x of the current and the next chunk. The next chunk is put
    // on the side of the centre where the hero is: at 1 it lies at 20, at -1 it moves to -20. At
    // 10.5 the hero has crossed the edge at 10, so the chunk at 20 becomes current and the other
    // lies at 0.
    const std::pair<const char*, const char*> walk[] = {
        {"0, 0", "0 none"}, {"11, 50", "0 none"}, {"1, 0", "0 20"},
        {"-1, 0", "0 -20"}, {"10.5, 0", "20 0"},  {"21, 0", "20 40"},
    };
    for (const auto& [place, expected] : walk) {
        RunLua(fmt::format("hero.transform.position = Vector3({}, 0)", place));
        Step();
        EXPECT_EQ(RunLua("return xOf(manager.currentChunk) .. ' ' .. xOf(manager.nextChunk)"), Value(expected))
            << place;
    }
    EXPECT_EQ(references(), 2);

    RunLua(R"(
        hero.transform.position, manager.enabled = Vector3(500, 0, 0), false
        manager.enabled = true
        assert(xOf(manager.currentChunk) == 500)
        manager.currentChunk:OnDestroy()
        manager:DestroyAllChunk())");
    // Enabling the manager again brought the current chunk to the hero. OnDestroy was then called
    // by hand before the real one, and the reference must be given back only once.
    Step();
    EXPECT_EQ(references(), 0);
}

}  // namespace
}  // namespace ringside
