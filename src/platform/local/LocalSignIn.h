#pragma once

#include "platform/services/SignInService.h"

namespace ringside {

/// Asks the player to confirm or cancel, and keeps the login in a local file that only its owner can read. The player's
/// name is the setting "standIns.playerName".
class LocalSignIn final : public SignInService {
public:
    void Init(const std::string& clientId) override { _clientId = clientId; }
    /// Requests that overlap share one panel and its answer.
    Task<std::string> SignIn() override;
    Task<std::optional<Profile>> FetchProfile() override;
    void SignOut() override;

    Task<std::string> GetStoredToken() override;
    Task<std::optional<Profile>> GetStoredProfile() override;

private:
    Task<std::string> AskPlayer();

    std::string _clientId;
    Task<std::string> _asking;
};

}  // namespace ringside
