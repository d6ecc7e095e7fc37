/*
 * Collects a fighter's attach points once and answers questions about its body from them: where a
 * point is, where the middle is, which way it faces. `GenerateBoneNogPoint` has to run first;
 * until then lookups fall back to the fighter's own transform and the facing is 1. Points come
 * from two tables, one keyed by humanoid bone and one by object name, and the scripts add the
 * rest. Clip replacement goes through the animator's override controller and remembers what each
 * name held at first, so that it can be put back.
 */
#include "combat/fighters/XActorComponent.h"

#include "engine/core/Text.h"

namespace ringside {
namespace {

using Points = XActorComponent::BoneNogPoint;
using Point = Ref<Transform> Points::*;

// Member pointers let one loop fill all of these. The general hit point is taken from the chest
// bone.
constexpr std::pair<HumanBone, Point> bonePoints[] = {
    {HumanBone::Head, &Points::head},
    {HumanBone::Chest, &Points::hit},
    {HumanBone::Hips, &Points::pelvis},
    {HumanBone::LeftLowerArm, &Points::leftElbow},
    {HumanBone::LeftHand, &Points::leftHand},
    {HumanBone::RightLowerArm, &Points::rightElbow},
    {HumanBone::RightHand, &Points::rightHand},
    {HumanBone::LeftLowerLeg, &Points::leftKnee},
    {HumanBone::RightLowerLeg, &Points::rightKnee},
    {HumanBone::LeftFoot, &Points::leftFoot},
    {HumanBone::RightFoot, &Points::rightFoot},
    {HumanBone::LeftEye, &Points::leftEye},
    {HumanBone::RightEye, &Points::rightEye},
};

// Names must be in lower case here, because they are compared with the lowered object name: an
// object called DummyHandL matches "dummyhandl".
constexpr std::pair<std::string_view, Point> namedPoints[] = {
    {"dummyhead", &Points::dummyHead},   {"dummyfoot", &Points::dummyFoot},   {"dummyhandl", &Points::dummyHandL},
    {"dummyhandr", &Points::dummyHandR}, {"dummysword", &Points::dummySword}, {"dummyback", &Points::dummyBack},
};

/// The eyes and the thighs cannot be asked for.
Point PointOf(XBoneNogType kind) {
    using enum XBoneNogType;
    // A new kind needs its own case, or it ends in the default and resolves to the fighter's own
    // transform.
    switch (kind) {
        case RHand: return &Points::rightHand;
        case LHand: return &Points::leftHand;
        case Hit: return &Points::hit;
        case RFoot: return &Points::rightFoot;
        case LFoot: return &Points::leftFoot;
        case Center: return &Points::center;
        case Head: return &Points::head;
        case Pelvis: return &Points::pelvis;
        case RElbow: return &Points::rightElbow;
        case LElbow: return &Points::leftElbow;
        case RKnee: return &Points::rightKnee;
        case LKnee: return &Points::leftKnee;
        case RWeapon: return &Points::rightWeapon;
        case LWeapon: return &Points::leftWeapon;
        case Reserve1: return &Points::reserve1;
        case Reserve2: return &Points::reserve2;
        case Reserve3: return &Points::reserve3;
        case LShoulderArmor: return &Points::leftshoulderArmor;
        case RShoulderArmor: return &Points::rightshoulderArmor;
        case LUpperArm: return &Points::leftUpperArm;
        case RUpperArm: return &Points::rightUpperArm;
        case LForearm: return &Points::leftForearm;
        case RForearm: return &Points::rightForearm;
        case Spine: return &Points::spine;
        case Spine1: return &Points::spine1;
        case Spine2: return &Points::spine2;
        case LCalf: return &Points::leftCalf;
        case RCalf: return &Points::rightCalf;
        case DummyHead: return &Points::dummyHead;
        case DummyFoot: return &Points::dummyFoot;
        case DummyHandL: return &Points::dummyHandL;
        case DummyHandR: return &Points::dummyHandR;
        case DummySword: return &Points::dummySword;
        case DummyBack: return &Points::dummyBack;
        default: return nullptr;
    }
}

}  // namespace

// Scripts find the points under these strings, so a renamed member should keep its old string.
void XActorComponent::BoneNogPoint::Describe(Class<BoneNogPoint>& c) {
    c.Constructor<>()
        .Field("head", &Points::head)
        .Field("hit", &Points::hit)
        .Field("pelvis", &Points::pelvis)
        .Field("center", &Points::center)
        .Field("leftElbow", &Points::leftElbow)
        .Field("rightElbow", &Points::rightElbow)
        .Field("leftHand", &Points::leftHand)
        .Field("rightHand", &Points::rightHand)
        .Field("leftKnee", &Points::leftKnee)
        .Field("rightKnee", &Points::rightKnee)
        .Field("leftFoot", &Points::leftFoot)
        .Field("rightFoot", &Points::rightFoot)
        .Field("leftWeapon", &Points::leftWeapon)
        .Field("rightWeapon", &Points::rightWeapon)
        .Field("leftEye", &Points::leftEye)
        .Field("rightEye", &Points::rightEye)
        .Field("reserve1", &Points::reserve1)
        .Field("reserve2", &Points::reserve2)
        .Field("reserve3", &Points::reserve3)
        .Field("leftshoulderArmor", &Points::leftshoulderArmor)
        .Field("rightshoulderArmor", &Points::rightshoulderArmor)
        .Field("leftUpperArm", &Points::leftUpperArm)
        .Field("rightUpperArm", &Points::rightUpperArm)
        .Field("leftForearm", &Points::leftForearm)
        .Field("rightForearm", &Points::rightForearm)
        .Field("spine", &Points::spine)
        .Field("spine1", &Points::spine1)
        .Field("spine2", &Points::spine2)
        .Field("leftThigh", &Points::leftThigh)
        .Field("rightThigh", &Points::rightThigh)
        .Field("leftCalf", &Points::leftCalf)
        .Field("rightCalf", &Points::rightCalf)
        .Field("dummyHead", &Points::dummyHead)
        .Field("dummyFoot", &Points::dummyFoot)
        .Field("dummyHandL", &Points::dummyHandL)
        .Field("dummyHandR", &Points::dummyHandR)
        .Field("dummySword", &Points::dummySword)
        .Field("dummyBack", &Points::dummyBack);
}

void XActorComponent::Describe(Class<XActorComponent>& c) {
    using Self = XActorComponent;
    // Both overloads of SetAnimatorOverrideAnimation share one script name and differ only in the
    // type of the second argument, a clip or the name of one.
    c.Base<Component>()
        .Field("cid", &Self::cid)
        .Field("NogPoint", &Self::NogPoint)
        .Property("FootstepFallAudio", &Self::FootstepFallAudio)
        .Property("SquatHeight", &Self::SquatHeight)
        .Method<&Self::GenerateBoneNogPoint>("GenerateBoneNogPoint")
        .Method<&Self::GetBoneNogPoint>("GetBoneNogPoint")
        .Method("SetAnimatorOverrideAnimation",
                Overload<const std::string&, const Ref<AnimationClip>&>(&Self::SetAnimatorOverrideAnimation))
        .Method("SetAnimatorOverrideAnimation",
                Overload<const std::string&, const std::string&>(&Self::SetAnimatorOverrideAnimation))
        .Method<&Self::RevertOverrideAnimation>("RevertOverrideAnimation")
        .Method<&Self::GetCurrentAnimatorState>("GetCurrentAnimatorState")
        .Method<&Self::SetSquat>("SetSquat")
        .Method<&Self::GetMiddlePoint>("GetMiddlePoint")
        .Method<&Self::SetLayer>("SetLayer")
        .Holds(&Self::_animator, &Self::_overridedAnimation, &Self::_footstepFallAudio);
}

// Replaces the whole set, so points that the scripts had filled in, such as weapons or spine, are
// null again and must be set anew. Whoever still holds the former object keeps the former points.
void XActorComponent::GenerateBoneNogPoint() {
    SceneObject& fighter = GetSceneObject();
    NogPoint = New<BoneNogPoint>();
    Points& points = *NogPoint;
    if (const Ref<Animator>& animator = GetAnimator()) {
        // Without an animator these stay null, and lookups of them give the fighter's own
        // transform.
        for (const auto& [bone, point] : bonePoints) points.*point = animator->GetBoneTransform(bone);
    }
    // Facing, boxes and check points depend on this child; without it `GetBodyRoot` is null and
    // the box code returns empty rectangles.
    points.center = fighter.GetTransform().Find("Shape");

    // Of several objects with one name, the last wins.
    fighter.VisitTree(true, [&](SceneObject& object) {
        // Inactive objects are visited too, so a dummy point that is switched off is still found.
        const std::string lowered = Text::ToLower(object.name);
        for (const auto& [name, point] : namedPoints) {
            // The fighter's own object is left out, even if it bears one of the names.
            if (lowered == name && &object != &fighter) points.*point = object.GetTransform();
        }
    });
}

// Never null: an unlisted kind, a set not yet generated and an empty point all give the fighter's
// transform. Asking for LWeapon before the scripts have set it is such a case.
Ref<Transform> XActorComponent::GetBoneNogPoint(XBoneNogType kind) const {
    const Point point = PointOf(kind);
    return point && NogPoint && (*NogPoint).*point ? (*NogPoint).*point : Ref(GetTransform());
}

Vector3 XActorComponent::GetMiddlePoint() const {
    if (!NogPoint || !NogPoint->leftFoot || !NogPoint->rightFoot || !NogPoint->head) {
        return GetBoneNogPoint(XBoneNogType::Center)->GetPosition();
    }
    const Vector3 feet = (NogPoint->leftFoot->GetPosition() + NogPoint->rightFoot->GetPosition()) * 0.5f;
    return (feet + NogPoint->head->GetPosition()) * 0.5f;
}

// World scale is used, so a mirrored parent turns the facing as well. A scale of 0 counts as
// facing right.
int XActorComponent::GetFacing() const {
    const Transform* root = GetBodyRoot();
    return root && root->GetWorldScale().x < 0 ? -1 : 1;
}

void XActorComponent::SetAnimatorOverrideAnimation(const std::string& name, const Ref<AnimationClip>& clip) {
    const auto controller = GetOverrideController();
    if (!controller || !clip) return;
    // Must come before the replacement, and stores only the first clip per name. If A is replaced
    // by B and then by C, A is remembered and reverting brings back A.
    _overridedAnimation.try_emplace(name, controller->GetClip(name));
    controller->SetClip(name, clip);
}

// The replacement is itself looked up by name in the controller; a null result is ignored by the
// other overload.
void XActorComponent::SetAnimatorOverrideAnimation(const std::string& name, const std::string& clip) {
    const auto controller = GetOverrideController();
    if (controller && !clip.empty()) SetAnimatorOverrideAnimation(name, controller->GetClip(clip));
}

// The remembered clip is kept, so reverting twice does no harm and a later replacement still
// reverts to the same clip. A name that was never replaced is left alone.
void XActorComponent::RevertOverrideAnimation(const std::string& name) {
    const auto controller = GetOverrideController();
    const auto remembered = _overridedAnimation.find(name);
    if (controller && remembered != _overridedAnimation.end() && remembered->second) {
        controller->SetClip(name, remembered->second);
    }
}

// A fighter without an animator reports a default state.
AnimatorStateInfo XActorComponent::GetCurrentAnimatorState() {
    const Ref<Animator>& animator = GetAnimator();
    if (!animator) return {};
    return animator->IsInTransition() ? animator->GetNextStateInfo() : animator->GetCurrentStateInfo();
}

// Inactive objects keep their layer, so one that is switched on later needs another call.
void XActorComponent::SetLayer(int layer) {
    GetSceneObject().VisitTree(false, [&](SceneObject& object) { object.SetLayer(layer); });
}

// Only a successful search is remembered; a failed one is repeated at the next call. Once this
// component is no longer alive no search is made, and whatever was found before is returned.
const Ref<Animator>& XActorComponent::GetAnimator() {
    if (!_animator && IsAlive()) _animator = GetSceneObject().GetComponent<Animator>();
    return _animator;
}

// Null as well when the animator runs a controller of another type, which turns the override
// methods into no-ops. Calling `GetAnimator` first is what fills `_animator`.
Ref<AnimatorOverrideController> XActorComponent::GetOverrideController() {
    return GetAnimator() ? Cast<AnimatorOverrideController>(_animator->GetController()) : nullptr;
}

}  // namespace ringside
