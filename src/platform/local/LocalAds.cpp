/*
 * Plays the part of a rewarded-video service. A loaded unit waits in `_loaded`, moves to
 * `_showing` while its ad runs, and is gone afterwards. `Play` awaits `CountDown` and turns its
 * answer into the closing events. `Raise` hands events to the listeners, and `RaiseLater` puts a
 * frame between a request and its answer, so that callers don't hear back from inside their own
 * call.
 */
#include "platform/local/LocalAds.h"

#include "engine/core/Settings.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "platform/local/StandInPanel.h"

namespace ringside {

// Listeners are held weakly; those that have died are dropped here, which keeps the list from
// growing with them.
void LocalAds::Subscribe(std::weak_ptr<AdListener> listener) {
    std::erase_if(_listeners, [](const auto& known) { return known.expired(); });
    _listeners.push_back(std::move(listener));
}

void LocalAds::Init(const std::string& /*appId*/) {
    _isInitialised = true;
    RaiseLater(AdEvent::InitSucceeded);
}

void LocalAds::Show(const std::string& adUnit, const std::string& /*sceneId*/) {
    if (_showing == adUnit) return;
    // The order of the tests matters: while another unit's ad is on screen, `erase` is not reached
    // and this unit stays loaded. Otherwise the unit is used up, so the next ad needs a new
    // `Load`.
    if (!_showing && _loaded.erase(adUnit) > 0) {
        Play(adUnit);
    } else {
        RaiseLater(AdEvent::ShowFailed);
    }
}

Task<> LocalAds::FinishLoading(std::string adUnit) {
    co_await NextFrame();
    // Looked up after the wait, so a `Load` that comes just before `Init` in the same frame still
    // succeeds.
    if (_isInitialised) _loaded.insert(std::move(adUnit));
    Raise(_isInitialised ? AdEvent::Loaded : AdEvent::LoadFailed);
}

Task<> LocalAds::Play(std::string adUnit) {
    _showing = std::move(adUnit);
    // A reward precedes the close. An error on the way, such as a missing template, ends in
    // `ShowFailed` alone.
    std::vector<AdEvent> ending = {AdEvent::Closed};
    try {
        if (co_await CountDown()) ending = {AdEvent::Reward, AdEvent::Closed};
    } catch (const Error& error) {
        Log::Error("{}", error.what());
        ending = {AdEvent::ShowFailed};
    }
    // Cleared before the events go out, so that a listener on the main thread may show another
    // loaded unit from within its handler.
    _showing.reset();
    for (const AdEvent event : ending) Raise(event);
}

Task<bool> LocalAds::CountDown() {
    const float seconds = Settings::Get("standIns.adSeconds", 5.f);
    StandInPanel panel("RewardedAd");
    panel.KeepAcrossScenes();
    RaiseLater(AdEvent::Impression);

    const double end = Clock::RealTime() + seconds;
    const Task<std::string> closing = panel.Ask({"Panel/Close"});
    bool isOver = false;
    // Ends on a click or when the panel is destroyed. `isOver` then holds the state of the last
    // pass, so closing early gives false. With 5 seconds in all and 2 left, the ring is filled to
    // 0.6 and the label reads 2.
    while (panel.IsShown() && !closing.IsDone()) {
        const auto left = static_cast<float>(end - Clock::RealTime() - timeTolerance);
        isOver = left <= 0;
        panel.Get<UiImage>("Panel/Dial/Ring").SetFillAmount(isOver ? 1 : 1 - left / seconds);
        panel.Get<UiText>("Panel/Dial/Seconds").SetText(isOver ? "" : fmt::format("{:.0f}", std::ceil(left)));
        panel.Get<UiImage>("Panel/Dial/Check").SetEnabled(isOver);
        panel.Get<UiText>("Panel/Waiting").SetEnabled(!isOver);
        panel.Get<UiText>("Panel/Earned").SetEnabled(isOver);
        co_await NextFrame();
    }
    co_return isOver;
}

void LocalAds::Raise(AdEvent event) {
    // Goes through a copy, because a handler that runs right here may subscribe another listener
    // and change the list.
    for (const std::weak_ptr<AdListener>& subscribed : std::vector(_listeners)) {
        const std::shared_ptr<AdListener> listener = subscribed.lock();
        if (!listener) continue;
        if (listener->NeedsMainThread()) {
            Guarded([&] { listener->OnAdEvent(event); });
        } else {
            // The posted work shares ownership of the listener, which therefore lives until the
            // event has been delivered.
            _eventThread.Post(
                [listener, event, ticket = Service<Background>().BeginWork()] { listener->OnAdEvent(event); });
        }
    }
}

Task<> LocalAds::RaiseLater(AdEvent event) {
    co_await NextFrame();
    Raise(event);
}

}  // namespace ringside
