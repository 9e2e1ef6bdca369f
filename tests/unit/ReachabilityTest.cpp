#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "LoopbackServer.h"
#include "platform/core/Log.h"
#include "platform/services/Reachability.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/TcpConnect.h"

namespace fw {
namespace {

using fw::testing::LoopbackServer;
using fw::testing::WaitUntil;

class ReachabilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::SetEcho(false);
        log::Clear();
        Reachability::UseRealProbe();
    }
    void TearDown() override {
        WaitUntil([] { return !Reachability::Probing(); }, [] { Reachability::Poll(); });
        ServiceSettings::Clear();
        Reachability::Start();  // no target: back to nothing
        log::Clear();
        log::SetEcho(true);
    }
    void StartWithTarget(const std::string& target) {
        ServiceSettings::Set(service_keys::kPingTarget, target);
        Reachability::Start();
    }
};

TEST_F(ReachabilityTest, AnsweringTargetIsReachableFromStartAndItsPingAnswers) {
    LoopbackServer server;
    for (const std::string& target : {server.address(), "localhost:" + std::to_string(server.port())}) {
        SCOPED_TRACE(target);
        const int before = server.accepted();
        StartWithTarget(target);
        EXPECT_TRUE(Reachability::IsReachable()) << "start-up waits for the first probe on loopback";
        // The kernel completes the connection before the server's thread takes it.
        EXPECT_TRUE(WaitUntil([&] { return server.accepted() == before + 1; }, [] {}));

        std::shared_ptr<PingProbe> ping = Reachability::StartPing();
        ASSERT_TRUE(WaitUntil([&] { return ping->done(); }, [] {}));
        EXPECT_GE(ping->timeMs(), 0);
        EXPECT_LT(ping->timeMs(), 1000);
        EXPECT_TRUE(WaitUntil([&] { return server.accepted() == before + 2; }, [] {}));
    }
}

TEST_F(ReachabilityTest, NoTargetOrOneThatDoesNotAnswerIsUnreachableAndItsPingNeverAnswers) {
    const std::string closed = "127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort());
    for (const std::string& target : {std::string(), closed, std::string("127.0.0.1"), std::string("127.0.0.1:0"),
                                     std::string("127.0.0.1:70000"), std::string("::1:80")}) {
        SCOPED_TRACE(target);
        log::Clear();
        StartWithTarget(target);
        ASSERT_TRUE(WaitUntil([] { return !Reachability::Probing(); }, [] { Reachability::Poll(); }));
        EXPECT_FALSE(Reachability::IsReachable());
        std::shared_ptr<PingProbe> ping = Reachability::StartPing();
        // A refused connect on loopback takes microseconds; long after it the ping still has no answer.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(ping->done());
        EXPECT_EQ(ping->timeMs(), -1);
        for (const LogLine& line : log::Lines()) EXPECT_EQ(line.text.find("127.0.0.1"), std::string::npos) << line.text;
    }
}

TEST_F(ReachabilityTest, TheScriptedDoubleStandsInUntilTheRealProbeIsBack) {
    LoopbackServer server;
    StartWithTarget(server.address());
    Reachability::SetScriptedReachable(false);
    EXPECT_FALSE(Reachability::IsReachable());
    Reachability::UseRealProbe();
    EXPECT_TRUE(Reachability::IsReachable());
}

TEST(HostPortTest, TargetsAreHostAndPort) {
    struct Case {
        const char* text;
        const char* host;  // nullptr: refused
        int port;
    };
    const Case cases[] = {
        {"127.0.0.1:80", "127.0.0.1", 80},
        {"localhost:65535", "localhost", 65535},
        {"[::1]:8080", "::1", 8080},
        {"example.invalid:1", "example.invalid", 1},
        {"127.0.0.1", nullptr, 0},
        {"127.0.0.1:", nullptr, 0},
        {":80", nullptr, 0},
        {"127.0.0.1:0", nullptr, 0},
        {"127.0.0.1:65536", nullptr, 0},
        {"127.0.0.1:8x", nullptr, 0},
        {"127.0.0.1:-1", nullptr, 0},
        {"::1:80", nullptr, 0},
        {"[::1]80", nullptr, 0},
        {"bad host:80", nullptr, 0},
        {"host/path:80", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = net::ParseHostPort(c.text);
        ASSERT_EQ(parsed.has_value(), c.host != nullptr);
        if (!parsed) continue;
        EXPECT_EQ(parsed->host, c.host);
        EXPECT_EQ(parsed->port, c.port);
    }
}

}  // namespace
}  // namespace fw
