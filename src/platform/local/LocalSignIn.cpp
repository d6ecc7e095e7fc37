/*
 * Signs the player in through a panel and keeps the result in a local JSON file. `SignIn` shares
 * one `AskPlayer` among overlapping requests, and that writes the file once the player confirms.
 * The stored token and profile are read from the file at each request, with no copy in memory, so
 * `SignOut` only has to remove it.
 */
#include "platform/local/LocalSignIn.h"

#include "engine/core/Application.h"
#include "engine/core/Digest.h"
#include "engine/core/Files.h"
#include "engine/core/Settings.h"
#include "engine/ui/UiText.h"
#include "platform/local/StandInPanel.h"

namespace ringside {
namespace {

// Written as hexadecimal, 24 bytes give a token of 48 characters.
constexpr size_t tokenBytes = 24;

struct Login {
    static void Describe(Class<Login>& c) { c.Field("token", &Login::token).Field("profile", &Login::profile); }

    std::string token;
    SignInService::Profile profile;
};

std::string LoginFile() {
    return Application::LocalFile("sign-in.json");
}

/// A damaged file throws.
std::optional<Login> ReadLogin() {
    const std::string path = LoginFile();
    const auto login = Files::Exists(path) ? FromJson<Login>(Files::Read(path), path) : std::nullopt;
    // A login without an `openid` counts as none, just like a missing file.
    return login && !login->profile.openid.empty() ? login : std::nullopt;
}

}  // namespace

Task<std::string> LocalSignIn::SignIn() {
    if (_asking.IsDone()) _asking = AskPlayer();
    return _asking;
}

Task<std::optional<SignInService::Profile>> LocalSignIn::FetchProfile() {
    co_await NextFrame();
    co_return co_await GetStoredProfile();
}

void LocalSignIn::SignOut() {
    Files::Remove(LoginFile());
}

// Having no login is an error here, whereas `GetStoredProfile` answers with an empty optional.
Task<std::string> LocalSignIn::GetStoredToken() {
    const std::optional<Login> login = ReadLogin();
    if (!login) throw Error("no login is stored");
    co_return login->token;
}

Task<std::optional<SignInService::Profile>> LocalSignIn::GetStoredProfile() {
    const std::optional<Login> login = ReadLogin();
    co_return login ? std::optional(login->profile) : std::nullopt;
}

Task<std::string> LocalSignIn::AskPlayer() {
    const auto name = Settings::Get<std::string>("standIns.playerName", "Player");
    const StandInPanel panel("SignIn");
    panel.Get<UiText>("Panel/Account/Name").SetText(name);

    const std::vector<std::string> buttons = {"Panel/Confirm", "Panel/Cancel"};
    // A panel that is destroyed before a click gives an empty path, which differs from the confirm
    // button and so counts as a cancel too.
    if (co_await panel.Ask(buttons) != buttons[0]) throw SignInError(SignInError::cancelled, "the player cancelled");

    // The token is random and new at each sign-in. The digest depends only on the client id and
    // the name, so the same player keeps the same identity after signing out and in again.
    const Login login = {Digest::ToHex(Digest::RandomBytes(tokenBytes)), {name, Digest::Md5(_clientId + '/' + name)}};
    Files::Replace(LoginFile(), ToJson(login), File::Mode::WritePrivate);
    co_return login.token;
}

}  // namespace ringside
