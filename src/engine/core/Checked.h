#pragma once

#include <fmt/core.h>

#include <string>
#include <string_view>

namespace ringside {

/// The code's own rules, checked where they apply in a build configured with RINGSIDE_CHECKED=ON.
///
/// A rule that only a comment would otherwise keep ("at most one ruler", "reaches no script") is written as a
/// `RINGSIDE_CHECK` beside the code that relies on it. In other builds the condition is compiled but never evaluated,
/// so a check costs nothing there and cannot rot.
namespace Checked {

#ifdef RINGSIDE_CHECKED
inline constexpr bool kEnabled = true;
#else
inline constexpr bool kEnabled = false;
#endif

/// Reports a broken rule. Unless a `CheckCapture` lives, the rule goes to standard error and the program aborts.
[[gnu::cold]] void Fail(std::string_view rule, std::string_view detail);

}  // namespace Checked

/// While one of these lives, broken rules are counted instead of ending the program, so that a test can break a rule
/// on purpose and see it caught. They nest; the innermost counts.
class CheckCapture {
public:
    CheckCapture();
    CheckCapture(const CheckCapture&) = delete;
    CheckCapture& operator=(const CheckCapture&) = delete;
    ~CheckCapture();

    /// How many rules broke since this capture began.
    int Failures() const { return _failures; }
    /// The rule and detail of the last one, or "".
    const std::string& Last() const { return _last; }

private:
    friend void Checked::Fail(std::string_view, std::string_view);
    CheckCapture* _outer;
    int _failures = 0;
    std::string _last;
};

}  // namespace ringside

/// Checks a rule of the code in a checked build: `RINGSIDE_CHECK(count <= 32, "{} frame steps", count)`.
#define RINGSIDE_CHECK(condition, ...)                                             \
    do {                                                                           \
        if constexpr (::ringside::Checked::kEnabled) {                             \
            if (!(condition)) [[unlikely]]                                         \
                ::ringside::Checked::Fail(#condition, ::fmt::format(__VA_ARGS__)); \
        }                                                                          \
    } while (false)
