#pragma once

#include "engine/core/Task.h"

namespace ringside {

/// A failure that the sign-in service reports in its own terms.
class SignInError : public Error {
public:
    static constexpr int cancelled = 80002;

    SignInError(int code, std::string message)
        : Error("sign-in failed with the code {}: {}", code, message), code(code), message(std::move(message)) {}

    int code;
    std::string message;
};

/// The store's sign-in. Main thread only; failures are thrown.
class SignInService {
public:
    struct Profile {
        static void Describe(Class<Profile>& c) { c.Field("name", &Profile::name).Field("openid", &Profile::openid); }

        std::string name;
        /// Who the player is to this game.
        std::string openid;
    };

    virtual ~SignInService() = default;

    virtual void Init(const std::string& clientId) = 0;
    /// Asks the player, and gives the access token.
    virtual Task<std::string> SignIn() = 0;
    /// From the store; none while nobody is signed in.
    virtual Task<std::optional<Profile>> FetchProfile() = 0;
    virtual void SignOut() = 0;

    // The login that is kept on the device.
    virtual Task<std::string> GetStoredToken() = 0;
    virtual Task<std::optional<Profile>> GetStoredProfile() = 0;
};

}  // namespace ringside
