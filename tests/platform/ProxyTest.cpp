/*
 * Checks which proxy a channel name chooses and how results travel from the code that posts them
 * to their callbacks. Post only queues a result; a later frame, or a direct Update, runs the
 * callbacks in the order of posting. The remaining tests cover the app channel's bridge object and
 * the hour taken from a server's reply.
 */
#include <latch>
#include <thread>

#include "platform/SDKProxyAndroidMainland.h"
#include "platform/XAppSdk.h"
#include "support/PlatformTest.h"
#include "support/TestServer.h"

namespace ringside {
namespace {

using ProxyTest = PlatformTest;

TEST_F(ProxyTest, TheFirstChannelChosenStands) {
    // Names match by exact case: "taptap" is unknown, so it gets the plain SDKProxy and a log
    // line.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Quendrat", "SDKProxyAndroid"},
        {"Google", "SDKProxyAndroidApp"},
        {"TAPTAP", "SDKProxyAndroidMainland"},
        {"taptap", "SDKProxy"},
    };
    for (const auto& [key, proxy] : cases) {
        Restart();
        // 'IOS' chooses no proxy and does not count as a choice, so the key below is still the
        // first. Update has to cope with there being none.
        RunLua("SDK.InitSDKProxy('IOS') SDK.Update() assert(SDK.GetSDKProxy() == nil)");
        SDK::InitSDKProxy(key);
        SDK::InitSDKProxy("Google");
        EXPECT_EQ(SDK::GetSDKProxy()->GetClass().GetName(), proxy);
        EXPECT_EQ(CountLogged("SDK already inited"), 1);
        EXPECT_EQ(Logged("unhandle type=taptap"), key == "taptap");
    }
}

TEST_F(ProxyTest, ResultsComeInOrderAndAFailingCallbackLosesNoOther) {
    Start();
    RunLua(R"(
        proxy:Post(1, nil, note)
        proxy:Post(2, 'dropped', nil)
        proxy:Post(3, 'x', function() proxy:Post(4, 'say "again"', note) end)
        assert(#heard == 0 and proxy:GetConfig() == nil))");
    // All within one frame: the result without a callback is dropped, a nil message becomes an
    // empty one, and the result 4, posted by the callback of 3, is delivered in the same round.
    EXPECT_EQ(Heard(1), R"(1 {"code":1,"msg":""}|4 {"code":4,"msg":"say \"again\""})");

    RunLua("proxy:Post(0, '', function() error('boom') end) proxy:Post{code = 5, data = 'raw', call = note}");
    // The error ends this frame's round, and the result behind it waits for the next frame instead
    // of being lost. Given as a table, its data arrives raw, without the JSON around it.
    EXPECT_EQ(Heard(1), "");
    EXPECT_EQ(Heard(1), "5 raw");
    EXPECT_EQ(CountLogged("boom"), 1);

    RunLua("proxy:Post(nil)");
    EXPECT_TRUE(Logged(" Post faild sdkcallback null"));
}

TEST_F(ProxyTest, TheAndroidBaseKeepsWhatACallbackPostsForTheNextFrame) {
    Start("", "Quendrat");
    auto& queue = Cast<SDKProxyAndroid>(SDK::GetSDKProxy())->queue;
    int calls = 0;
    const SharedCallback count([&](int, const std::string&) { ++calls; });
    // Here a round takes only what was queued when it began. The first step runs this callback,
    // which queues another and throws, and then the one behind it, so calls is 1; the second step
    // runs the one queued meanwhile, so calls is 2.
    queue.Post({{.call = SharedCallback([&](int, const std::string&) {
                     queue.Post({{.call = count}});
                     throw Error("boom");
                 })}});
    queue.Post({{.call = count}});
    Step();
    EXPECT_EQ(calls, 1);
    Step();
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(Logged("boom"));
}

TEST_F(ProxyTest, EightThreadsLoseNoResultAndKeepTheirOrder) {
    constexpr int threadCount = 8, resultCount = 100'000;
    const auto proxy = New<SDKProxyAndroidMainland>();
    std::vector<int> next(threadCount);
    int outOfOrder = 0;
    std::latch posting(threadCount);
    // Declared after the latch, so the threads are joined before the latch they count down is
    // destroyed.
    std::vector<std::jthread> threads;
    for (int& expected : next) {
        // Each thread has its own expected code, which goes up by one with every result; a lost or
        // swapped result makes the codes differ. The callbacks run only inside Update on this
        // thread, so the plain integers need no lock.
        const SharedCallback check([&](int code, const std::string&) { outOfOrder += code != expected++; });
        threads.emplace_back([&posting, check, queue = proxy->GetQueue()] {
            for (int code = 0; code < resultCount; ++code) queue->Post({code, "", check});
            posting.count_down();
        });
    }
    while (!posting.try_wait()) proxy->Update();
    // Results may have been posted after the loop's last Update. Every thread has finished posting
    // by now, so one more round collects them all.
    proxy->Update();
    EXPECT_THAT(next, testing::Each(resultCount));
    EXPECT_EQ(outOfOrder, 0);
}

TEST_F(ProxyTest, TheAppChannelGoesThroughTheBridgeWhileThereIsOne) {
    Start("", "Google");
    RunLua(R"(
        proxy:TrackEvent('{"key": "open"}') proxy:googleLogin('', note) proxy:Logout(note) proxy:Stop()
        bridge = SceneObject('Bridge'):AddComponent(XAppSdk)
        proxy:TrackEvent('{"key": "win", "map": {"stage": 3}}')
        assert(not pcall(proxy.TrackEvent, proxy, '{"key": '))
        bridge:Post{code = 2, data = 'a', call = note} bridge:Post(nil) bridge:Post{code = 3, data = 'b', call = note}
        assert(#bridge:GetResults() == 3))");
    EXPECT_TRUE(Logged(R"(xAppSdkTrace strData {"data":{}})"));
    EXPECT_TRUE(Logged(R"(xAppSdkTrace strData {"data":{"stage":3}})"));
    // The nil result takes a place in the queue, as the count of 3 shows, but is passed over
    // without stopping the result behind it.
    EXPECT_EQ(Heard(1), "2 a|3 b");

    // The first Stop ran with no bridge and had nothing to remove; this one takes the bridge
    // object away by the next frame.
    RunLua("proxy:Stop()");
    Step();
    EXPECT_FALSE(XAppSdk::GetSingleton());
}

TEST_F(ProxyTest, TheNetworkHourComesFromTheDateHeaderInAnyCase) {
    TestServer server;
    Restart(server.Settings(fmt::format(R"("timeSource": "{}time")", server.Url())));
    // The same moment as the date in the first case. The expected hour is the local one, worked
    // out here so that the test holds in any time zone.
    const std::time_t moment = 784111777;
    std::tm local = {};
    localtime_r(&moment, &local);

    const std::pair<std::string, int> cases[] = {{"Sun, 06 Nov 1994 08:49:37 GMT", local.tm_hour}, {"soon", 0}};
    for (const auto& [date, hour] : cases) {
        server.Meddle([date](const TestServer::Request&, TestServer::Reply& reply) { reply.headers["date"] = date; });
        EXPECT_EQ(SDK::GetNetDateTime(), hour);
        const auto requests = server.TakeRequests();
        EXPECT_EQ(requests.at(0).path, "/time");
        EXPECT_FALSE(requests.at(0).headers.contains("Authorization"));
    }
    // A server that cannot be reached gives 0, like a date that cannot be read.
    Restart(R"({"timeSource": "https://127.0.0.1:1/"})");
    EXPECT_EQ(SDK::GetNetDateTime(), 0);
}

}  // namespace
}  // namespace ringside
