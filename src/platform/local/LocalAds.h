#pragma once

#include <set>

#include "engine/core/Background.h"
#include "platform/services/AdService.h"

namespace ringside {

/// Its ad is a full-screen countdown of "standIns.adSeconds", which rewards the player who closes it only afterwards.
/// A unit is ready from a frame after `Load` until its ad is closed. Events come from a thread of this service's own.
class LocalAds final : public AdService {
public:
    void Subscribe(std::weak_ptr<AdListener> listener) override;
    void Init(const std::string& appId) override;
    void Load(const std::string& adUnit) override { FinishLoading(adUnit); }
    bool IsReady(const std::string& adUnit) const override { return _showing == adUnit || _loaded.contains(adUnit); }
    /// Does nothing while that unit's ad is on screen.
    void Show(const std::string& adUnit, const std::string& sceneId) override;

private:
    Task<> FinishLoading(std::string adUnit);
    Task<> Play(std::string adUnit);
    /// Whether the ad was watched to its end.
    Task<bool> CountDown();

    /// Only from a routine, which is after the frame's delivery of results: a headless run then always sees the effect
    /// in the next frame.
    void Raise(AdEvent event);
    Task<> RaiseLater(AdEvent event);

    std::vector<std::weak_ptr<AdListener>> _listeners;
    bool _isInitialised = false;
    std::set<std::string> _loaded;
    std::optional<std::string> _showing;
    Background _eventThread;
};

}  // namespace ringside
