#pragma once

#include "engine/core/Class.h"

namespace ringside {

/// A colour that changes over time, in straight lines between its keys. White without keys.
struct Gradient {
    struct Key {
        static void Describe(Class<Key>& c) { c.Field("time", &Key::time).Field("color", &Key::color); }

        float time = 0;
        Color color = Color::White();
    };

    static void Describe(Class<Gradient>& c) { c.Field("keys", &Gradient::keys); }

    Color Evaluate(float time) const {
        if (keys.empty()) return Color::White();
        const auto next = std::ranges::find_if(keys, [&](const Key& key) { return key.time > time; });
        if (next == keys.begin()) return next->color;
        if (next == keys.end()) return keys.back().color;

        const Key& last = next[-1];
        const float t = (time - last.time) / (next->time - last.time);
        return Color::FromVector(glm::mix(last.color.ToVector(), next->color.ToVector(), t));
    }

    /// Earliest first.
    std::vector<Key> keys;
};

}  // namespace ringside
