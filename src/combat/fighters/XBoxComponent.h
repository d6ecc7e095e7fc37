#pragma once

#include "combat/boxes/XBoxRect.h"
#include "combat/config/XBodyBoxConfigObject.h"
#include "combat/config/XBoxAttackCheckPointObject.h"
#include "combat/config/XBoxConfigObject.h"
#include "combat/fighters/XActorComponent.h"
#include "combat/fighters/XBoxDisplayData.h"
#include "common/XAnimationAttackType.h"
#include "engine/scene/Collider.h"

namespace ringside {

class XBoxExtraArea;

/// A fighter's side. Bodies of one side pass through each other; hit tests ignore it.
enum class XBoxLayer { Hero = 1, Enemy = 2, Monster = 4 };

/// Every fighter has two positions that move by the same rules. Only the real one has hit boxes and meets triggers.
enum class XBodySpace { Real, Trans };

/// Where a fighter is in one of its spaces.
struct XBodyPosition {
    /// This logic frame's start and target, in the world.
    Vector3 last = {1000, 0, 0};
    Vector3 next = {1000, 0, 0};
    /// Thousandths; this is what the box system corrects.
    int x = 1000;
    int y = 0;
    std::optional<XBodyMoveRectBox> box;
};

struct XBoxAttackWarningData {
    static void Describe(Class<XBoxAttackWarningData>& c);

    /// The hash of the animation state that raised it.
    int CreateState = 0;
    Ref<XBoxConfigObject> Box;
};

/// A fighter's presence in the box system. Its clips switch its boxes; the scripts say where it wants to be at the end
/// of each logic frame, and learn through the delegates where it got to and whom it touched.
///
/// Every box is none while the fighter has no body root.
class XBoxComponent : public XActorComponent {
public:
    enum XBoxFlag { BodyBox = 1, HurtBox = 2, AttackBox = 4, BodyColliderDescBox = 8 };

    /// The receivers' ids, and the world point at which each was hit.
    using AttackCallback = Delegate<void(std::vector<int>, std::vector<Vector3>)>;
    /// The force (0 for a contact, else -1), the corrected position, and whether the body is on the ground.
    using MeetingCallback = Delegate<void(int, Vector3, bool)>;

    /// What `HugCallback` is told.
    static constexpr int hugEnded = 0, hugMutual = 1, hugCaught = 2;

    /// Milliseconds in a logic frame.
    static constexpr int FRAME_DELTA_TIME = 33;

    static void Describe(Class<XBoxComponent>& c);

    /// Gives the fighter a default body without hurt boxes, and finds its collider.
    void InitBox();

    void EnableBoxes(int flag) { _boxesFlag |= flag; }
    void DisableBoxes(int flag) { _boxesFlag &= ~flag; }
    bool IsBoxesFlag(int flag) const { return (_boxesFlag & flag) != 0; }
    bool GetBodyBoxesFlag() const { return IsBoxesFlag(BodyBox | BodyColliderDescBox); }
    XBoxLayer GetBoxLayer() const { return _boxLayer; }
    void SetBoxLayer(XBoxLayer layer) { _boxLayer = layer; }

    /// A forced move, or one of more than 50 units along x, starts at its target.
    void SetNextMovePos(XBodySpace space, const Vector3& nextPos, bool isForceMove);

    // For the movement step.
    bool HasBody() const { return _bodyBoxConf && GetBodyRoot(); }
    /// Its move box is made if there is none yet.
    XBodyPosition& GetBodyPosition(XBodySpace space);
    /// Brings the move box to the integer position.
    void AdjustMoveBox(XBodyPosition& position) const;
    /// Where `AdjustMoveBox` would put the move box. It differs from where the box is after a clip has switched the
    /// body's box since the box was last placed.
    XBoxRect AdjustedMoveBox(const XBodyPosition& position) const;
    /// Makes the integer position the next position, and tells the scripts.
    void ForceMoveCallback(XBodySpace space, int force, bool isOnGround);

