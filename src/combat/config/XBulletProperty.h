#pragma once

#include "engine/core/Class.h"

namespace ringside {

enum class XBulletType {
    /// Straight, falling or homing, and ended by its first hit.
    Normal,
    /// Passes through its targets, hitting at an interval.
    Pirce,
    /// A pick-up that hops away and is then drawn into its target.
    Trace,
};

/// How a bullet flies.
class XBulletProperty : public Object {
public:
    static void Describe(Class<XBulletProperty>& c);

    /// Takes the flight of `prop`: the fields described here.
    void Copy(const XBulletProperty& prop);

    /// World units per second squared, downwards.
    float gravity = 0;
    /// Seconds to the destination.
    float time = 2;
    /// What the spawner derives a flight's length or time from.
    float speed = 0;
    /// The speed of a homing bullet. Unless 0 it also replaces the vertical speed of one that is not homing.
    float traceSpeed = 0;
    /// A normal bullet homes on its first target.
    bool follow = false;
    /// The height at which a falling bullet has landed.
    float minHeight = std::numeric_limits<float>::max();
    XBulletType bulletType = XBulletType::Normal;
    /// Seconds between the hits of a piercing bullet.
    float attackInterval = 0;
    int bulletLevel = 0;
    float pveSpeedScale = 1;
    /// Unless zero, a normal bullet is thrown by this instead of flying to its destination.
    Vector3 fireVector3;
};

/// The bullet that goes with an attack's effect. What it adds is for the scripts.
class XBoxAttackSfxProperty : public XBulletProperty {
public:
    static void Describe(Class<XBoxAttackSfxProperty>& c);

    int damageTotal = 1;
    float damageInterval = 0.1f;
    bool through = false;
};

}  // namespace ringside
