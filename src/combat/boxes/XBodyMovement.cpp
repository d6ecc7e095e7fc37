#include "combat/boxes/XBodyMovement.h"

#include "engine/core/Checked.h"
#include "engine/core/InsertionSort.h"

namespace ringside {
namespace {

constexpr int maxPasses = 5;
/// The most that a body moves along either axis in one pass.
constexpr int bodyMoveRuler = 100;
/// How many moves at once of each body, while pairs are pushed apart, the search for pairs makes room for.
constexpr int movesAllowedFor = 4;

// A real position that falls into this band, or leaps up into it, drops to the floor below.
constexpr int snapBandBottom = -5'997'900;
constexpr int snapBandTop = -5'997'100;
constexpr int snapFloor = -6'000'000;
constexpr int longestUnsnappedRise = 1000;

int StepOf(int move) {
    return std::clamp(move, -bodyMoveRuler, bodyMoveRuler);
}

}  // namespace

void XBodyMovement::Run(XBodySpace space) {
    if (std::exchange(_isRunning, true)) throw Error("the box system cannot move bodies from one of its own callbacks");
    _space = space;
    Guarded([&] {
        ListBodies();
        MoveGroundY();
        DealBodyMove();
        Report();
    });
    _bodies.clear();
    _isRunning = false;
}

void XBodyMovement::ListBodies() {
    _registry.heroes.ForEach([&](const Ref<XBoxComponent>& fighter, Ticket ticket) {
        if (!fighter->GetBodyBoxesFlag() || !fighter->HasBody()) return;
        XBodyPosition& position = fighter->GetBodyPosition(_space);
        _bodies.push_back(
            {fighter, ticket, &position, &*position.box, fighter->GetBodyPosition(XBodySpace::Real).box->MinX});
    });
    InsertionSort(_bodies, &Body::sortKey);
}

void XBodyMovement::MoveGroundY() {
    for (Body& body : _bodies) {
        if (!IsStillIn(body)) continue;
        body.isOnGround = IsOnGround(body);
        // A rise is made whole and at once. The box follows only with the body's next step.
        if (body.box->MoveY > 0) MoveY(body, body.box->MoveY);
        if (_space == XBodySpace::Real) MeetTriggers(body);
    }
}

void XBodyMovement::MeetTriggers(const Body& body) {
    if (!body.fighter->ExtraMeeting) return;
    Areas& triggers = AreasOf(XBoxExtraProperty::Trigger);
    triggers.ForEach([&](const Ref<XBoxExtraRect>& area, Ticket ticket) {
        if (area->Meets(*body.box)) _triggers.emplace_back(area, ticket);
    });
    for (const auto& [area, ticket] : _triggers) {
        if (IsStillIn(body) && XBoxRegistry::IsStillIn(triggers, area, ticket))
            body.fighter->ExtraMeeting.Try(area->extraArea);
    }
    _triggers.clear();
}

void XBodyMovement::DealBodyMove() {
    std::erase_if(_bodies, [&](const Body& body) { return !IsStillIn(body); });
    for (Body& body : _bodies) {
        body.isPushable = body.fighter->IsBoxesFlag(XBoxComponent::BodyBox);
        body.driftX = int64_t{body.fighter->AdjustedMoveBox(*body.position).MinX} - body.box->MinX;
        body.layer = body.fighter->GetBoxLayer();
    }

    for (int pass = 0; pass < maxPasses; ++pass) {
        _meetCache.Clear(_bodies.size());
        SeparatePairs();
        for (const Group& group : _meetCache.CacheList()) PushAlong(group);
        if (!StepBodies()) break;
    }
}

void XBodyMovement::Report() {
    for (size_t i = 0; i < _bodies.size(); ++i) {
        // Only the trans step tells of contacts: those of its last pass.
        const int force = _space == XBodySpace::Trans && _meetCache.IsInGroup(i) ? 0 : -1;
        const Body& body = _bodies[i];
        if (IsStillIn(body)) body.fighter->ForceMoveCallback(_space, force, body.isOnGround);
    }
}

void XBodyMovement::SeparatePairs() {
    // The pairs that may meet are found once, around where each box is and where its first move at once puts it, since
    // the move places it anew. A few more moves fit in the room around. Should a pair's push still take a box out of
    // what was searched, the pass goes on over all pairs, so whatever moves a box, no pair that meets is left out.
    using Extent = XBoxSweep::Extent;
    _extents.clear();
    for (const Body& body : _bodies) {
        const Extent box = Extent::Of(*body.box);
        const Extent placed = box.IsEmpty() ? box : Extent{box.min + body.driftX, box.max + body.driftX};
        _extents.push_back(box.Joined(placed).Widened(int64_t{movesAllowedFor} * bodyMoveRuler));
    }
    _sweep.Among(_extents);

    for (size_t i = 0; i < _bodies.size(); ++i) {
        if (!_bodies[i].isPushable) continue;
        size_t unlisted = i + 1;
        for (const uint32_t j : _sweep.PartnersOf(i)) {
            CheckNoneSeparate(i, unlisted, j);
            unlisted = j + 1;
            if (SeparatePair(i, j)) return SeparateAllPairsFrom(i, j + 1);
        }
        CheckNoneSeparate(i, unlisted, _bodies.size());
    }
}

void XBodyMovement::SeparateAllPairsFrom(size_t first, size_t second) {
    for (size_t i = first; i < _bodies.size(); ++i) {
        if (!_bodies[i].isPushable) continue;
        for (size_t j = i == first ? second : i + 1; j < _bodies.size(); ++j) SeparatePair(i, j);
    }
}

void XBodyMovement::CheckNoneSeparate(size_t first, size_t from, size_t to) const {
    if constexpr (Checked::kEnabled) {
        for (size_t j = from; j < to; ++j) {
            RINGSIDE_CHECK(!Separates(_bodies[first], _bodies[j]),
                           "bodies {} and {} are to be pushed apart, but the sweep did not pair them",
                           _bodies[first].fighter->cid, _bodies[j].fighter->cid);
        }
    }
}

bool XBodyMovement::Separates(const Body& first, const Body& second) {
    return first.isPushable && second.isPushable && first.layer != second.layer && first.box->Meets(*second.box);
}

bool XBodyMovement::SeparatePair(size_t i, size_t j) {
    Body& first = _bodies[i];
    Body& second = _bodies[j];
    if (!Separates(first, second)) return false;
    Separate(first, second, XBoxRect::Overlap(*first.box, *second.box).Width);
    _meetCache.AddCache(i, j);
    using Extent = XBoxSweep::Extent;
    return !_extents[i].Holds(Extent::Of(*first.box)) || !_extents[j].Holds(Extent::Of(*second.box));
}

void XBodyMovement::Separate(Body& first, Body& second, int overlap) {
    const XBoxExtraRect* solid = FirstSolidAt(*first.box);
    if (solid && solid == FirstSolidAt(*second.box)) {
        // Both are up against the same block: the lower one gives way, towards the middle of the level.
        MoveX(second.box->MinY < first.box->MinY ? second : first,
              first.box->MinX >= 0 ? -bodyMoveRuler : bodyMoveRuler);
        return;
    }
    const int share = std::min(overlap / 2, bodyMoveRuler);
    const int away = first.box->MinX < second.box->MinX ? -share : share;
    first.box->MoveX = SaturatedSum(first.box->MoveX, away);
    second.box->MoveX = SaturatedSum(second.box->MoveX, -away);
}

void XBodyMovement::PushAlong(const Group& group) {
    _movers.clear();
    for (size_t place = 0; place < group.size(); ++place) {
        if (_bodies[group[place]].box->MoveX != 0) _movers.push_back(place);
    }
    const auto goesLeft = [&](size_t mover) { return _bodies[group[_movers[mover]]].box->MoveX < 0; };

    // The hindmost of a run of movers pushes for all of them. A run to the right that meets a mover to the left is
    // stopped by it, and stops it.
    size_t runStart = 0;
    for (size_t mover = 0; mover < _movers.size(); ++mover) {
        const bool isLast = mover + 1 == _movers.size();
        if (goesLeft(mover)) {
            if (isLast || !goesLeft(mover + 1)) Push(group, _movers[mover]);
            runStart = mover + 1;
        } else if (isLast) {
            Push(group, _movers[runStart]);
        } else if (goesLeft(mover + 1)) {
            runStart = ++mover + 1;
        }
    }
}

void XBodyMovement::Push(const Group& group, size_t start) {
    const XBodyMoveRectBox& pusher = *_bodies[group[start]].box;
    const bool isLeftward = pusher.MoveX < 0;
    if (IsBlocked(pusher, *_bodies[isLeftward ? group.front() : group.back()].box)) return;

    const std::span<const size_t> members = group;
    for (const size_t member : isLeftward ? members.first(start + 1) : members.subspan(start)) {
        MoveX(_bodies[member], StepOf(pusher.MoveX));
    }
}

bool XBodyMovement::StepBodies() {
    bool anyMoved = false;
    for (size_t i = 0; i < _bodies.size(); ++i) {
        Body& body = _bodies[i];
        XBodyMoveRectBox& box = *body.box;
        if (box.MoveX == 0 && box.MoveY == 0) continue;
        const int stepX = StepOf(box.MoveX);
        const int stepY = StepOf(box.MoveY);

        if (stepY > 0) body.isOnGround = false;
        if (stepY < 0 && !body.isOnGround) body.isOnGround = Fall(body, stepY);
        // A body in a group moves sideways only by being pushed along it.
        if (!_meetCache.IsInGroup(i) && !IsBlocked(box, box)) MoveX(body, stepX);

        box.MoveX -= stepX;
        box.MoveY -= stepY;
        anyMoved = true;
    }
    return anyMoved;
}

bool XBodyMovement::Fall(Body& body, int step) {
    const XBoxRect before = *body.box;
    MoveY(body, step);
    Place(body);

    for (const XBoxExtraProperty kind : {XBoxExtraProperty::HollowGround, XBoxExtraProperty::SolidGround}) {
        std::optional<int64_t> highestTop;
        AreasOf(kind).ForEach([&](const Ref<XBoxExtraRect>& area) {
            if (area->Meets(*body.box) && !area->Meets(before))
                highestTop = std::max(highestTop, std::optional(area->MaxY()));
        });
        if (!highestTop) continue;
        MoveY(body, Saturate(*highestTop - body.box->MinY));
        Place(body);
        return true;
    }
    return false;
}

void XBodyMovement::MoveX(Body& body, int distance) {
    body.position->x = SaturatedSum(body.position->x, distance);
    Place(body);
}

void XBodyMovement::Place(Body& body) {
    body.fighter->AdjustMoveBox(*body.position);
    body.driftX = 0;
}

void XBodyMovement::MoveY(Body& body, int distance) const {
    const int y = SaturatedSum(body.position->y, distance);
    const bool maySnap = _space == XBodySpace::Real && (distance < 0 || distance > longestUnsnappedRise);
    body.position->y = maySnap && y >= snapBandBottom && y <= snapBandTop ? snapFloor : y;
}

bool XBodyMovement::IsOnGround(const Body& body) {
    const auto standsOn = [&](XBoxExtraProperty kind) {
        return AreasOf(kind).FindIf([&](const Ref<XBoxExtraRect>& area) {
            return XBoxRect::Overlap(*area, *body.box).Height == 0 && area->MinY < body.box->MinY;
        }) != nullptr;
    };
    return standsOn(XBoxExtraProperty::SolidGround) ||
           (body.fighter->IsBoxesFlag(XBoxComponent::BodyColliderDescBox) && standsOn(XBoxExtraProperty::HollowGround));
}

const XBoxExtraRect* XBodyMovement::FirstSolidAt(const XBoxRect& box) {
    const auto* found = AreasOf(XBoxExtraProperty::SolidGround).FindIf([&](const Ref<XBoxExtraRect>& area) {
        return area->Meets(box);
    });
    return found ? found->Get() : nullptr;
}

bool XBodyMovement::IsBlocked(const XBodyMoveRectBox& mover, const XBoxRect& front) {
    const XBoxExtraRect* solid = FirstSolidAt(front);
    if (!solid || front.MinY >= solid->MaxY()) return false;
    const bool isLeaving =
        (mover.MoveX > 0 && mover.MinX > solid->MinX) || (mover.MoveX < 0 && mover.MinX < solid->MinX);
    return !isLeaving;
}

}  // namespace ringside
