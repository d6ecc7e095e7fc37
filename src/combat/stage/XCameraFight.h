#pragma once

#include "combat/fighters/XBoxComponent.h"
#include "engine/render/VirtualCamera.h"

namespace ringside {

/// The scripts' handle on the battle's camera rig. By itself it leans the follow offset towards the side that the
/// followed fighter faces.
///
/// Whatever changes the follow offset does nothing while the virtual camera has no `CameraBody`.
class XCameraFight : public Component {
public:
    static void Describe(Class<XCameraFight>& c);

    /// The one created last.
    static Ref<XCameraFight> GetSingleton();

    void SetFollow(const Ref<SceneObject>& follow);
    void SetBounds(const Ref<Collider>& bounds);
    void ChangeCameraFollowOffset(const Vector3& offset);
    void PlayImpulse(float value);

    /// Moves the follow offset there in that many seconds, or until a move to another target starts.
    Task<> MoveToAsync(Vector3 target, float time);

    Ref<VirtualCamera> virtualCamera;
    Ref<CameraConfiner> confiner;
    Ref<ImpulseSource> myInpulse;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    struct Instance : Ref<XCameraFight> {};

    Ref<CameraBody> GetBody() const;
    Vector3 FollowOffsetOr(const Vector3& absent) const;

    Ref<SceneObject> _follow;
    Ref<XBoxComponent> _box;
    Ref<Collider> _bounds;
    /// A head start on the progress of a timed move.
    float _loopDamping = 0;
    Vector3 _newFollowOffset;
    bool _moveTo = false;
};

}  // namespace ringside
