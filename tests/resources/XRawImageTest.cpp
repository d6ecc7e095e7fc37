/*
 * Switches one image between textures from three bundles and watches the bundles' reference
 * counts. The test covers changes that overtake each other, a path that does not exist, and an
 * image destroyed in the middle of a change.
 */
#include "resources/XRawImage.h"

#include "resources/XBundleManager.h"
#include "resources/XRes.h"
#include "support/EngineTest.h"
#include "support/Pixels.h"

namespace ringside {
namespace {

using XRawImageTest = EngineTest;

TEST_F(XRawImageTest, OverlappingChangesGiveEachReferenceBackOnce) {
    PackAndRestart({{"resources/A.png", SolidPng(1, 1, Color::White())},
                    {"resources/B.png", SolidPng(2, 2, Color::White())},
                    {"resources/C.png", SolidPng(3, 3, Color::White())},
                    {"pack.json", R"({"bundles": [{"name": "a", "include": ["A"]}, {"name": "b", "include": ["B"]},
                                                  {"name": "c", "include": ["C"]}]})"}});
    // One reference of the test's own on each, so that giving one back twice shows too.
    for (const char* path : {"A", "B", "C"}) Await(XRes::LoadAsync(path));
    // The steps let pending loads and releases finish. The digits are the references beyond the
    // test's own, in bundle order, so "100" means that only the first bundle is held.
    const auto references = [&] {
        Step(30);
        std::string counts;
        for (const auto& pack : XBundleManager::Instance().GetAllBundleInfo())
            counts += std::to_string(pack->Ref() - 1);
        return counts;
    };

    const Ref<XRawImage> image =
        Spawn(R"({"class": "SceneObject", "components": [{"class": "XRawImage", "m_RawImagePath": "A"}]})")
            ->GetComponent<XRawImage>();
    EXPECT_EQ(references(), "100");

    std::string completed;
    // No frame is stepped between these calls, so they overlap. C is asked for twice, but its
    // callback may run only once.
    for (const char* path : {"B", "C", "B", "C"}) image->ChangeRawImageCallBack(path, [&, path] { completed += path; });
    EXPECT_EQ(references(), "001");
    EXPECT_EQ(completed, "C");
    EXPECT_EQ(image->GetTexture()->GetWidth(), 3);

    image->ChangeRawImage("Missing");
    EXPECT_EQ(references(), "000");
    EXPECT_TRUE(Logged("missing"));
    EXPECT_FALSE(image->GetTexture());

    // A has had time to load when B is requested, so destroying the image must release both A and
    // the unfinished B.
    image->ChangeRawImage("A");
    Step(30);
    image->ChangeRawImage("B");
    DestroyImmediate(image);
    EXPECT_EQ(references(), "000");
}

}  // namespace
}  // namespace ringside
