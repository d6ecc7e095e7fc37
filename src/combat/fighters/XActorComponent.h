#pragma once

#include "common/XBoneNogType.h"
#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"

namespace ringside {

/// The base of every fighter: its combat id, its attach points and its animator.
///
/// The child "Shape" is the body root. The fighter faces left when that has a negative x scale.
class XActorComponent : public Component {
public:
    /// The attach points. `center` is the body root.
    class BoneNogPoint : public Object {
    public:
        static void Describe(Class<BoneNogPoint>& c);

        Ref<Transform> head, hit, pelvis, center;
        Ref<Transform> leftElbow, rightElbow, leftHand, rightHand;
        Ref<Transform> leftKnee, rightKnee, leftFoot, rightFoot;
        Ref<Transform> leftEye, rightEye;
        Ref<Transform> dummyHead, dummyFoot, dummyHandL, dummyHandR, dummySword, dummyBack;

        // Only the scripts fill these in.
        Ref<Transform> leftWeapon, rightWeapon, reserve1, reserve2, reserve3;
        Ref<Transform> leftshoulderArmor, rightshoulderArmor, leftUpperArm, rightUpperArm, leftForearm, rightForearm;
        Ref<Transform> spine, spine1, spine2, leftThigh, rightThigh, leftCalf, rightCalf;
    };

    static void Describe(Class<XActorComponent>& c);

    /// Makes `NogPoint` anew, from the animator's humanoid bones and the names of the objects below.
    void GenerateBoneNogPoint();
    /// The fighter's own transform for a point that it lacks.
    Ref<Transform> GetBoneNogPoint(XBoneNogType kind) const;
    /// Halfway between the feet and the head.
    Vector3 GetMiddlePoint() const;

    /// Null until the attach points have been generated.
    Transform* GetBodyRoot() const { return NogPoint && NogPoint->center ? NogPoint->center.Get() : nullptr; }
    /// -1 when facing left, else 1.
    int GetFacing() const;

    // These need an override controller. Reverting restores the clip from before the first replacement.
    void SetAnimatorOverrideAnimation(const std::string& name, const Ref<AnimationClip>& clip);
    void SetAnimatorOverrideAnimation(const std::string& name, const std::string& clip);
    void RevertOverrideAnimation(const std::string& name);

    /// During a cross-fade, the state being entered.
    AnimatorStateInfo GetCurrentAnimatorState();

    void SetSquat(bool isSquat) { _isSquat = isSquat; }
    /// Of this object and the active ones below it.
    void SetLayer(int layer);

    const Ref<SceneObject>& FootstepFallAudio() const { return _footstepFallAudio; }
    float SquatHeight() const { return _squatHeight; }

    /// What the box system reports this fighter as.
    int cid = 0;
    Ref<BoneNogPoint> NogPoint;

protected:
    /// Looked for when first needed.
    const Ref<Animator>& GetAnimator();

    bool _isSquat = false;

private:
    Ref<AnimatorOverrideController> GetOverrideController();

    Ref<Animator> _animator;
    std::map<std::string, Ref<AnimationClip>> _overridedAnimation;
    Ref<SceneObject> _footstepFallAudio;
    float _squatHeight = 1.2f;
};

}  // namespace ringside
