/*
 * Keeps a side-scrolling level going under a moving target by leapfrogging two chunks, and keeps
 * the reference count of each chunk's bundle in step with its path. Each frame Update compares the
 * target with the edges of the current chunk, has PlaceNextChunk put the other one beyond the
 * nearer edge, and swaps the two once the target has crossed far enough. Bundle paths go to
 * XBundleManager in lower case.
 */
#include "resources/XChunk.h"

#include "engine/core/Text.h"
#include "engine/scene/Instantiate.h"
#include "resources/XBundleManager.h"

namespace ringside {

void XChunk::Describe(Class<XChunk>& c) {
    c.Base<Component>()
        .Field("left", &XChunk::left)
        .Field("right", &XChunk::right)
        .Field("chunkCollider", &XChunk::chunkCollider)
        .Field("loadPath", &XChunk::loadPath)
        .Method<&XChunk::UpdateLoadPath>("UpdateLoadPath")
        .Method<&XChunk::ResetLoadPath>("ResetLoadPath")
        .Method<&XChunk::OnDestroy>("OnDestroy");
}

void XChunk::UpdateLoadPath(const std::string& newPath, bool updateRef) {
    if (newPath.empty() || newPath == loadPath) return;
    if (updateRef && !loadPath.empty()) XBundleManager::Instance().DoBundleInfoRecRef(Text::ToLower(loadPath));
    loadPath = newPath;
    if (updateRef) XBundleManager::Instance().DoBundleInfoIncRef(Text::ToLower(loadPath));
}

void XChunk::OnDestroy() {
    left = right = nullptr;
    chunkCollider = nullptr;
    // The exchange empties the path as it is read, so a second call no longer names the bundle.
    XBundleManager::Instance().DoBundleInfoRecRef(Text::ToLower(std::exchange(loadPath, "")));
}

void XChunkManager::Describe(Class<XChunkManager>& c) {
    c.Base<Component>()
        .Field("chunkCount", &XChunkManager::chunkCount)
        .Field("currentChunk", &XChunkManager::currentChunk)
        .Field("nextChunk", &XChunkManager::nextChunk)
        .Field("target", &XChunkManager::target)
        .Method<&XChunkManager::DestroyAllChunk>("DestroyAllChunk");
}

void XChunkManager::DestroyAllChunk() {
    if (currentChunk) Destroy(currentChunk->GetSceneObject());
    if (nextChunk) Destroy(nextChunk->GetSceneObject());
}

void XChunkManager::OnEnable() {
    if (!CanFollow()) return;
    const Vector3 at = target->GetTransform().GetPosition();
    // A target outside the edges would start off the ground, so the current chunk is moved right
    // to it.
    if (at.x < currentChunk->left->GetPosition().x || at.x > currentChunk->right->GetPosition().x) {
        currentChunk->GetTransform().SetPosition(at);
    }
}

void XChunkManager::Update() {
    if (!CanFollow()) return;
    const Vector3 at = target->GetTransform().GetPosition();
    const Vector3 leftEdge = currentChunk->left->GetPosition();
    const Vector3 rightEdge = currentChunk->right->GetPosition();
    const Vector3 width = {std::abs(leftEdge.x - rightEdge.x), 0, 0};
    const Vector3 onTheLeft = currentChunk->GetTransform().GetPosition() - width;
    const Vector3 onTheRight = currentChunk->GetTransform().GetPosition() + width;
    // With edges at -10 and 10 and a chunkCount of 2, the width is 20 and the reach 10. A target
    // at x = 1 is 9 from the right edge, so the next chunk goes to x = 20; beyond x = 10 the two
    // swap. The distance counts height and depth too.
    const float reach = width.x / static_cast<float>(chunkCount);

    if (glm::distance(at, leftEdge) < reach) PlaceNextChunk(onTheLeft);
    if (glm::distance(at, rightEdge) < reach) PlaceNextChunk(onTheRight);
    // Without a second chunk a swap would leave no current one, and the level would end for good.
    if (!nextChunk) return;
    if (at.x > onTheRight.x - reach) std::swap(currentChunk, nextChunk);
    if (at.x < onTheLeft.x + reach) std::swap(currentChunk, nextChunk);
}

void XChunkManager::PlaceNextChunk(const Vector3& position) {
    if (!nextChunk) {
        const Ref<XChunk> original = currentChunk;
        const Transform& pose = original->GetTransform();
        nextChunk =
            Instantiate(original->GetSceneObject(), pose.GetPosition(), pose.GetRotation())->GetComponent<XChunk>();
        // The copy may carry the original's path, which UpdateLoadPath would take for no change.
        // Clearing it first makes the copy take a reference of its own, without giving back one it
        // never took.
        nextChunk->ResetLoadPath();
        nextChunk->UpdateLoadPath(original->loadPath, true);
    }
    nextChunk->GetTransform().SetPosition(position);
}

}  // namespace ringside
