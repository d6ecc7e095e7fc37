/*
 * Simulates an age check. `Start` begins a check unless one is running; a frame later it stores
 * the configured age and reports through the callback from `Init`, which must therefore come
 * first.
 */
#include "platform/local/LocalAgeControl.h"

#include "engine/core/Settings.h"

namespace ringside {
namespace {

constexpr int adultAge = 18;

}  // namespace

void LocalAgeControl::Init(const Config& /*config*/, Delegate<void(int, std::string)> onResult) {
    // Stops a check in progress, which would otherwise answer to the new callback.
    Exit();
    _onResult = std::move(onResult);
}

void LocalAgeControl::Start(const std::string& /*userIdentifier*/, bool /*useStoreSignIn*/) {
    if (_checking.IsDone()) _checking = Check();
}

void LocalAgeControl::Exit() {
    std::exchange(_checking, {}).Stop();
    _age.reset();
}

// Rounds down to a band: 17 gives 16, and 12 gives 8. An empty `_age` compares below any number,
// so it falls through to -1.
int LocalAgeControl::GetAgeRange() const {
    for (const int band : {adultAge, 16, 8, 0}) {
        if (_age >= band) return band;
    }
    return -1;
}

Task<> LocalAgeControl::Check() {
    co_await NextFrame();
    // Whoever hears the result may ask again at once.
    _checking = {};
    // Stored before the callback runs, so that `GetAgeRange` already answers inside it.
    _age = Settings::Get("standIns.age", adultAge);
    if (_age >= minimumAge) {
        _onResult(mayEnter, "");
    } else {
        _onResult(tooYoung, fmt::format("This game is for players of {} and over.", minimumAge));
    }
}

}  // namespace ringside
