#pragma once

#include "combat/boxes/XBoxRegistry.h"
#include "combat/boxes/XBoxSweep.h"

namespace ringside {

/// The hit half of a logic frame: warnings, attacks, grabs and bullets, in hundredths. Everyone is tested against
/// everyone, whatever their side; the scripts decide what a report means.
///
/// A pass first takes every box once and tests them without calling anyone, and then reports.
class XHitDetection {
public:
    explicit XHitDetection(XBoxRegistry& registry) : _registry(registry) {}

    /// Throws when called from one of its own callbacks.
    void Run();
    /// Tests one attack against fighters and flexible hurt boxes, and reports every attack that is waiting.
    void CheckAttack(XBoxComponent& attacker);

    /// Drops an attacker's place in the order of reports, with any hit that is waiting there.
    void ForgetAttacker(const Ref<XBoxComponent>& attacker);
    /// Forgets all attackers and all who are being warned.
    void Clear();

    /// In a trial, attacks parry bullets.
    bool isTrial = false;

private:
    using Boxes = std::span<const XBoxRect>;
    using Ticket = XBoxRegistry::Ticket;

    struct Fighter {
        Ref<XBoxComponent> component;
        Ticket ticket;
        XBoxRect attack, warning, hug;
        Boxes hurt;

        bool isWarned = false;
        bool isInMutualHug = false;
        bool isHugOverridden = false;
        /// Whom it grabs: of those in reach, the one with the narrowest overlap.
        const Fighter* caught = nullptr;
        int caughtOverlap = 0;
    };

    struct Bullet {
        Ref<XBoxProjectile> component;
        Ticket ticket = 0;
        /// The flexible hurt box or else the other bullets that it meets. They count once it has missed a fighter.
        std::vector<Ref<Transform>> obstacles;
        std::vector<Ref<Transform>> touched;
    };

    struct Warned {
        Ref<XBoxComponent> hero;
        /// As of the pass; 0 for one that was not registered then.
        Ticket ticket;
    };

    /// An attacker's hits. The record stays, empty, and keeps its place in the order of reports.
    struct XBoxBloody {
        Ref<XBoxComponent> attacker;
        std::vector<int> receivers;
        std::vector<XBoxRect> overlaps;
    };

    void TakeBoxes();
    void FindObstacles();
    /// Who may meet whom, so that the tests below pass over the others, who could not change their results.
    void FindNeighbours();
    void TestFighters(size_t index);
    void HugEach(Fighter& a, Fighter& b);
    static void HugYou(Fighter& grabber, const Fighter& target);
    void TestAttack(XBoxComponent& attacker, const XBoxRect& attack, int receiver, Boxes hurt);
    void TestFlexibleBoxes(XBoxComponent& attacker, const XBoxRect& attack);
    bool AttackOnBullet(size_t index);
    void CalBulletHit(size_t index);
    void AddHit(XBoxComponent& attacker, int receiver, const XBoxRect& overlap);

    void DealAttackWarningEvent();
    void DealAttackEvent();
    void DealHugEvent();
    void DealBulletHit();
    void EndPass();
    /// Takes the flexible hurt boxes and their rectangles.
    void TakeFlexibleBoxes();

    bool IsStillIn(const Fighter& fighter) const {
        return XBoxRegistry::IsStillIn(_registry.heroes, fighter.component, fighter.ticket);
    }
    bool IsStillIn(const Warned& warned) const {
        return warned.hero && (warned.ticket == 0 || _registry.heroes.Holds(warned.ticket));
    }
    bool IsStillIn(const Bullet& bullet) const {
        return XBoxRegistry::IsStillIn(_registry.bullets, bullet.component, bullet.ticket);
    }

    XBoxRegistry& _registry;
    bool _isRunning = false;
    std::vector<XBoxBloody> _bloodyHeroes;
    /// By `cid`.
    std::vector<Warned> _lastWarned;

    // Working state of a pass, kept for its memory.
    std::vector<Fighter> _fighters;
    std::vector<Warned> _warned, _noLongerWarned;
    std::vector<const Fighter*> _mutualHugs;
    /// As many are in use as there are hit boxes.
    std::vector<Bullet> _bullets;
    std::vector<XBoxRect> _bulletHitBoxes, _bulletWarningBoxes, _flexibleBoxes;
    /// Beside their rectangles.
    std::vector<Ref<XBoxFlexibleHurt>> _flexibleHurtBoxes;
    /// In the order in which they first touched something.
    std::vector<Bullet*> _touchingBullets;
    /// The bullets that still have obstacles to tell of, ascending.
    std::vector<uint32_t> _obstructed;
    /// Along x: each bullet's hit box, and then with its warning box; what each fighter reaches with its warning,
    /// attack and grab boxes; what can be reached of it; and what bullets can meet of it.
    std::vector<XBoxSweep::Extent> _bulletExtents, _reaches, _targets, _bodies;
    /// Bullets among themselves, fighters among themselves, and fighters with bullets.
    XBoxSweep _obstacleSweep, _fighterSweep, _bulletSweep;
};

}  // namespace ringside
