/*
 * Sends HTTPS requests from Lua to a test server and checks what arrives, what the callback is
 * told and which server keys are accepted. The server answers with the content type and the body
 * that it received, so the answer shows what was sent. Post ties the two sides together: it runs
 * the Lua call and steps the engine until the callback has filled the global `answer`.
 */
#include "engine/core/Text.h"
#include "engine/net/Http.h"
#include "support/EngineTest.h"
#include "support/TestServer.h"

namespace ringside {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

class XHttpTest : public EngineTest {
protected:
    XHttpTest() {
        server.Meddle([](const TestServer::Request& request, TestServer::Reply& reply) {
            reply.status = request.path == "/broken" ? 500 : 200;
            reply.body = request.path == "/silent" ? "" : request.headers.at("Content-Type") + " " + request.body;
        });
        Pin(server.PinnedKey());
    }

    void Pin(const std::string& key) { Restart(server.Settings(fmt::format(R"("pinnedKey": "{}")", key))); }

    /// `call` has the address for "{}" and the callback `done`.
    std::string Post(std::string_view call, std::string_view path = "") {
        // Without the reset, the wait below would end at once on the answer to the request before.
        RunLua("answer = nil; function done(ok, text) answer = tostring(ok) .. ' ' .. text end");
        RunLua(Text::Replace(call, "{}", fmt::format("'{}{}'", server.Url(), path)));
        EXPECT_TRUE(StepUntil([&] { return RunLua("return answer") != Value(); }));
        return std::get<std::string>(RunLua("return answer"));
    }

    // As a member it is built before the constructor's body, which installs the echo and reads the
    // key.
    TestServer server{"", {.rsa = true}};
};

TEST_F(XHttpTest, PostsFormsAndJson) {
    RunLua("form = WebForm(); form:AddField('a b', '中&='); form:AddField('n', 7)");
    // Even status 500 is reported as true, because an answer with a body came.
    EXPECT_EQ(Post("XHttp.Post({}, form, done)", "broken"),
              "true application/x-www-form-urlencoded a%20b=%E4%B8%AD%26%3D&n=7");
    // A binary field turns the form into multipart, which the server shows as [name|file
    // name|content]. The content has a line break and two dashes, as a boundary does, and still
    // has to arrive whole.
    RunLua("form:AddBinaryData('save', '\\1\\r\\n--', 'slot.bin')");
    EXPECT_THAT(Post("XHttp.Post({}, form, done)"), testing::EndsWith("[a b||中&=][n||7][save|slot.bin|\1\r\n--]"));

    EXPECT_EQ(Post("XHttp.PostJson({}, '[1]', done)"), "true application/json [1]");
    // An empty answer counts as a failure although its status is 200.
    EXPECT_EQ(Post("XHttp.PostJson({}, '[1]', done)", "silent"), "false ");
    EXPECT_TRUE(Logged("silent [1] True 1 json parse error length 0 text "));
}

TEST_F(XHttpTest, OnlyTheExactKeyIsSentAnythingUnlessThePinIsSetAside) {
    ASSERT_EQ(server.PinnedKey().size(), 360u);
    // A key that differs merely in the case of its letters, and no key at all: neither may match.
    for (const std::string& pin : {Text::ToLower(server.PinnedKey()), std::string()}) {
        Pin(pin);
        RunLua("XHttp.IgnoreCertificate(true)");
        EXPECT_THAT(Post("XHttp.PostJson({}, '1', done)"), StartsWith("true"));
        // Empties the record, so that the check at the end sees just what was sent after the pin
        // counted again.
        server.TakeRequests();

        // Although a validated connection is open.
        RunLua("XHttp.IgnoreCertificate(false)");
        EXPECT_THAT(Post("XHttp.PostJson({}, 'secret', done)"),
                    testing::AllOf(StartsWith("false"), HasSubstr("certificate")));
        EXPECT_THAT(Post("XHttp.Post(({}):gsub('https', 'http'), nil, done)"), StartsWith("false Protocol"));
        EXPECT_TRUE(server.TakeRequests().empty());
    }

    // The pin alone vouches for a server, but not beyond its own requests.
    Restart(fmt::format(R"({{"pinnedKey": "{}"}})", server.PinnedKey()));
    EXPECT_THAT(Post("XHttp.PostJson({}, '1', done)"), StartsWith("true"));
    EXPECT_THAT(Post("XHttp.IgnoreCertificate(true); XHttp.PostJson({}, '1', done)"), StartsWith("false"));
}

TEST_F(XHttpTest, ATransferInFlightDoesNotHoldTheEngineUp) {
    server.Meddle(
        [](auto&, TestServer::Reply& reply) { reply = {200, "half of it", {}, TestServer::Reply::Delivery::Stalled}; });
    const auto transfer = Http::Start({.url = server.Url()});
    // Progress above zero proves that the stalled transfer is under way, so StopEngine really
    // meets one in flight. The transfer can still be asked afterwards, as the test holds it.
    EXPECT_TRUE(StepUntil([&] { return transfer->GetProgress() > 0; }));
    StopEngine();
    EXPECT_FALSE(transfer->IsDone());
}

}  // namespace
}  // namespace ringside
