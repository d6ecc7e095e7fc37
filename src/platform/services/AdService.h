#pragma once

#include <memory>
#include <string>

namespace ringside {

enum class AdEvent {
    InitSucceeded,
    InitFailed,
    Loaded,
    LoadFailed,
    Impression,
    ShowFailed,
    Clicked,
    Closed,
    Reward,
    OneLayerLoadFailed,
};

class AdListener {
public:
    virtual ~AdListener() = default;

    /// Events come in order, on a thread of the service's choosing unless `NeedsMainThread`.
    virtual void OnAdEvent(AdEvent event) = 0;
    virtual bool NeedsMainThread() const = 0;
};

/// The mediation of rewarded videos. Called on the main thread.
class AdService {
public:
    virtual ~AdService() = default;

    /// For as long as the listener lives.
    virtual void Subscribe(std::weak_ptr<AdListener> listener) = 0;
    virtual void Init(const std::string& appId) = 0;
    virtual void Load(const std::string& adUnit) = 0;
    virtual bool IsReady(const std::string& adUnit) const = 0;
    virtual void Show(const std::string& adUnit, const std::string& sceneId) = 0;
};

}  // namespace ringside
