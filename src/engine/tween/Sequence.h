#pragma once

#include "engine/tween/Tween.h"

namespace ringside {

/// Tweens, pauses and callbacks on one timeline, which is laid out before the sequence starts.
///
/// It takes only a tween that has not started and is in no other sequence. That tween's delay becomes a pause before
/// it, and endless loops become one. The sequence ends when all of its tweens have lost their targets.
class Sequence : public Tween {
public:
    Sequence() : Tween(nullptr, 0, Ease::Linear) {}

    static void Describe(Class<Sequence>& c) { c.Base<Tween>(); }

    void Append(Tween& tween) { Insert(GetDuration(false), tween); }
    /// Alongside what was added last.
    void Join(Tween& tween) { Insert(_lastStart, tween); }
    void Prepend(Tween& tween);
    void Insert(float at, Tween& tween);
    void AppendCallback(Action callback) { InsertCallback(GetDuration(false), std::move(callback)); }
    void InsertCallback(float at, Action callback);
    void AppendInterval(float seconds);
    void PrependInterval(float seconds);

private:
    struct Entry {
        float start = 0;
        float end = 0;
        Ref<Tween> tween;
        Action callback;
        /// Of two entries at one time, the first added comes first.
        size_t order = 0;
    };

    /// A time before the first entry.
    static constexpr float beforeAll = -1;

    bool Prepare() override;
    bool Show(Moment from, Moment to, Motion motion) override;
    bool HasLostTargets() const override;
    void TearDown() override;

    /// These two warn when they say no, naming the reason.
    bool IsOpen() const;
    bool Accepts(const Tween& tween) const;
    void Add(Entry entry);
    /// Takes every entry from `_time` to `time`. False when a callback has killed or moved the sequence.
    bool Sweep(float time, Motion motion);

    std::vector<Entry> _entries;
    float _lastStart = 0;
    float _time = beforeAll;
};

}  // namespace ringside
