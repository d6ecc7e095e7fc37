/*
 * Tests the boxes of fighters, bullets and flexible hurt boxes against each other and reports what
 * met. A pass takes all boxes, narrows the pairs with sweeps along x, runs the exact tests and
 * stores their results. Only then do the reports go out, since a callback may remove or clear
 * anything. Indices and pointers into the working lists hold until EndPass empties them, while the
 * attack records and the list of warned fighters outlive the pass.
 */
#include "combat/boxes/XHitDetection.h"

#include "engine/core/InsertionSort.h"

namespace ringside {
namespace {

/// The first of `boxes` that meets `box`.
const XBoxRect* FirstMeeting(std::span<const XBoxRect> boxes, const XBoxRect& box) {
    for (const XBoxRect& candidate : boxes) {
        if (candidate.Meets(box)) return &candidate;
    }
    return nullptr;
}

XBoxRect BoxOf(const Ref<XBoxFlexibleHurt>& flexible) {
    return flexible->GetFlexibleHurtBox().value_or(XBoxRect());
}

}  // namespace

void XHitDetection::Run() {
    // A nested pass would refill the lists that the outer one is walking. The throw leaves the
    // flag up for the pass still running.
    if (std::exchange(_isRunning, true)) throw Error("the box system cannot test hits from one of its own hit reports");
    Guarded([&] {
        TakeBoxes();
        FindObstacles();
        FindNeighbours();
        for (size_t i = 0; i < _fighters.size(); ++i) {
            Fighter& fighter = _fighters[i];
            TestFighters(i);
            // A fighter that parries a bullet in a trial is neither hit nor warned by any bullet
            // in this pass.
            if (!isTrial || !AttackOnBullet(i)) CalBulletHit(i);
            TestFlexibleBoxes(*fighter.component, fighter.attack);
        }
        DealAttackWarningEvent();
        DealAttackEvent();
        DealHugEvent();
        DealBulletHit();
    });
    EndPass();
}

void XHitDetection::CheckAttack(XBoxComponent& attacker) {
    const XBoxRect attack = attacker.GetAttackBoxRect();
    _registry.heroes.ForEach([&](const Ref<XBoxComponent>& other) {
        if (other != &attacker) TestAttack(attacker, attack, other->cid, other->GetReceiveDamageBoxesRect());
    });
    // A report of Run may get here: its tests are over by then, so nothing in that pass still
    // reads the flexible boxes replaced here.
    TakeFlexibleBoxes();
    TestFlexibleBoxes(attacker, attack);
    DealAttackEvent();
}

void XHitDetection::ForgetAttacker(const Ref<XBoxComponent>& attacker) {
    std::erase_if(_bloodyHeroes, [&](const XBoxBloody& record) { return record.attacker == attacker; });
}

void XHitDetection::Clear() {
    _bloodyHeroes.clear();
    _lastWarned.clear();
}

void XHitDetection::TakeBoxes() {
    std::erase_if(_bloodyHeroes, [](const XBoxBloody& record) { return !record.attacker; });
    // The list is complete before any test runs, because caught and _mutualHugs point into it and
    // growth would move its elements. The hurt member is a view of boxes and not a copy.
    _registry.heroes.ForEach([&](const Ref<XBoxComponent>& hero, Ticket ticket) {
        _fighters.push_back({hero, ticket, hero->GetAttackBoxRect(), hero->GetAttackWarningBoxRect(),
                             hero->GetHugBoxRect(), hero->GetReceiveDamageBoxesRect()});
    });
    TakeFlexibleBoxes();

    // Never shrunk, so that the vectors in each slot keep their memory. After a pass with five
    // bullets, one with three still has five slots, of which the first three are in use.
    _bullets.resize(std::max(_bullets.size(), _registry.bullets.Size()));
    _registry.bullets.ForEach([&](const Ref<XBoxProjectile>& bullet, Ticket ticket) {
        Bullet& taken = _bullets[_bulletHitBoxes.size()];
        taken.component = bullet;
        taken.ticket = ticket;
        // Bullets touch things only in the course of a fighter's tests.
        _bulletHitBoxes.push_back(_fighters.empty() ? XBoxRect() : bullet->GetBulletHitBox());
        _bulletWarningBoxes.push_back(_fighters.empty() ? XBoxRect() : bullet->GetBulletWarningBox());
    });
}

void XHitDetection::TakeFlexibleBoxes() {
    _flexibleHurtBoxes.clear();
    _registry.flexibleHurtBoxes.ForEach([&](const Ref<XBoxFlexibleHurt>& box) { _flexibleHurtBoxes.push_back(box); });
    _flexibleBoxes.clear();
    std::ranges::transform(_flexibleHurtBoxes, std::back_inserter(_flexibleBoxes), BoxOf);
}

void XHitDetection::FindObstacles() {
    const Boxes boxes = _bulletHitBoxes;
    _bulletExtents.clear();
    std::ranges::transform(boxes, std::back_inserter(_bulletExtents), &XBoxSweep::Extent::Of);
    _obstacleSweep.Among(_bulletExtents);
    for (size_t i = 0; i < boxes.size(); ++i) {
        const XBoxRect box = boxes[i];
        // Each pair comes up once, as i < j, and is entered on both sides. If 0, 1 and 2 all meet,
        // turn 0 gives 0 both others, and turn 1 adds 2 to what 1 has from 0.
        for (const uint32_t j : _obstacleSweep.PartnersOf(i)) {
            if (!box.Meets(boxes[j])) continue;
            _bullets[i].obstacles.push_back(_bullets[j].component->GetFlyEffectTrans());
            _bullets[j].obstacles.push_back(_bullets[i].component->GetFlyEffectTrans());
        }
        if (const XBoxRect* flexible = FirstMeeting(_flexibleBoxes, box)) {
            // Takes the place of the bullets found so far, and is final, as later turns add only
            // to bullets with larger indices.
            _bullets[i].obstacles = {_flexibleHurtBoxes[flexible - _flexibleBoxes.data()]->Trans()};
        }
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
        // Ascending, as the merge in CalBulletHit needs it.
        if (!_bullets[i].obstacles.empty()) _obstructed.push_back(static_cast<uint32_t>(i));
    }
}

void XHitDetection::FindNeighbours() {
    using Extent = XBoxSweep::Extent;
    _reaches.clear();
    _targets.clear();
    _bodies.clear();
    for (const Fighter& fighter : _fighters) {
        const Extent hurt = Extent::Around(fighter.hurt);
        const Extent hug = Extent::Of(fighter.hug);
        // A joined extent covers the gap between its parts, so a pair found here may still not
        // meet; the exact tests decide. The grab box counts on both sides because HugEach tests
        // one against the other.
        _reaches.push_back(Extent::Of(fighter.warning).Joined(Extent::Of(fighter.attack)).Joined(hug));
        _targets.push_back(hurt.Joined(hug));
        // In a trial, an attack looks for the bullet that it parries.
        _bodies.push_back(isTrial ? hurt.Joined(Extent::Of(fighter.attack)) : hurt);
    }
    _fighterSweep.Between(_reaches, _targets, true);

    // A bullet's hit and warning boxes count alike.
    for (size_t i = 0; i < _bulletExtents.size(); ++i) {
        // FindObstacles left the hit boxes' extents here and must have used them before they are
        // widened.
        _bulletExtents[i] = _bulletExtents[i].Joined(Extent::Of(_bulletWarningBoxes[i]));
    }
    _bulletSweep.Between(_bodies, _bulletExtents);
}

void XHitDetection::TestFighters(size_t index) {
    Fighter& fighter = _fighters[index];
    for (const uint32_t neighbour : _fighterSweep.PartnersOf(index)) {
        Fighter& other = _fighters[neighbour];
        if (!fighter.warning.IsNone() && FirstMeeting(other.hurt, fighter.warning)) other.isWarned = true;
        if (!fighter.attack.IsNone()) TestAttack(*fighter.component, fighter.attack, other.component->cid, other.hurt);
        if (!fighter.hug.IsNone()) {
            // Both orders of a pair come up when two grab boxes meet, so HugEach runs twice for it
            // and must give the same result each time.
            HugEach(fighter, other);
            HugYou(fighter, other);
        }
    }
}

void XHitDetection::HugEach(Fighter& a, Fighter& b) {
    if (!a.hug.Meets(b.hug)) return;
    const bool isANormal = a.component->GetHugType() == XHugType::Normal;
    const bool isBNormal = b.component->GetHugType() == XHugType::Normal;
    // Where just one of the two is Normal, that one gives way and the other may still catch
    // someone. Two of a like kind, Normal or not, hold each other.
    if (isANormal != isBNormal) {
        (isANormal ? a : b).isHugOverridden = true;
        return;
    }
    for (Fighter* fighter : {&a, &b}) {
        if (!std::exchange(fighter->isInMutualHug, true)) _mutualHugs.push_back(fighter);
    }
}

void XHitDetection::HugYou(Fighter& grabber, const Fighter& target) {
    const XBoxRect* hurt = FirstMeeting(target.hurt, grabber.hug);
    if (!hurt) return;
    const int overlap = XBoxRect::Overlap(*hurt, grabber.hug).Width;
    // Of equal overlaps the earlier stays: after widths of 30, 20 and 20, the second target is the
    // one caught.
    if (grabber.caught && grabber.caughtOverlap <= overlap) return;
    grabber.caught = &target;
    grabber.caughtOverlap = overlap;
}

void XHitDetection::TestAttack(XBoxComponent& attacker, const XBoxRect& attack, int receiver, Boxes hurt) {
    XBoxRect tallest;
    for (const XBoxRect& box : hurt) {
        const XBoxRect overlap = XBoxRect::Overlap(box, attack);
        // A receiver counts once for an attack, with its tallest overlap. Of heights 40, 70 and 70
        // the first 70 is kept, since an equal one is not taller.
        if (overlap.Height > tallest.Height) tallest = overlap;
    }
    if (!tallest.IsNone()) AddHit(attacker, receiver, tallest);
}

void XHitDetection::TestFlexibleBoxes(XBoxComponent& attacker, const XBoxRect& attack) {
    for (size_t i = 0; i < _flexibleBoxes.size(); ++i) {
        const XBoxRect overlap = XBoxRect::Overlap(_flexibleBoxes[i], attack);
        if (!overlap.IsNone()) AddHit(attacker, _flexibleHurtBoxes[i]->GetActiveId(), overlap);
    }
}

bool XHitDetection::AttackOnBullet(size_t index) {
    const Fighter& fighter = _fighters[index];
    for (const uint32_t i : _bulletSweep.PartnersOf(index)) {
        const XBoxRect& parried = _bulletHitBoxes[i];
        if (!parried.Meets(fighter.attack)) continue;
        AddHit(*fighter.component, _bullets[i].component->gid, XBoxRect::Overlap(parried, fighter.attack));
        return true;
    }
    return false;
}

void XHitDetection::CalBulletHit(size_t index) {
    Fighter& fighter = _fighters[index];
    const std::span<const uint32_t> near = _bulletSweep.PartnersOf(index);
    // A bullet that has obstacles is told of them by the first fighter that it misses, however far away.
    const auto test = [&](size_t i) {
        Bullet& bullet = _bullets[i];
        const bool hits = FirstMeeting(fighter.hurt, _bulletHitBoxes[i]);
        if (!hits && bullet.obstacles.empty()) return;

        // An entry is added to touched in both branches below, so a bullet is listed just once,
        // when it first touches something.
        if (bullet.touched.empty()) _touchingBullets.push_back(&bullet);
        if (hits) {
            bullet.touched.emplace_back(fighter.component->GetTransform());
        } else {
            std::ranges::move(bullet.obstacles, std::back_inserter(bullet.touched));
            // Emptied, so that they are told of once: a bullet with obstacle O that hits fighter A
            // and then misses B has A and O in touched.
            bullet.obstacles.clear();
        }
    };
    // Merges the two ascending lists and visits each bullet once, in the order of a loop over all
    // bullets. With 1, 4, 7 near and 4, 5 obstructed, the tests run on 1, 4, 5, 7.
    auto nextNear = near.begin();
    for (const uint32_t obstructed : _obstructed) {
        for (; nextNear != near.end() && *nextNear < obstructed; ++nextNear) test(*nextNear);
        if (nextNear != near.end() && *nextNear == obstructed) ++nextNear;
        test(obstructed);
    }
    for (; nextNear != near.end(); ++nextNear) test(*nextNear);
    // Done after the loop, which walks this list. A bullet that hit this fighter keeps its
    // obstacles for the next one that it misses.
    std::erase_if(_obstructed, [&](uint32_t i) { return _bullets[i].obstacles.empty(); });

    for (const uint32_t i : near) {
        if (FirstMeeting(fighter.hurt, _bulletWarningBoxes[i])) {
            fighter.isWarned = true;
            break;
        }
    }
}

void XHitDetection::AddHit(XBoxComponent& attacker, int receiver, const XBoxRect& overlap) {
    auto record =
        std::ranges::find_if(_bloodyHeroes, [&](const XBoxBloody& other) { return other.attacker == &attacker; });
    // A new attacker goes to the end, which DealAttackEvent reads first. The insertion may move
    // the records, so the iterator is taken from it.
    if (record == _bloodyHeroes.end()) record = _bloodyHeroes.insert(record, {attacker});
    record->receivers.push_back(receiver);
    record->overlaps.push_back(overlap);
}

void XHitDetection::DealAttackWarningEvent() {
    const auto isIn = [](const std::vector<Warned>& list, const Warned& warned) {
        return std::ranges::find(list, warned.hero, &Warned::hero) != list.end();
    };
    for (const Fighter& fighter : _fighters) {
        if (fighter.isWarned) _warned.push_back({fighter.component, fighter.ticket});
    }
    InsertionSort(_warned, [](const Warned& warned) { return warned.hero->cid; });

    // Settled before the first call, which may clear the system.
    std::swap(_noLongerWarned, _lastWarned);
    // Copied while _warned is still whole. With 1 and 2 warned before and 2 and 3 now, 3 is told
    // that a warning began, 1 that it ended, and 2 nothing.
    _lastWarned = _warned;
    std::erase_if(_warned, [&](const Warned& warned) { return isIn(_noLongerWarned, warned); });
    std::erase_if(_noLongerWarned, [&](const Warned& warned) { return isIn(_lastWarned, warned); });
    // Warned in an earlier pass, they count by their registration in this one.
    for (Warned& warned : _noLongerWarned) {
        const auto fighter = std::ranges::find(_fighters, warned.hero, &Fighter::component);
        // With 0, IsStillIn asks only whether the fighter still lives, so one that left between
        // passes still hears the end of its warning.
        warned.ticket = fighter == _fighters.end() ? 0 : fighter->ticket;
    }

    for (const Warned& warned : _warned) {
        if (IsStillIn(warned)) warned.hero->AttackWarningEventCallback(true);
    }
    for (const Warned& warned : _noLongerWarned) {
        if (IsStillIn(warned)) warned.hero->AttackWarningEventCallback(false);
    }
}

void XHitDetection::DealAttackEvent() {
    // The youngest record first. It is looked for anew each time, since a report may change the list.
    for (;;) {
        const auto record = std::find_if(_bloodyHeroes.rbegin(), _bloodyHeroes.rend(),
                                         [](const XBoxBloody& other) { return !other.receivers.empty(); });
        if (record == _bloodyHeroes.rend()) return;
        // Emptied before the call, so that the callback may add hits to this record or remove it
        // without touching those being reported.
        const XBoxBloody hits = std::exchange(*record, {record->attacker});
        if (hits.attacker) hits.attacker->AttackEventCallback(hits.receivers, hits.overlaps);
    }
}

void XHitDetection::DealHugEvent() {
    const auto tell = [&](const Fighter& fighter, int event, const Ref<XBoxComponent>& receiver = {}) {
        if (IsStillIn(fighter)) fighter.component->HugCallback(event, receiver);
    };
    for (const Fighter* fighter : _mutualHugs) tell(*fighter, XBoxComponent::hugMutual);
    for (const Fighter& fighter : _fighters) {
        if (fighter.isHugOverridden) tell(fighter, XBoxComponent::hugEnded);
    }
    for (const Fighter& fighter : _fighters) {
        if (!fighter.caught || fighter.isInMutualHug || fighter.isHugOverridden) continue;
        if (fighter.caught->component) tell(fighter, XBoxComponent::hugCaught, fighter.caught->component);
    }
}

void XHitDetection::DealBulletHit() {
    const auto runOut = [&](const Bullet& bullet) {
        if (IsStillIn(bullet)) bullet.component->HitRunOut();
    };
    for (const Bullet& bullet : std::span(_bullets).first(_bulletHitBoxes.size())) {
        if (bullet.touched.empty()) Guarded([&] { runOut(bullet); });
    }
    for (const Bullet* bullet : _touchingBullets) {
        if (!IsStillIn(*bullet)) continue;
        Guarded([&] {
            // The bullet is checked again in runOut, as the detection may have removed it.
            if (!bullet->component->CallHitDetection(bullet->touched)) runOut(*bullet);
        });
    }
}

void XHitDetection::EndPass() {
    // Whoever was removed by a report is not told later that its warning has ended.
    std::erase_if(_lastWarned, [&](const Warned& warned) { return !IsStillIn(warned); });
    for (Bullet& bullet : std::span(_bullets).first(_bulletHitBoxes.size())) {
        // The slot stays for its memory, but must not hold on to a bullet until the next pass.
        bullet.component = nullptr;
        bullet.obstacles.clear();
        bullet.touched.clear();
    }
    _bulletHitBoxes.clear();
    _bulletWarningBoxes.clear();
    _touchingBullets.clear();
    _obstructed.clear();
    _flexibleHurtBoxes.clear();
    _fighters.clear();
    _mutualHugs.clear();
    _warned.clear();
    _noLongerWarned.clear();
    _isRunning = false;
}

}  // namespace ringside
