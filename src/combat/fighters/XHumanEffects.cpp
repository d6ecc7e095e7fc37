// The effects that a fighter's clips raise.
#include <charconv>

#include "combat/fighters/XBoxMotifyAttackWarning.h"
#include "combat/fighters/XHumanComponent.h"
#include "effects/XEffectManager.h"
#include "engine/core/Text.h"

namespace ringside {
namespace {

using Follow = XEffectComponent::EffectFollowType;

/// From "offset#length#breadth".
std::optional<Vector3> ParseOffsetScale(std::string_view text) {
    // "0.5#2#1" gives (0.5, 2, 1), and fields after the third are ignored. One bad field rejects
    // the whole text, so the caller never gets a half-filled vector.
    const std::vector<std::string> fields = Text::Split(text, "#");
    if (fields.size() < 3) return std::nullopt;
    Vector3 numbers;
    for (int i = 0; i < 3; ++i) {
        const std::string_view field = Text::Trim(fields[i]);
        const auto [end, error] = std::from_chars(field.begin(), field.end(), numbers[i]);
        // from_chars stops at the first character it cannot use and reports success for "2x",
        // hence the test of the end. It also accepts "inf" and "nan", which would spoil the pose.
        if (error != std::errc() || end != field.end() || !std::isfinite(numbers[i])) return std::nullopt;
    }
    return numbers;
}

// An effect that follows by position alone does not take over the point's scale, so a fighter
// flipped by a negative x scale has to have the effect mirrored here. PositionButY also holds the
// effect at the height the point has at this moment.
void SetFollowing(XEffectComponent& effect, Follow follow, const Transform& point) {
    effect.onlyFollowPosition = follow == Follow::Position || follow == Follow::PositionButY;
    if (follow == Follow::PositionButY) {
        effect.ignoreFollowHeight = true;
        effect.followStayHeight = point.GetPosition().y;
    }
    if (effect.onlyFollowPosition || follow == Follow::Flip) effect.Mirror(point.GetWorldScale().x < 0);
}

}  // namespace

void XHumanComponent::OnAnimationEffect(AnimationEvent& e) {
    const auto config = Cast<XEffectConfigObject>(e.objectParameter);
    if (!config || (!GetSceneObject().IsActiveSelf() && e.intParameter != 1)) return;

    const bool hasVariants = CalcEffectIndex && config->attackType != XAnimationAttackType::None;
    // Without a handler or an attack type the first variant is used. The handler's answer is not
    // trusted to be in range: a negative index or one past the list means no effect.
    const int index = hasVariants ? CalcEffectIndex(config->attackType) : 0;
    if (!IsAlive() || index < 0 || index >= std::ssize(config->effectFiles)) return;
    const std::string path = config->getRes(index);
    if (path.empty()) return;

    const Ref<Transform> point = GetBoneNogPoint(config->linkBone);
    // The effect can arrive later, so the lambda holds what it needs by reference objects. If the
    // fighter or the bone is gone by then, the effect is stopped instead of playing on with nobody
    // to place it.
    const auto arrive = [self = Ref(this), event = Ref(e), config, point](const Ref<XEffectComponent>& effect) {
        if (!effect) return;
        if (!self || !point) return effect->Stop();
        self->MakeOffsetScale(*effect, *event);
        if (config->follow != Follow::Both) SetFollowing(*effect, config->follow, *point);
        // Only effects that stay with the fighter are tied to the state and can be interrupted
        // with it; one merely placed or flipped plays on by itself.
        if (config->follow == Follow::Both || effect->onlyFollowPosition)
            self->AddFrameEffect(event->stateHash, *config, *effect);
    };
    if (config->follow == Follow::Both) {
        return XEffectManager::GenerateAsync(point->GetSceneObject(), path, e.floatParameter, arrive);
    }

    // The position comes from the linked bone but the rotation from the centre point, so a bone's
    // own turning does not tilt the effect.
    Quaternion rotation = GetBoneNogPoint(XBoneNogType::Center)->GetRotation();
    if (config->isIgnoreMorror && point->GetWorldScale().x < 0) rotation = FromEuler({0, -180, 0}) * rotation;
    XEffectManager::GenerateAsync(point->GetSceneObject(), point->GetPosition(), rotation, path, e.floatParameter,
                                  arrive);
}

void XHumanComponent::AddFrameEffect(int status, const XEffectConfigObject& config, XEffectComponent& effect) {
    effect.interruptType = config.interrupt;
    effect.activedAnimatorState = status;
    effect.freezeByAnimation = config.freezeByAnimation;
    std::vector<int>& ids = _animatorFrameEffects[status];
    // Ids whose effect no longer exists are dropped on each addition, which keeps the list from
    // growing while a state repeats.
    std::erase_if(ids, [](int id) { return !XEffectManager::GetEffect(id); });
    ids.push_back(effect.gid);
}

void XHumanComponent::InterruptAllPreEffects(int previous, int current) {
    // Taken out first, since an effect's handler may raise more.
    std::vector<int> interrupted;
    // With effects filed under states 10 and 20 and a current state of 20, the list of 10 is
    // emptied and its effects are interrupted, while those of 20 stay filed.
    for (auto& [status, ids] : _animatorFrameEffects) {
        if (status != current) std::ranges::copy(std::exchange(ids, {}), std::back_inserter(interrupted));
    }
    for (const int id : interrupted) {
        const Ref<XEffectComponent> effect = XEffectManager::GetEffect(id);
        if (effect && effect->GetSceneObject().IsActiveSelf()) effect->Interrupt(previous);
    }
}

void XHumanComponent::MakeOffsetScale(XEffectComponent& effect, const AnimationEvent& e) const {
    const std::optional<Vector3> numbers = IsPvp ? std::nullopt : ParseOffsetScale(e.stringParameter);
    if (!numbers) return;

    Ref<Transform> shape = GetTransform().Find("shape");
    if (!shape) shape = GetTransform().Find("Shape");
    Transform& pose = effect.GetTransform();
    // The breadth serves for both y and z. For "0.5#2#1" the scale is (2, 1, 1), and a shape with
    // an x scale of -1 moves the effect by -0.5, so the offset turns with the fighter.
    pose.SetLocalScale({numbers->y, numbers->z, numbers->z});
    if (shape) pose.SetLocalPosition(pose.GetLocalPosition() + Vector3(numbers->x * shape->GetLocalScale().x, 0, 0));

    if (const auto warning = effect.GetSceneObject().GetComponentInChildren<XBoxMotifyAttackWarning>()) {
        // Uses the play time the effect was generated with, so the fade-in spans that time.
        warning->Restart(e.floatParameter);
    }
}

}  // namespace ringside
