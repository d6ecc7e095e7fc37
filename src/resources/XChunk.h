#pragma once

#include "engine/scene/Collider.h"
#include "engine/scene/SceneObject.h"

namespace ringside {

/// One tile of a side-scrolling level. It holds a reference on the bundle behind `loadPath` for as long as it lives.
class XChunk : public Component {
public:
    static void Describe(Class<XChunk>& c);

    /// With `updateRef` the reference moves to the new path. An empty path, or the present one, changes nothing.
    void UpdateLoadPath(const std::string& newPath, bool updateRef);
    /// Forgets the path and leaves its reference as it is.
    void ResetLoadPath() { loadPath.clear(); }

    /// Gives the reference back, once.
    void OnDestroy() override;

    /// Markers at the edges.
    Ref<Transform> left, right;
    Ref<Collider> chunkCollider;
    std::string loadPath;
};

/// Makes a level endless with two chunks: one under the target, and a copy moved to whichever edge it approaches.
class XChunkManager : public Component {
public:
    static void Describe(Class<XChunkManager>& c);

    void DestroyAllChunk();

    /// The target is near an edge within the chunk's width divided by this.
    int chunkCount = 2;
    Ref<XChunk> currentChunk;
    Ref<XChunk> nextChunk;
    Ref<SceneObject> target;

protected:
    void OnEnable() override;
    void Update() override;

private:
    bool CanFollow() const { return target && currentChunk && currentChunk->left && currentChunk->right; }
    void PlaceNextChunk(const Vector3& position);
};

}  // namespace ringside
