#pragma once

#include "engine/tween/Tween.h"
#include "engine/tween/TweenProperty.h"

namespace ringside {

/// A tween that reads a property once and then writes it.
class PropertyTween : public Tween {
public:
    static void Describe(Class<PropertyTween>& c) { c.Base<Tween>().Holds(&PropertyTween::_property); }

protected:
    PropertyTween(TweenProperty property, float duration, Ease defaultEase = Ease::OutQuad)
        : Tween(property.target, duration, defaultEase), _property(std::move(property)) {}

    /// Sets `_start` to the property's present value.
    bool ReadStart();

    TweenProperty _property;
    Vector4 _start;
};

/// Takes a property from the value it has to another.
class ValueTween : public PropertyTween {
public:
    ValueTween(TweenProperty property, const Vector4& end, float duration)
        : PropertyTween(std::move(property), duration), _end(end) {}

    /// For Euler angles: each goes the shorter way round, unless the tween is relative.
    void TakeShorterWay() { _takesShorterWay = true; }
    /// The end value stands for another, which `resolve` works out as the tween starts.
    void ResolveEndWith(Delegate<Vector4(Vector4)> resolve) { _resolveEnd = std::move(resolve); }

    void Reverse(bool relative) override;
    void ChangeValues(const Value& start, const Value& end, float duration, bool fromPresent) override;

private:
    bool Prepare() override;
    bool Show(Moment from, Moment to, Motion motion) override;
    std::optional<float> GetDistance() const override { return glm::length(_end - _start); }

    Vector4 Convert(const Value& value) const;
    /// Makes the end absolute, and chooses the way.
    void SettleEnd(bool relative);

    Vector4 _end;
    Delegate<Vector4(Vector4)> _resolveEnd;
    bool _takesShorterWay = false;
    bool _hasStart = false;
    bool _isReversed = false;
};

/// Takes a position to another in hops of the same height.
class JumpTween : public PropertyTween {
public:
    JumpTween(TweenProperty property, const Vector4& end, float height, int hops, float duration)
        : PropertyTween(std::move(property), duration, Ease::Linear),
          _end(end),
          _height(height),
          _hops(std::max(hops, 1)) {}

private:
    bool Prepare() override;
    bool Show(Moment from, Moment to, Motion motion) override;

    Vector4 _end;
    float _height;
    int _hops;
};

}  // namespace ringside
