#pragma once

#include "ui/tween/XTween.h"

namespace ringside {

/// Where the scripts make their tweens. A shortcut takes its target as any value, and gives nil unless that is a live
/// object of a kind that it serves. `Describe` lists them all.
class XStaticSkeltow {
public:
    static void Describe(Class<XStaticSkeltow>& c);

    static Ref<XTween> DOFillAmount(const Value& obj, float to, float duration);
};

}  // namespace ringside