    // The hit boxes, in hundredths, at the next position.
    XBoxRect GetAttackBoxRect();
    XBoxRect GetAttackWarningBoxRect() const { return Place(_attackWarningData.Box); }
    XBoxRect GetHugBoxRect() const { return Place(_hugConfigConf); }
    XHugType GetHugType() const { return _hugConfigConf ? _hugConfigConf->HugType : XHugType::Normal; }
    /// Rewritten by the next call.
    const std::vector<XBoxRect>& GetReceiveDamageBoxesRect();

    /// Of a collider, in hundredths, and never smaller than a standing figure.
    Rect GetBoundingRect() const { return BoundingRectOf(_trans, _bodyCollider, _isSquat); }
    Rect GetBoundingRect(const Ref<Transform>& trans, const Ref<Collider>& collider) const {
        return BoundingRectOf(trans, collider, false);
    }
    bool IsColliderHitDamageBoxes(const Vector3& pos, const Ref<BoxCollider>& col);

    /// The attack is tested at once and in every hit pass, until it lands or ends. It lands at most once.
    void AttackStart(const Ref<XBoxAttackCheckPointObject>& checkData, const AttackCallback& callback);
    void AttackEnd();
    void AttackWarningEnd() { _attackWarningData = {}; }
    /// One object, moved to the check point's pose under the body root.
    Ref<Transform> GetAttackCheckPointTransform(const XBoxAttackCheckPointObject& checkData);

    // The box system's reports.
    void AttackEventCallback(const std::vector<int>& receiveHeroes, const std::vector<XBoxRect>& boxes);
    void AttackWarningEventCallback(bool enter) const { ReceiveAttackWarning.Try(enter); }
    void HugCallback(int eventType, const Ref<XBoxComponent>& receiver);

    // Clip events.
    void AnimationBodyBox(const AnimationEvent& e);
    void AnimationHug(const AnimationEvent& e) { _hugConfigConf = Cast<XBoxHugConfigObject>(e.objectParameter); }
    void AnimationHugEnd(const Ref<AnimationEvent>& /*e*/) { _hugConfigConf = nullptr; }
    void AnimationAttackWarning(const AnimationEvent& e);

    MeetingCallback BodyMeeting;
    MeetingCallback TransMeeting;
    /// True on coming into a warning box, false on leaving the last.
    Delegate<void(bool)> ReceiveAttackWarning;
    /// `hugMutual` or `hugCaught`, this fighter's `XHugType`, and the id of whom it caught or -1.
    Delegate<void(int, int, int)> HugOther;
    /// In every step in which the body meets a trigger area.
    Delegate<void(Ref<XBoxExtraArea>)> ExtraMeeting;
    /// Picks the variant of an effect.
    Delegate<int(XAnimationAttackType)> CalcEffectIndex;

protected:
    /// Local, as of `InitBox` or the last `LateFrameUpdate`.
    Vector3 _lastPosition;

private:
    XBodyPosition& PositionIn(XBodySpace space) { return space == XBodySpace::Real ? _real : _transPosition; }
    /// Puts the integer position and the move box at the frame's start.
    void ResetMoveBox(XBodyPosition& position) const;
    XBoxRect Place(const Ref<XBoxConfigObject>& box) const;
    Rect BoundingRectOf(const Ref<Transform>& trans, const Ref<Collider>& collider, bool isSquat) const;

    XBodyPosition _real;
    XBodyPosition _transPosition;
    uint8_t _boxesFlag = 255;
    XBoxLayer _boxLayer = XBoxLayer::Hero;

    Ref<XBodyBoxConfigObject> _bodyBoxConf;
    std::vector<XBoxRect> _receiveDamageBoxes;
    Ref<XBoxHugConfigObject> _hugConfigConf;
    XBoxAttackWarningData _attackWarningData;
    Ref<XBoxAttackCheckPointObject> _attackCheckData;
    AttackCallback _attackCallback;
    bool _isReportingAttack = false;

    Ref<Transform> _trans;
    Ref<Collider> _bodyCollider;
    Ref<SceneObject> _checkPoint;

    bool IsDrawBox = false;
    bool _isShowBodyBox = false;
    std::optional<XBodyBoxConfigDataTemple> _bodyBoxShow;
    std::optional<XBoxAttackData> _boxAttackData;
};

}  // namespace ringside
