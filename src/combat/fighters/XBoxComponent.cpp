/*
 * Turns a fighter's movement, body and attacks into integer rectangles for the box system and
 * passes what that system finds on to script callbacks. Movement boxes are in thousandths of a
 * world unit; attack, hurt and configured boxes are in hundredths. Each body has a real and a
 * trans position, moved by `SetNextMovePos`, adjusted as a box and written back by
 * `ForceMoveCallback`. An attack is stored by `AttackStart`, tested, and cleared by
 * `AttackEventCallback` before its script callback runs. Placing boxes needs the body root, so the
 * attach points must be generated first.
 */
#include "combat/fighters/XBoxComponent.h"

#include "combat/boxes/XBoxSystem.h"
#include "combat/level/XBoxExtraArea.h"

namespace ringside {
namespace {

// Configured sizes times this give movement units: a width of 25 becomes 250. Being 64 bits wide,
// it also keeps those products from overflowing an int.
constexpr int64_t thousandthsPerHundredth = 10;
/// World units along x.
constexpr float longestInterpolatedMove = 50;
/// The least half-width and height of a bounding rectangle.
constexpr Vector2 colliderSize = {0.5f, 2};

}  // namespace

void XBoxAttackWarningData::Describe(Class<XBoxAttackWarningData>& c) {
    c.Field("CreateState", &XBoxAttackWarningData::CreateState).Field("Box", &XBoxAttackWarningData::Box);
}

void XBoxComponent::Describe(Class<XBoxComponent>& c) {
    using Self = XBoxComponent;
    c.Base<XActorComponent>()
        .StaticProperty("FLOAT_CORRECTION", [] { return 100.0; })
        .StaticProperty("EPS_CORRECTION", [] { return 0.01; })
        .StaticProperty("ADDTIVE_BOX_CORRECTION", [] { return thousandthsPerHundredth; })
        .StaticProperty("FRAME_DELTA_TIME", [] { return FRAME_DELTA_TIME; })
        .Property("LastPos", [](Self& self) { return self._real.last; })
        .Property("LastTransPos", [](Self& self) { return self._transPosition.last; })
        .Field("Trans", &Self::_trans, Access::ReadOnly)
        .Field("_isShowBodyBox", &Self::_isShowBodyBox, Access::ScriptOnly)
        .Field("_bodyBoxShow", &Self::_bodyBoxShow, Access::ScriptOnly)
        .Field("_boxAttackData", &Self::_boxAttackData, Access::ScriptOnly)
        .Field("_attackWarningData", &Self::_attackWarningData, Access::ScriptOnly)
        .Field("IsDrawBox", &Self::IsDrawBox, Access::ScriptOnly)
        .Field("BodyMeeting", &Self::BodyMeeting, Access::WriteOnly)
        .Field("TransMeeting", &Self::TransMeeting, Access::WriteOnly)
        .Field("ReceiveAttackWarning", &Self::ReceiveAttackWarning, Access::WriteOnly)
        .Field("HugOther", &Self::HugOther, Access::WriteOnly)
        .Field("ExtraMeeting", &Self::ExtraMeeting, Access::WriteOnly)
        .Field("CalcEffectIndex", &Self::CalcEffectIndex, Access::WriteOnly)
        .Method<&Self::InitBox>("InitBox")
        .Method<&Self::EnableBoxes>("EnableBoxes")
        .Method<&Self::DisableBoxes>("DisableBoxes")
        .PlainMethod<&Self::IsBoxesFlag>("IsBoxesFlag")
        .PlainMethod<&Self::GetBodyBoxesFlag>("GetBodyBoxesFlag")
        .PlainMethod<&Self::SetBoxLayer>("SetBoxLayer")
        .PlainMethod<&Self::GetBoxLayer>("GetBoxLayer")
        .Method<&Self::GetReceiveDamageBoxesRect>("GetReceiveDamageBoxesRect")
        .Method<&Self::IsColliderHitDamageBoxes>("IsColliderHitDamageBoxes")
        .Method<&Self::AttackEventCallback>("AttackEventCallback")
        .Method<&Self::AttackEnd>("AttackEnd")
        .Method<&Self::AttackWarningEventCallback>("AttackWarningEventCallback")
        .Method<&Self::AnimationBodyBox>("AnimationBodyBox")
        .Method<&Self::AnimationHug>("AnimationHug")
        .Method<&Self::AnimationHugEnd>("AnimationHugEnd")
        .Method<&Self::AnimationAttackWarning>("AnimationAttackWarning")
        .Method<&Self::AttackWarningEnd>("AttackWarningEnd")
        .Method<&Self::GetAttackCheckPointTransform>("GetAttackCheckPointTransform")
        .Method("GetBoundingRect", Overload<>(&Self::GetBoundingRect))
        .Method("GetBoundingRect", Overload<const Ref<Transform>&, const Ref<Collider>&>(&Self::GetBoundingRect))
        .Method("SetNextMovePos", [](Self& self, Vector3 nextPos, bool /*isBound*/,
                                     bool isForceMove) { self.SetNextMovePos(XBodySpace::Real, nextPos, isForceMove); })
        .Method("SetNextTransMovePos",
                [](Self& self, Vector3 nextPos, bool /*isBound*/, bool isForceMove) {
                    self.SetNextMovePos(XBodySpace::Trans, nextPos, isForceMove);
                })
        .Method("IsHitEventHits",
                [](Self& self, const Ref<XBoxAttackCheckPointObject>& checkData, const Ref<SceneObject>& /*target*/,
                   const AttackCallback& callback) {
                    // Hits are told through `callback`, so the false below is returned even if the
                    // attack lands at once.
                    self.AttackStart(checkData, callback);
                    return false;
                })
        .Method("HugCallback", [](Self& self, int eventType, const Ref<Self>& /*source*/,
                                  const Ref<Self>& receiver) { self.HugCallback(eventType, receiver); })
        .Method("DrawGL", [](Self&) {})
        .Holds(&Self::_bodyBoxConf, &Self::_hugConfigConf, &Self::_attackCheckData, &Self::_attackCallback)
        .Holds(&Self::_bodyCollider, &Self::_checkPoint);
}

// Gives the body a default box until an animation event brings another: 25 hundredths to each side
// and 120 high, thus 0.5 by 1.2 world units. A new config object is made, so these writes do not
// reach one supplied by an animation.
void XBoxComponent::InitBox() {
    _lastPosition = GetTransform().GetLocalPosition();
    _trans = GetTransform();
    _bodyCollider = GetSceneObject().GetComponent<Collider>();
    _bodyBoxConf = New<XBodyBoxConfigObject>();
    _bodyBoxConf->BodyBoxWidth = 25;
    _bodyBoxConf->BodyBoxHeight = 120;
    _attackWarningData = {};
    IsDrawBox = false;
}

// The former destination becomes the start of the new step. From x 1 to 1.2 the move is about 200
// thousandths. A forced move, or one of more than 50 along x, starts at its own destination, so
// both moves are 0 and nothing in between is swept. Exactly 50 is still swept, and height alone
// never makes a leap.
void XBoxComponent::SetNextMovePos(XBodySpace space, const Vector3& nextPos, bool isForceMove) {
    XBodyPosition& position = PositionIn(space);
    const bool isLeap = isForceMove || std::abs(nextPos.x - position.next.x) > longestInterpolatedMove;
    position.last = isLeap ? nextPos : position.next;
    position.next = nextPos;

    if (!position.box) position.box.emplace();
    position.box->MoveX = ToThousandths(nextPos.x - position.last.x);
    position.box->MoveY = ToThousandths(nextPos.y - position.last.y);
    // Runs after `last` is updated, since it places the box there. It writes only the rectangle
    // part, so the moves set above survive.
    ResetMoveBox(position);
}

// The box is made on first use, so the caller can rely on it being present.
XBodyPosition& XBoxComponent::GetBodyPosition(XBodySpace space) {
    XBodyPosition& position = PositionIn(space);
    if (!position.box) {
        position.box.emplace();
        ResetMoveBox(position);
    }
    return position;
}

// Puts the box at the start of the step, not at its end. Without a body, or with body boxes
// switched off, the former coordinates and rectangle stay.
void XBoxComponent::ResetMoveBox(XBodyPosition& position) const {
    if (!HasBody() || !GetBodyBoxesFlag()) return;
    position.x = ToThousandths(position.last.x);
    position.y = ToThousandths(position.last.y);
    const XBodyBoxConfigObject& body = *_bodyBoxConf;
    constexpr int64_t scale = thousandthsPerHundredth;
    static_cast<XBoxRect&>(*position.box) =
        XBoxRect::Place(position.x, position.y, GetFacing(), body.BodyBoxOffsetX * scale, body.BodyBoxOffsetY * scale,
                        body.BodyBoxWidth * scale, body.BodyBoxHeight * scale);
}

// The box must already exist, as it does after `SetNextMovePos` or `GetBodyPosition`.
void XBoxComponent::AdjustMoveBox(XBodyPosition& position) const {
    static_cast<XBoxRect&>(*position.box) = AdjustedMoveBox(position);
}

// Follows a changed x and y while keeping the width and height. BodyBoxWidth counts from the
// middle to one side, so the left edge lies a full BodyBoxWidth from the offset middle. With
// offset 5, width 25, facing left and x at 1000, left is -5 - 25 = -30 and MinX is 1000 - 300 =
// 700. Sums are saturated, so far-off positions do not wrap round.
XBoxRect XBoxComponent::AdjustedMoveBox(const XBodyPosition& position) const {
    XBoxRect box = *position.box;
    if (!HasBody()) return box;
    const XBodyBoxConfigObject& body = *_bodyBoxConf;
    const int64_t left = int64_t{body.BodyBoxOffsetX} * GetFacing() - std::max(0, body.BodyBoxWidth);
    box.MinX = SaturatedSum(position.x, left * thousandthsPerHundredth);
    box.MinY = SaturatedSum(position.y, body.BodyBoxOffsetY * thousandthsPerHundredth);
    return box;
}

// Writes the adjusted coordinates back as the destination, so the next step starts from where the
// body really ended: 1250 becomes 1.25. The scripts get -1 instead of the force while the body box
// is off.
void XBoxComponent::ForceMoveCallback(XBodySpace space, int force, bool isOnGround) {
    XBodyPosition& position = PositionIn(space);
    position.next.x = static_cast<float>(position.x) / 1000;
    position.next.y = static_cast<float>(position.y) / 1000;
    const MeetingCallback& meeting = space == XBodySpace::Real ? BodyMeeting : TransMeeting;
    meeting.Try(IsBoxesFlag(BodyBox) ? force : -1, Vector3(position.next), isOnGround);
}

// Placed at the destination of the current step, in hundredths. A missing box or body root gives
// an empty rectangle.
XBoxRect XBoxComponent::Place(const Ref<XBoxConfigObject>& box) const {
    if (!box || !GetBodyRoot()) return {};
    return XBoxRect::Place(ToHundredths(_real.next.x), ToHundredths(_real.next.y), GetFacing(), box->OffsetX,
                           box->OffsetY, box->Width, box->Height);
}

XBoxRect XBoxComponent::GetAttackBoxRect() {
    if (!_attackCheckData || !IsBoxesFlag(AttackBox) || !GetBodyRoot()) return {};
    const XBoxAttackCheckPointObject& attack = *_attackCheckData;
    Vector3 base = _real.next;
    if (attack.isAttackBoxFollowBone) {
        const Ref<Transform> bone = GetAnimator() ? GetAnimator()->GetBoneTransform(attack.bone) : nullptr;
        // An attack bound to a bone has no box when the bone is missing; it does not fall back to
        // the body's position.
        if (!bone) return {};
        base = bone->GetPosition();
    }
    return XBoxRect::Place(ToHundredths(base.x), ToHundredths(base.y), GetFacing(), attack.attackBoxOffsetX,
                           attack.attackBoxOffsetY, attack.attackBoxWidth, attack.attackBoxHeight);
}

// Returns a buffer that the next call on this fighter clears and refills, so a caller that needs
// the boxes for longer must copy them.
const std::vector<XBoxRect>& XBoxComponent::GetReceiveDamageBoxesRect() {
    _receiveDamageBoxes.clear();
    if (!HasBody() || !IsBoxesFlag(HurtBox)) return _receiveDamageBoxes;
    const int x = ToHundredths(_real.next.x);
    const int y = ToHundredths(_real.next.y);
    const int facing = GetFacing();
    for (const auto& box : _bodyBoxConf->ReceiveDamageBoxes) {
        _receiveDamageBoxes.push_back(
            XBoxRect::Place(x, y, facing, box.BoxOffsetX, box.BoxOffsetY, box.BoxWidth, box.BoxHeight));
    }
    return _receiveDamageBoxes;
}

// Works in hundredths, with a least size of 1 by 2 world units. A collider 0.6 wide and 1.8 high
// at x 3 gives a left edge near 250, a width near 100 and a height of 200. Crouching replaces the
// height by `SquatHeight`, even if that is below the minimum.
Rect XBoxComponent::BoundingRectOf(const Ref<Transform>& trans, const Ref<Collider>& collider, bool isSquat) const {
    if (!trans || !collider || !GetBodyRoot()) return {};
    const Bounds bounds = collider->GetBounds();
    const float half = std::max(bounds.Size().x * 0.5f, colliderSize.x);
    const float height = isSquat ? SquatHeight() : std::max(bounds.Size().y, colliderSize.y);
    // Shifts the left edge by a ten-thousandth of a world unit, to the left when facing right and
    // to the right otherwise.
    const float nudge = GetBodyRoot()->GetWorldScale().x > 0 ? -0.01f : 0.01f;
    // The bottom is never below 0, and raising it does not shorten the height.
    return {(trans->GetPosition().x - half) * 100 + nudge, std::max(0.f, bounds.Min().y) * 100, 2 * half * 100 + 0.01f,
            height * 100};
}

// The collider is placed at `pos`, whatever its own transform says; only its size and centre are
// read.
bool XBoxComponent::IsColliderHitDamageBoxes(const Vector3& pos, const Ref<BoxCollider>& col) {
    if (!col) return false;
    // Slightly more than half the width: a collider 1 wide at x 2 starts near 149 and not 150. The
    // sum is made in 64 bits and clamped below.
    const int64_t left = int64_t{ToHundredths(pos.x)} - ToHundredths(col->size.x * 0.51f);
    const XBoxRect rect = {SaturatedSum(left, ToHundredths(col->center.x)),
                           SaturatedSum(ToHundredths(pos.y), ToHundredths(col->center.y)), ToHundredths(col->size.x),
                           ToHundredths(col->size.y)};
    return std::ranges::any_of(GetReceiveDamageBoxesRect(),
                               [&](const XBoxRect& hurt) { return XBoxRect::Overlap(rect, hurt).Width > 0; });
}

// Replaces any attack still running and then tests the new one at once, so it can land before this
// returns. Both members must be set before that test, since the report reads them.
void XBoxComponent::AttackStart(const Ref<XBoxAttackCheckPointObject>& checkData, const AttackCallback& callback) {
    if (!IsAlive()) return;
    _attackCheckData = checkData;
    _attackCallback = callback;
    // One that is started from this fighter's own report would land again at once, without end.
    if (!_isReportingAttack) XBoxSystem::GetSingleton().CheckAttackWhenBoxesCome(this);
}

// Ends the attack without telling the scripts.
void XBoxComponent::AttackEnd() {
    _attackCheckData = nullptr;
    _attackCallback = nullptr;
}

// One object serves all calls, so a transform returned earlier moves with the next call. Callers
// that need the place for longer must read it out first.
Ref<Transform> XBoxComponent::GetAttackCheckPointTransform(const XBoxAttackCheckPointObject& checkData) {
    if (!GetBodyRoot()) return nullptr;
    if (!_checkPoint) _checkPoint = SceneObject::Create("CheckPoint");
    Transform& point = _checkPoint->GetTransform();
    // The pose below is relative to the body root, so a fighter facing left mirrors it.
    point.SetParent(GetBodyRoot(), false);
    point.SetLocalRotation(checkData.rotation);
    point.SetLocalPosition(checkData.position);
    return point;
}

// Nothing happens, and the attack goes on, if there are no receivers or no boxes. Otherwise one
// contact point is worked out per box, the reaction data is filled in, and only then are the
// scripts called.
void XBoxComponent::AttackEventCallback(const std::vector<int>& receiveHeroes, const std::vector<XBoxRect>& boxes) {
    if (receiveHeroes.empty() || boxes.empty()) return;
    // The attack is over before the scripts hear of it, so that they may start the next from the callback.
    const Ref<XBoxAttackCheckPointObject> attack = std::exchange(_attackCheckData, nullptr);
    // Held in a local, because a new attack started from within the callback overwrites the
    // member.
    const AttackCallback callback = std::exchange(_attackCallback, nullptr);

    std::vector<Vector3> points(boxes.size());
    if (attack) {
        const auto middle = [](int min, int size) {
            // The middle of a box, back in world units: a minimum of 150 with a size of 40 gives
            // (20 + 150) / 100 = 1.7.
            return (static_cast<float>(size) * 0.5f + static_cast<float>(min)) / 100;
        };
        std::ranges::transform(boxes, points.begin(), [&](const XBoxRect& box) {
            return Vector3(middle(box.MinX, box.Width), middle(box.MinY, box.Height), 0);
        });
        if (attack->hitReact) {
            const bool facesRight = !GetBodyRoot() || GetBodyRoot()->GetLocalScale().x > 0;
            attack->hitReact->hitPointRot = FromEuler({0, 0, facesRight ? 0 : -180});
            // With several boxes the reaction gets the last one's middle, while the callback gets
            // them all.
            attack->hitReact->hitPoint = points.back();
        }
        // The warning lasts through an attack of several hits and ends with the one whose number
        // equals the total.
        if (attack->dmgCurrent == attack->dmgTotal) AttackWarningEnd();
    }
    // The earlier value is put back afterwards, so a report nested in another does not clear the
    // flag while the outer one is still running.
    const bool wasReporting = std::exchange(_isReportingAttack, true);
    callback.Try(receiveHeroes, points);
    _isReportingAttack = wasReporting;
}

// The end of a hug drops its config and is not passed to `HugOther`. Other events are passed on
// only while a config is set, with -1 as the id when there is no receiver.
void XBoxComponent::HugCallback(int eventType, const Ref<XBoxComponent>& receiver) {
    if (eventType == hugEnded) {
        _hugConfigConf = nullptr;
    } else if (_hugConfigConf) {
        HugOther.Try(eventType, static_cast<int>(GetHugType()), receiver ? receiver->cid : -1);
    }
}

// An event without an object leaves the body as it is. The real box is resized at once but not
// moved; its corner follows when the box is next placed or adjusted.
void XBoxComponent::AnimationBodyBox(const AnimationEvent& e) {
    if (!e.objectParameter) return;
    _bodyBoxConf = Cast<XBodyBoxConfigObject>(e.objectParameter);
    if (!_real.box || !_bodyBoxConf) return;
    // Doubled because the configured width covers one side only: 25 becomes 500 thousandths.
    _real.box->Width = Saturate(_bodyBoxConf->BodyBoxWidth * thousandthsPerHundredth * 2);
    _real.box->Height = Saturate(_bodyBoxConf->BodyBoxHeight * thousandthsPerHundredth);
}

// A new warning replaces the former one whole, keeping the animator state it came from together
// with its box.
void XBoxComponent::AnimationAttackWarning(const AnimationEvent& e) {
    _attackWarningData = {e.stateHash, Cast<XBoxConfigObject>(e.objectParameter)};
}

}  // namespace ringside
