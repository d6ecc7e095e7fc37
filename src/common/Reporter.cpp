/*
 * Shows recent log lines in a text control. Show instantiates the template, Awake records the
 * instance and starts collecting lines, and LateUpdate rebuilds the whole text each frame.
 */
#include "common/Reporter.h"

#include "engine/assets/Assets.h"
#include "engine/scene/Instantiate.h"

namespace ringside {
namespace {

/// More would not fit across the screen.
constexpr size_t maxLineBytes = 400;

struct Shared {
    Ref<Reporter> instance;
};

std::string_view ColorOf(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "#ffc247";
        case LogLevel::Error: return "#ff6b5e";
        default: return "#f2f0e8";
    }
}

}  // namespace

void Reporter::Describe(Class<Reporter>& c) {
    c.Base<Component>().Field("text", &Reporter::text);
}

void Reporter::Show() {
    // Awake fills this in, so a reporter that was not made by Show also counts.
    if (Service<Shared>().instance) return;
    if (const auto original = Assets::Load<SceneObject>(templateName)) Instantiate(original);
}

void Reporter::Awake() {
    Service<Shared>().instance = this;
    _tail.emplace(lineCount);
}

void Reporter::LateUpdate() {
    if (!text || !_tail) return;
    std::string shown;
    for (const auto& [level, message] : _tail->GetLines()) {
        // Without a line break, find returns the largest size, so the minimum falls back to the
        // byte limit.
        const std::string firstLine = message.substr(0, std::min(message.find('\n'), maxLineBytes));
        shown += fmt::format("{}<color={}>{}</color>", shown.empty() ? "" : "\n", ColorOf(level), firstLine);
    }
    text->SetText(std::move(shown));
}

}  // namespace ringside
