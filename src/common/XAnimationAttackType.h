#pragma once

namespace ringside {

/// The kind of attack that an effect belongs to. The scripts choose the effect's variant by it.
enum class XAnimationAttackType {
    None,
    HeavyFist,
    LightFist,
    HeavyLeg,
    LightLeg,
    Transition,
    Combo,
    Counter,
    JumpFist,
    JumpLeg,
    CrouchFist,
    CrouchLeg,
    UniqueFist,
    UniqueLeg,
    SpecialMoveFist,
    SpecialMoveLeg,
    SpecialMoveEx,
    SpecialMoveShow,
    SpecialMove,
    SuperPowerFist,
    SuperPowerLeg,
    Throw,
    SkillReady,
    MaxSuperPower,
    Use,
    NormalAttack1,
    NormalAttack2,
    NormalAttack3,
    NormalAttack4,
    NormalAttack5,
    NormalAttack6,
    NormalAttack7,
    NormalAttack8,
    NormalAttack9,
    NormalAttack10,
    NormalAttack11,
    NormalAttack12,
    NormalAttack13,
    NormalAttack14,
    NormalAttack15,
};

}  // namespace ringside
