#pragma once

#include "combat/boxes/XBodyMeetCache.h"
#include "combat/boxes/XBoxRegistry.h"
#include "combat/boxes/XBoxSweep.h"

namespace ringside {

/// The movement half of a logic frame, for either of the fighters' spaces: who stands on ground, who pushes whom, who
/// lands and who is blocked. All in thousandths.
///
/// Levels are built to these rules, to the last unit and with every oddity. Change none of them.
class XBodyMovement {
public:
    explicit XBodyMovement(XBoxRegistry& registry) : _registry(registry) {}

    /// Moves every registered body and reports to each. Throws when called from one of its own callbacks.
    void Run(XBodySpace space);

private:
    using Ticket = XBoxRegistry::Ticket;

    struct Body {
        Ref<XBoxComponent> fighter;
        Ticket ticket;
        XBodyPosition* position;
        XBodyMoveRectBox* box;
        /// The left edge of the real body, in either space.
        int sortKey;
        bool isOnGround = false;
        /// How far along x the box moves when it is next placed at the position: a clip may have switched the body's
        /// box since the box was placed. 0 once it has been.
        int64_t driftX = 0;
        /// As of the end of the trigger reports.
        bool isPushable = false;
        XBoxLayer layer = {};
    };
    using Group = XBodyMeetCache::Group;
    using Areas = XBoxRegistry::List<XBoxExtraRect>;

    void ListBodies();
    void MoveGroundY();
    void MeetTriggers(const Body& body);
    void DealBodyMove();
    void Report();

    // The three phases of a pass.
    void SeparatePairs();
    void PushAlong(const Group& group);
    /// False when no body had a move left.
    bool StepBodies();

    void SeparateAllPairsFrom(size_t first, size_t second);
    /// In a checked build: that `first` is to be pushed apart from none of `from` up to `to`, which the sweep left out.
    void CheckNoneSeparate(size_t first, size_t from, size_t to) const;
    static bool Separates(const Body& first, const Body& second);
    /// True when a box of the pair has now left what the search for pairs looked at.
    bool SeparatePair(size_t first, size_t second);
    /// Moves one of them at once, or changes their moves.
    void Separate(Body& first, Body& second, int overlap);
    /// The member at `start` pushes all those ahead of it in the group.
    void Push(const Group& group, size_t start);
    /// True when the body has landed.
    bool Fall(Body& body, int step);
    void MoveX(Body& body, int distance);
    /// Places the move box at the integer position.
    static void Place(Body& body);
    void MoveY(Body& body, int distance) const;

    bool IsOnGround(const Body& body);
    /// Only the first that `box` meets counts, even when that is the floor and a wall comes after it.
    const XBoxExtraRect* FirstSolidAt(const XBoxRect& box);
    /// Whether a solid area that `front` meets keeps `mover` from going on.
    bool IsBlocked(const XBodyMoveRectBox& mover, const XBoxRect& front);
    Areas& AreasOf(XBoxExtraProperty kind) { return _registry.areas[kind]; }
    bool IsStillIn(const Body& body) const {
        return XBoxRegistry::IsStillIn(_registry.heroes, body.fighter, body.ticket);
    }

    XBoxRegistry& _registry;
    XBodySpace _space = XBodySpace::Real;
    bool _isRunning = false;

    // Working state, kept for its memory.
    std::vector<Body> _bodies;
    XBodyMeetCache _meetCache;
    std::vector<size_t> _movers;
    /// Per body, what the search for pairs looked at.
    std::vector<XBoxSweep::Extent> _extents;
    XBoxSweep _sweep;
    std::vector<std::pair<Ref<XBoxExtraRect>, Ticket>> _triggers;
};

}  // namespace ringside
