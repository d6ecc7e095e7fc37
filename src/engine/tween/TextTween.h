#pragma once

#include "engine/tween/Tween.h"

namespace ringside {

/// Types one text over another, a character at a time.
class TextTween : public Tween {
public:
    struct Options {
        /// A tag appears whole and takes no time.
        bool richText = false;
        /// When not empty, what is still to come shows as characters drawn from these.
        std::string scramble;
    };

    TextTween(Object& target, Delegate<std::string()> get, Delegate<void(std::string)> set, std::string end,
              float duration, Options options);

    void Reverse(bool relative) override;
    void ChangeValues(const Value& start, const Value& end, float duration, bool fromPresent) override;

private:
    bool Prepare() override;
    bool Show(Moment from, Moment to, Motion motion) override;
    std::optional<float> GetDistance() const override { return static_cast<float>(Letters(_end).size()); }

    /// The length of the tag at the start of `text`; 0 for none.
    size_t TagLength(std::u32string_view text) const;
    std::u32string Letters(std::u32string_view text) const;

    Delegate<std::string()> _get;
    Delegate<void(std::string)> _set;
    std::optional<std::u32string> _start;
    std::u32string _end;
    std::u32string _scramble;
    bool _richText;
    bool _isReversed = false;
};

}  // namespace ringside
