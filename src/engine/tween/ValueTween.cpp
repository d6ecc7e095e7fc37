/*
 * Works out a tween's present value from a start, an end and the progress of the timeline, and
 * writes it through the property. `Prepare` settles both ends once, and `Show` then blends between
 * them. Reversing a tween or changing its values alters those ends and starts the timeline over.
 */
#include "engine/tween/ValueTween.h"

namespace ringside {

bool PropertyTween::ReadStart() {
    const std::optional<Vector4> value = _property.get();
    _start = value.value_or(Vector4());
    return value.has_value();
}

void ValueTween::Reverse(bool relative) {
    if (!IsFree() || IsInitialized()) return;
    _isReversed = true;
    SetRelative(relative);
    Initialize();
    StartOver();
}

void ValueTween::ChangeValues(const Value& start, const Value& end, float duration, bool fromPresent) {
    if (!IsFree()) return;
    if (end != Value()) _end = Convert(end);
    if (start != Value()) {
        _start = Convert(start);
        _hasStart = true;
    }
    if (duration > 0) SetDuration(duration);
    if (!IsInitialized()) return;

    bool hasStart = !fromPresent;
    if (fromPresent) Guarded([&] { hasStart = ReadStart(); });
    if (!hasStart) return Kill(false);
    // An end given after the start was read is absolute, even when the tween is relative.
    if (end != Value()) SettleEnd(false);
    StartOver();
}

bool ValueTween::Prepare() {
    if (!_hasStart && !ReadStart()) return false;
    SettleEnd(IsRelative());
    // Swapped last, since a relative end counts from the real start: a start of 10 and an end of 5
    // run from 15 to 10.
    if (_isReversed) std::swap(_start, _end);
    return true;
}

bool ValueTween::Show(Moment, Moment to, Motion) {
    // In this form both ends are met exactly.
    const float progress = ProgressAt(to);
    return _property.set(_start * (1 - progress) + _end * progress);
}

Vector4 ValueTween::Convert(const Value& value) const {
    const int count = _property.componentCount;
    if (const auto* number = std::get_if<double>(&value); number && count < 4) {
        // One number fills the components in use: for a property with two, 3 becomes (3, 3, 0, 0).
        return static_cast<float>(*number) * Vector4(1, count > 1, count > 2, 0);
    }
    if (const auto* vector = std::get_if<Vector2>(&value); vector && (count == 2 || count == 3)) {
        return ToComponents(*vector);
    }
    if (const auto* vector = std::get_if<Vector3>(&value); vector && (count == 2 || count == 3)) {
        return ToComponents(*vector) * Vector4(1, 1, count > 2, 0);
    }
    if (const auto* color = std::get_if<Color>(&value); color && count == 4) return ToComponents(*color);
    throw Error("the value is not of the kind that the tween changes");
}

void ValueTween::SettleEnd(bool relative) {
    if (_resolveEnd) {
        _end = _resolveEnd(_end);
    } else if (relative) {
        _end += _start;
        return;
    }
    // Leaves a difference above -180 and up to 180 degrees. From 10 to 350 it is 340, so one turn
    // comes off and the end becomes -10.
    if (_takesShorterWay) _end -= 360.f * glm::ceil((_end - _start) / 360.f - 0.5f);
}

bool JumpTween::Prepare() {
    if (!ReadStart()) return false;
    if (IsRelative()) _end += _start;
    return true;
}

bool JumpTween::Show(Moment, Moment to, Motion) {
    const float progress = ProgressAt(to);
    // A hop is a parabola that peaks at `_height` halfway, where 4 * 0.5 * 0.5 is 1. At progress 1
    // the fraction is 0 again, so the tween lands on its end.
    const float hop = glm::fract(progress * static_cast<float>(_hops));
    return _property.set(glm::mix(_start, _end, progress) + Vector4(0, 4 * _height * hop * (1 - hop), 0, 0));
}

}  // namespace ringside
