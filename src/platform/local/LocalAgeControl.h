#pragma once

#include "engine/core/Task.h"
#include "platform/services/AgeControlService.h"

namespace ringside {

/// Takes the player's age from the setting "standIns.age", and refuses those below the game's rating.
class LocalAgeControl final : public AgeControlService {
public:
    static constexpr int minimumAge = 12;
    static constexpr int tooYoung = 403;

    void Init(const Config& config, Delegate<void(int, std::string)> onResult) override;
    void Start(const std::string& userIdentifier, bool useStoreSignIn) override;
    // Playing time is not counted.
    void EnterGame() override {}
    void LeaveGame() override {}
    void Exit() override;
    int GetAgeRange() const override;

private:
    Task<> Check();

    Delegate<void(int, std::string)> _onResult;
    Task<> _checking;
    std::optional<int> _age;
};

}  // namespace ringside
