#pragma once

#include "engine/core/Delegate.h"

namespace ringside {

/// The store's protection of minors. Main thread only.
class AgeControlService {
public:
    /// The one result that lets the player in.
    static constexpr int mayEnter = 500;

    struct Config {
        std::string gameId;
        bool showSwitchAccount = false;
    };

    virtual ~AgeControlService() = default;

    virtual void Init(const Config& config, Delegate<void(int code, std::string message)> onResult) = 0;
    /// The result comes later.
    virtual void Start(const std::string& userIdentifier, bool useStoreSignIn) = 0;
    virtual void EnterGame() = 0;
    virtual void LeaveGame() = 0;
    virtual void Exit() = 0;
    /// The lower bound of the player's age band; -1 when it is not known.
    virtual int GetAgeRange() const = 0;
};

}  // namespace ringside
