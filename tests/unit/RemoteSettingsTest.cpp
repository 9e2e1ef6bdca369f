#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "LoopbackServer.h"
#include "platform/core/Log.h"
#include "platform/services/HttpGet.h"
#include "platform/services/RemoteSettings.h"
#include "platform/services/ServiceSettings.h"

namespace fw {
namespace {

namespace fs = std::filesystem;
using fw::testing::LoopbackServer;
using fw::testing::WaitUntil;

std::string Http(const std::string& status, const std::string& body, const std::string& headers = "") {
    return "HTTP/1.1 " + status + "\r\nContent-Type: application/json\r\n" + headers + "\r\n" + body;
}

std::string Ok(const std::string& body) {
    return Http("200 OK", body, "Content-Length: " + std::to_string(body.size()) + "\r\n");
}

class RemoteSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::SetEcho(false);
        log::Clear();
        std::string pattern = (fs::temp_directory_path() / "fw-remote-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
        dir_ = pattern;
        kept_ = dir_ / "remote-settings.json";
    }
    void TearDown() override {
        WaitForFetch();
        RemoteSettings::Clear();
        ServiceSettings::Clear();
        std::error_code ec;
        fs::remove_all(dir_, ec);
        log::Clear();
        log::SetEcho(true);
    }
    void Keep(const std::string& text) { std::ofstream(kept_, std::ios::binary) << text; }
    nlohmann::json Kept() const {
        std::ifstream in(kept_, std::ios::binary);
        return nlohmann::json::parse(in, nullptr, false);
    }
    bool WaitForFetch() {
        return WaitUntil([] { return !RemoteSettings::Fetching(); }, [] { RemoteSettings::Poll(); });
    }
    void StartFetching(const std::string& url) {
        ServiceSettings::Set(service_keys::kRemoteSettingsUrl, url);
        RemoteSettings::Start(dir_);
    }

    fs::path dir_, kept_;
};

TEST_F(RemoteSettingsTest, KeptValuesAreReadAndNothingIsFetchedWithoutAnAddress) {
    Keep(R"({"AdPriority0": 3, "AdPriority1": -2})");
    RemoteSettings::Start(dir_);
    EXPECT_FALSE(RemoteSettings::Fetching());
    EXPECT_EQ(RemoteSettings::GetInt("AdPriority0", 0), 3);
    EXPECT_EQ(RemoteSettings::GetInt("AdPriority1", 1), -2);
    EXPECT_EQ(RemoteSettings::GetInt("AdPriority2", 2), 2) << "a key it does not hold keeps its default";

    Keep("{\"AdPriority0\": ");
    RemoteSettings::Start(dir_);
    EXPECT_EQ(RemoteSettings::GetInt("AdPriority0", 0), 0) << "an unreadable kept file gives the defaults";
    EXPECT_EQ(log::Lines().size(), 1u);
}

TEST_F(RemoteSettingsTest, AFetchReplacesTheValuesOnTheMainThreadAndKeepsThem) {
    Keep(R"({"AdPriority0": 0, "Old": 7})");
    LoopbackServer server(Ok(R"({"AdPriority0": 3, "AdPriority3": 0})"));
    StartFetching("http://" + server.address() + "/settings/ads.json?v=2");
    EXPECT_EQ(RemoteSettings::GetInt("AdPriority0", -1), 0) << "the kept values hold until the answer is taken in";
    ASSERT_TRUE(WaitForFetch());

    EXPECT_EQ(RemoteSettings::GetInt("AdPriority0", -1), 3);
    EXPECT_EQ(RemoteSettings::GetInt("AdPriority3", -1), 0);
    EXPECT_EQ(RemoteSettings::GetInt("Old", -1), -1) << "a fetch replaces the values as a whole";
    EXPECT_EQ(Kept(), nlohmann::json::parse(R"({"AdPriority0": 3, "AdPriority3": 0})"));
    ASSERT_EQ(server.requests().size(), 1u);
    const std::string request = server.requests()[0];
    EXPECT_EQ(request.rfind("GET /settings/ads.json?v=2 HTTP/1.0\r\n", 0), 0u) << request;
    EXPECT_NE(request.find("\r\nHost: " + server.address() + "\r\n"), std::string::npos) << request;

    // The next run starts from what was kept.
    ServiceSettings::Clear();
    RemoteSettings::Clear();
    RemoteSettings::Start(dir_);
    EXPECT_EQ(RemoteSettings::GetInt("AdPriority0", -1), 3);
}

// A broken answer changes nothing (values and kept file alike) and says so in one line that
// names no address.
TEST_F(RemoteSettingsTest, ABrokenAnswerChangesNothing) {
    const std::string body = R"({"AdPriority0": 3})";
    const std::optional<std::string> answers[] = {
        Http("404 Not Found", body),
        Ok("not json"),
        Ok("[3, 2, 1, 0]"),
        Ok(R"({"AdPriority0": "3"})"),
        Ok(R"({"AdPriority0": 3.5})"),
        Ok(R"({"AdPriority0": 30000000000})"),
        Http("200 OK", body, "Content-Length: 40\r\n"),  // cut short
        Http("200 OK", "12\r\n" + body + "\r\n0\r\n\r\n", "Transfer-Encoding: chunked\r\n"),
        Ok(std::string(70 * 1024, ' ') + body),
        "SSH-2.0-something\r\n",
        std::nullopt,  // accepted and closed without a word
    };
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.value_or("(nothing)").substr(0, 60));
        Keep(R"({"AdPriority0": 1})");
        log::Clear();
        LoopbackServer server(answer);
        StartFetching("http://" + server.address() + "/ads");
        ASSERT_TRUE(WaitForFetch());
        EXPECT_EQ(server.accepted(), 1);
        EXPECT_EQ(RemoteSettings::GetInt("AdPriority0", -1), 1);
        EXPECT_EQ(Kept(), nlohmann::json::parse(R"({"AdPriority0": 1})"));
        ASSERT_EQ(log::Lines().size(), 1u);
        EXPECT_EQ(log::Lines()[0].level, LogLevel::Warning);
        EXPECT_EQ(log::Lines()[0].text.find("127.0.0.1"), std::string::npos) << log::Lines()[0].text;
    }
}

