#pragma once

namespace ringside {

// The vocabulary that clips and scripts share. The client itself reads neither.

enum class XAnimationEventName {
    None,
    Event,
    BodyBox,
    ForwardStart,
    ForwardEnd,
    BackwardStart,
    BackwardEnd,
    JumpStart,
    JumpEnd,
    AttackStart,
    AttackEnd,
    AttackWarnStart,
    AttackWarnEnd,
    HugStart,
    HugEnd,
    Sound,
    Effect,
    Shake,
    RenderSetting,
};

enum class XAnimationEventType {
    None,
    ScaleTime,
    OpenAttack,
    CloseAttack,
    OpenBlock,
    CloseBlock,
    OpenInvincible,
    CloseInvincible,
    Hide,
    Show,
    OpenBreak,
    CloseeBreak,
    EnableBodyBox,
    DisableBodyBox,
    EnableHurtBox,
    DisableHurtBox,
};

}  // namespace ringside
