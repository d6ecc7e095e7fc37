/*
 * Takes a player through signing in, signing out, age control and analytics, from the Lua proxy to
 * the files they leave. SignIn asks for a login, gives the panel a frame, clicks a button and
 * returns everything that note heard, with results parted by '|'. The login is kept in
 * sign-in.json and outlives a new Start, so each step depends on what the ones before it stored.
 */
#include <filesystem>

#include "support/PlatformTest.h"

namespace ringside {
namespace {

using testing::MatchesRegex;

class SignInTest : public PlatformTest {
protected:
    std::string SignIn(std::string_view button = "SignIn/Panel/Confirm") {
        RunLua("proxy:login('', note)");
        Step();
        finger.Click(button);
        return Heard();
    }
};

TEST_F(SignInTest, AsksUntilThePlayerConfirmsAndAgainOnlyAfterSigningOut) {
    Start();
    EXPECT_THAT(SignIn("SignIn/Panel/Cancel"), MatchesRegex("1 .*80002.*"));
    EXPECT_TRUE(Logged("登录取消"));
    EXPECT_THAT(UnexpectedErrors(), testing::HasSubstr("the player cancelled"));
    const std::string success = SignIn();
    EXPECT_THAT(success, MatchesRegex(R"(0 \{"code":0,"msg":"[0-9a-f]{32}"\})"));
    EXPECT_FALSE(SceneObject::Find("SignIn"));
    using std::filesystem::perms;
    // The file holds the login, so nobody but its owner may read it.
    EXPECT_EQ(std::filesystem::status(Application::LocalFile("sign-in.json")).permissions(),
              perms::owner_read | perms::owner_write);

    Start();
    // After the restart the stored login answers both requests with the same message as before,
    // and no panel opens.
    RunLua("proxy:login('', note) store = SceneObject.Find('Host'):GetComponent(TapSDK) store:OnOpenId(note)");
    EXPECT_EQ(Heard(), success + '|' + success);
    EXPECT_FALSE(SceneObject::Find("SignIn"));

    RunLua("proxy:loginOut('', note) store:OnOpenId(note)");
    EXPECT_EQ(Heard(), R"(0 {"code":0,"msg":"LoginOut"}|1 {"code":1,"msg":"profile null "})");
    // Signing out forgets the login but not who the player is: signing in again gives the same id.
    EXPECT_EQ(SignIn(), success);
}

TEST_F(SignInTest, ADamagedLoginAsksAgainAndOverlappingRequestsShareTheAnswer) {
    Start();
    // A file cut short, a null, an object without a token and a value of the wrong type are all
    // taken as not signed in.
    for (const std::string_view stored : {"{\"token\": ", "null", "{}", "[1]"}) {
        Files::Write(Application::LocalFile("sign-in.json"), stored);
        RunLua("proxy:login('', note)");
        // SignIn makes a second request while the first still waits. One click on one panel
        // answers both, hence two results with the code 0.
        EXPECT_THAT(SignIn(), MatchesRegex(R"(0 [^|]*\|0 [^|]*)")) << stored;
        EXPECT_FALSE(SceneObject::Find("SignIn"));
    }

    // Destroying the panel counts as cancelling, for both waiting requests, and each logs its own
    // error.
    RunLua("proxy:loginOut('', nil) proxy:login('', note) proxy:login('', note) Destroy(SceneObject.Find('SignIn'))");
    EXPECT_THAT(Heard(), MatchesRegex(R"(1 .*80002.*\|1 .*80002.*)"));
    const std::string failure = "sign-in failed with the code 80002: the player cancelled\n";
    EXPECT_EQ(UnexpectedErrors(), failure + failure);
}

TEST_F(SignInTest, AgeControlLetsInByAge) {
    Start();
    RunLua("proxy:StartUp('', note)");
    EXPECT_EQ(Heard(), "");
    EXPECT_TRUE(Logged("nobody is signed in"));
    SignIn();

    // The age reported is the lower end of a range: 17 gives 16 and 12 gives 8. A player of 11 is
    // refused, and the age stays at -2, as it was before StartUp.
    const std::tuple<int, std::string, double> cases[] = {
        {30, "0 ", 18}, {17, "0 ", 16}, {12, "0 ", 8}, {11, "403 This game is for players of 12 and over.", -2}};
    for (const auto& [age, answer, range] : cases) {
        Start(fmt::format(R"({{"standIns": {{"age": {}}}}})", age));
        // The second request comes before the first is answered. The first one's callback is Lua's
        // error, so calling it would fail loudly; only note is to be answered.
        RunLua("assert(proxy:getCurrentPlayerAge() == -2) proxy:StartUp('', error) proxy:StartUp('', note)");
        EXPECT_EQ(Heard(), answer);
        EXPECT_EQ(RunLua("return proxy:getCurrentPlayerAge()"), Value(range));
    }

    Start();
    // A callback may itself start the check again, which takes several frames more.
    RunLua("proxy:StartUp('', function() proxy:StartUp('', note) end)");
    EXPECT_EQ(Heard(8), "0 ");
    RunLua("proxy:loginOut('', nil) assert(proxy:getCurrentPlayerAge() == -2)");
}

TEST_F(SignInTest, AnalyticsBeginAtTheFirstLogin) {
    Start();
    RunLua(R"(proxy:TrackEvent('{"key": "early"}') assert(proxy.Umeng == nil))");
    EXPECT_FALSE(Files::Exists(Application::LocalFile("analytics.jsonl")));

    RunLua(R"(
        proxy:login('', note) proxy:login('', note)
        proxy:TrackEvent('{"key": "open", "map": {}}')
        proxy:TrackEvent('{"key": "win", "map": {"stage": 3, "fast": true, "empty": "", "none": null}}')
        for _, bad in ipairs{'', '{"key": ', '[]', 'null', '{"key": {}}', '{"key": "a", "map": 1}'} do
            assert(not pcall(proxy.TrackEvent, proxy, bad), bad)
        end)");
    // Two logins write the opening line only once, and the early event and the malformed ones
    // leave nothing. Parameters become strings in the order of their names; empty and null ones
    // are left out, and so is an empty map.
    EXPECT_EQ(ReadLocal("analytics.jsonl"), R"({"appKey":"a9c27f0b3e5d18a6c4f2b07d","channel":"umeng"}
{"event":"open"}
{"event":"win","parameters":{"fast":"True","stage":"3"}}
)");
}

}  // namespace
}  // namespace ringside
