/*
 * Checks a clip's keys as it loads, and turns them into values that can be sampled at a time.
 * OnLoaded puts the tracks of `motion` before the clip's own, has each track Prepare itself and
 * stretches `length` over the last key and event. Prepare leaves behind the field and the packed
 * keys that Sample reads without a check, so it must have succeeded first.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/animation/AnimationCurve.h"
#include "engine/core/InsertionSort.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace ringside {
namespace {

/// How many numbers make one value of `type`; 0 when it cannot be animated.
int WidthOf(const Type& type) {
    using enum Type::Kind;
    switch (type.kind) {
        case Bool:
        case Integer:
        case Float: return 1;
        case Vector2: return 2;
        case Vector3: return 3;
        case Vector4:
        case Quaternion:
        case Color: return 4;
        default: return 0;
    }
}

bool AllFinite(const std::vector<float>& numbers) {
    return std::ranges::all_of(numbers, [](float number) { return std::isfinite(number); });
}

/// At an even pace, and the short way round.
Vector4 Slerp(const Vector4& from, const Vector4& to, float t) {
    // The quaternion's constructor takes w first, while the keys hold it last, so the order is
    // turned round on the way in and out.
    const Quaternion turned = glm::slerp(Quaternion(from.w, from.x, from.y, from.z), {to.w, to.x, to.y, to.z}, t);
    return {turned.x, turned.y, turned.z, turned.w};
}

}  // namespace

void AnimationClip::Track::Describe(Class<Track>& c) {
    c.Field("path", &Track::path)
        .Field("component", &Track::component)
        .Field("field", &Track::field)
        .Field("interpolation", &Track::interpolation)
        .Field("times", &Track::times)
        .Field("values", &Track::values);
}

void AnimationClip::Track::Prepare() {
    _class = ClassInfo::Find(component);
    if (!_class || !_class->IsA(ClassOf<Component>())) {
        throw Error("component: there is no component class \"{}\"", component);
    }
    _field = _class->FindField(field);
    // A static field, or one with neither `locate` nor `setter`, gets width 0 and so the same
    // error as an unknown name.
    const bool isWritable = _field && !_field->isStatic && (_field->locate || _field->setter);
    const size_t width = isWritable ? WidthOf(*_field->type) : 0;
    if (width == 0) throw Error("field: {} has no field \"{}\" that can be animated", component, field);

    // A cubic key takes three values: two cubic keys of a Vector3 make a count of 6, and need 18
    // numbers.
    const size_t count = times.size() * (interpolation == Interpolation::Cubic ? 3 : 1);
    // Refusing an empty track here lets Sample read key 0, and OnLoaded the last time, without
    // asking.
    if (count == 0 || values.size() != count * width) {
        throw Error("values: the track of \"{}\" has {} values for {} times", field, values.size(), times.size());
    }
    // Finiteness comes first because NaN defeats the comparison of the sort check. Equal times
    // pass, and make a jump.
    if (!AllFinite(times) || !std::ranges::is_sorted(times)) {
        throw Error("times: the keys of \"{}\" must be finite and in order of time", field);
    }
    if (!AllFinite(values)) throw Error("values: the keys of \"{}\" must be finite", field);

    _keys.assign(count, {});
    // With a width of 3, number 7 goes to element 2, component 1. Components beyond the width stay
    // 0.
    for (size_t i = 0; i < values.size(); ++i) _keys[i / width][static_cast<int>(i % width)] = values[i];
}

Vector4 AnimationClip::Track::Sample(float time) const {
    const bool isCubic = interpolation == Interpolation::Cubic;
    const auto valueAt = [&](size_t key) { return _keys[isCubic ? 3 * key + 1 : key]; };

    // The first key later than `time`. Among keys of equal time the last one counts, and the span
    // below is always above 0.
    const size_t next = std::ranges::upper_bound(times, time) - times.begin();
    if (next == 0) return valueAt(0);
    const size_t last = next - 1;
    if (next == times.size() || interpolation == Interpolation::Step) return valueAt(last);

    const float span = times[next] - times[last];
    const float t = (time - times[last]) / span;
    // Stored slopes are per second and Hermite wants them per span: a slope of 4 over half a
    // second becomes 2. The segment uses the outgoing slope of its first key and the incoming
    // slope of its second.
    if (isCubic) return Hermite(valueAt(last), _keys[3 * last + 2] * span, valueAt(next), _keys[3 * next] * span, t);
    if (_field->type->kind == Type::Kind::Quaternion) return Slerp(valueAt(last), valueAt(next), t);
    return glm::mix(valueAt(last), valueAt(next), t);
}

void AnimationClip::Describe(Class<AnimationClip>& c) {
    c.Base<Asset>()
        .Field("motion", &AnimationClip::motion, Access::SavedOnly)
        .Field("tracks", &AnimationClip::tracks, Access::SavedOnly)
        .Field("events", &AnimationClip::events, Access::SavedOnly)
        .Field("length", &AnimationClip::length, Access::SavedReadOnly)
        .Field("loop", &AnimationClip::loop, Access::SavedReadOnly);
}

void AnimationClip::OnLoaded() {
    // Emptying `motion` keeps a second call from inserting the tracks again. The base's events and
    // `loop` are not taken over.
    if (const Ref<AnimationClip> base = std::exchange(motion, nullptr)) {
        tracks.insert(tracks.begin(), base->tracks.begin(), base->tracks.end());
    }
    // A NaN length survives this and every later max, and is caught by the check for finiteness at
    // the end.
    length = std::max(length, 0.f);
    for (size_t i = 0; i < tracks.size(); ++i) {
        Track& track = tracks[i];
        // The fault names its place in the file, as the reader's own faults do.
        try {
            track.Prepare();
        } catch (const std::exception& error) {
            throw Error("tracks[{}].{}", i, error.what());
        }
        length = std::max(length, track.times.back());
    }
    for (const Ref<AnimationEvent>& event : events) {
        // Written as a negation so that NaN is refused too. An infinite time passes here but makes
        // the length infinite, which is refused below.
        if (!event || !(event->time >= 0)) throw Error("every event needs a time of 0 or more");
        length = std::max(length, event->time);
    }
    if (!std::isfinite(length)) throw Error("a clip's length must be finite");
    // Playhead walks the events by index and counts those before a time, so both need this order.
    InsertionSort(events, [](const Ref<AnimationEvent>& event) { return event->time; });
}

std::optional<std::string> AnimationClip::FindAbsentPath(Transform& root) const {
    const auto absent = std::ranges::find_if(tracks, [&](const Track& track) { return !root.Find(track.path); });
    return absent == tracks.end() ? std::nullopt : std::optional(absent->path);
}

}  // namespace ringside
