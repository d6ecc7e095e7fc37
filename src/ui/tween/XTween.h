#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"

namespace ringside {

// The scripts' names for the integers that the handles and the facade take, which are the engine's own.

enum class XEase {
    Unset,
    RINGSIDE_EASE_CURVES,
    // Despite their names, these two select the blinking curves.
    INTERNAL_Zero,
    INTERNAL_Custom,
};
static_assert(static_cast<int>(XEase::INTERNAL_Custom) == static_cast<int>(Ease::InBlink));

enum class XLoopType { Restart, Yoyo, Incremental };
enum class XUpdateType { Normal, Late, Fixed };

enum class XRotateMode {
    /// To the angles given, the shorter way round.
    Fast,
    /// To the angles given, through as many turns as they say.
    FastBeyond360,
    /// By the angles given, about the world's axes or the object's own.
    WorldAxisAdd,
    LocalAxisAdd,
};

/// The one axis about which a look may turn.
enum class XAxisConstraint { None = 0, X = 2, Y = 4, Z = 8, W = 16 };
enum class XScrambleMode { None, All, Uppercase, Lowercase, Numerals, Custom };
enum class XPathType { Linear, CatmullRom, CubicBezier };

/// The scripts' handle on a tween. Each setting returns the handle, so that settings chain.
class XTween : public Object {
public:
    XTween() = default;
    /// Throws for a missing tween.
    explicit XTween(Ref<Tween> wrapped);

    static void Describe(Class<XTween>& c);

    /// Killed or not. Throws when the handle has none.
    Ref<Tween> Get() const;

    Ref<Tween> tween;
};

class XSequence : public XTween {
public:
    XSequence() : XTween(New<Sequence>()) {}

    static void Describe(Class<XSequence>& c);

    /// Throws when a script has put something else in the sequence's place.
    Ref<Sequence> GetSequence() const;
};

}  // namespace ringside
