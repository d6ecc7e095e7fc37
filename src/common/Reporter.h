#pragma once

#include "engine/ui/UiText.h"

namespace ringside {

/// The log viewer: the last lines written since it appeared, over everything else.
class Reporter : public Component {
public:
    static constexpr std::string_view templateName = "Reporter";

    static void Describe(Class<Reporter>& c);

    /// Makes one from the built-in template, unless there is one.
    static void Show();

    Ref<UiText> text;

private:
    static constexpr size_t lineCount = 12;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override { _tail.reset(); }

    std::optional<LogTail> _tail;
};

}  // namespace ringside