TEST_F(RemoteSettingsTest, AnAddressThatCannotBeFetchedIsLoggedWithoutItself) {
    Keep(R"({"AdPriority0": 2})");
    const std::string closed = "http://127.0.0.1:" + std::to_string(LoopbackServer::ClosedPort()) + "/ads";
    for (const std::string& url : {std::string("https://127.0.0.1:8443/ads"), std::string("127.0.0.1:80/ads"), closed}) {
        SCOPED_TRACE(url);
        log::Clear();
        StartFetching(url);
        ASSERT_TRUE(WaitForFetch());
        EXPECT_EQ(RemoteSettings::GetInt("AdPriority0", -1), 2);
        ASSERT_EQ(log::Lines().size(), 1u);
        EXPECT_EQ(log::Lines()[0].text.find("127.0.0.1"), std::string::npos) << log::Lines()[0].text;
    }
}

TEST(HttpUrlTest, OnlyPlainHttpAddressesAreTaken) {
    struct Case {
        const char* url;
        const char* host;  // nullptr: refused
        int port;
        const char* path;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/a/b.json?x=1", "127.0.0.1", 8080, "/a/b.json?x=1"},
        {"HTTP://localhost", "localhost", 80, "/"},
        {"http://localhost?v=1", "localhost", 80, "/?v=1"},
        {"http://[::1]:81/s#part", "::1", 81, "/s"},
        {"http://[::1]/s", "::1", 80, "/s"},
        {"https://127.0.0.1/s", nullptr, 0, nullptr},
        {"ftp://127.0.0.1/s", nullptr, 0, nullptr},
        {"http://", nullptr, 0, nullptr},
        {"http://127.0.0.1:0/", nullptr, 0, nullptr},
        {"http://user:pass@127.0.0.1/", nullptr, 0, nullptr},
        {"http://127.0.0.1/a b", nullptr, 0, nullptr},
        {"http://127.0.0.1/a\r\nHost: x", nullptr, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const auto url = net::ParseHttpUrl(c.url);
        ASSERT_EQ(url.has_value(), c.host != nullptr);
        if (!url) continue;
        EXPECT_EQ(url->server.host, c.host);
        EXPECT_EQ(url->server.port, c.port);
        EXPECT_EQ(url->path, c.path);
    }
}

}  // namespace
}  // namespace fw
