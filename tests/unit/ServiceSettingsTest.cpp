/*
 * Checks how the static store of service settings takes in a JSON file of text values, whether the
 * file is good, missing or broken. The tests put a file in a temporary directory, call LoadFrom,
 * then read the outcome from Get, the log and the files left behind. Store and log outlive a test,
 * so the fixture empties both.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/services/ServiceSettings.h"

namespace fw {
namespace {

namespace fs = std::filesystem;

class ServiceSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::SetEcho(false);
        log::Clear();
        std::string pattern = (fs::temp_directory_path() / "fw-services-XXXXXX").string();
        // mkdtemp fills in the X's inside the buffer it is given, so dir_ can only be taken from
        // the pattern afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
        dir_ = pattern;
        file_ = dir_ / "services.json";
    }
    void TearDown() override {
        ServiceSettings::Clear();
        std::error_code ec;
        fs::remove_all(dir_, ec);
        log::Clear();
        log::SetEcho(true);
    }
    // The temporary stream closes at the end of the statement, before LoadFrom opens the file;
    // binary mode keeps the bytes exact for the later comparison.
    void Write(const std::string& text) { std::ofstream(file_, std::ios::binary) << text; }
    std::string AllLog() const {
        std::string all;
        for (const LogLine& l : log::Lines()) all += l.text + "\n";
        return all;
    }

    fs::path dir_, file_;
};

TEST_F(ServiceSettingsTest, ReadsStringsAndAMissingFileLeavesEverythingEmpty) {
    // Seeded first, so the empty result shows that loading dropped an old value.
    ServiceSettings::Set("ping.target", "127.0.0.1:1");
    ServiceSettings::LoadFrom(file_);
    EXPECT_EQ(ServiceSettings::Get("ping.target"), "") << "a missing file holds no settings";
    EXPECT_TRUE(log::Lines().empty());

    Write(R"({"ping.target": "127.0.0.1:9", "remote.url": "", "network1.appId": "app-one"})");
    ServiceSettings::LoadFrom(file_);
    EXPECT_EQ(ServiceSettings::Get("ping.target"), "127.0.0.1:9");
    EXPECT_EQ(ServiceSettings::Get("network1.appId"), "app-one");
    EXPECT_EQ(ServiceSettings::Get("remote.url"), "") << "an empty value is no setting";
    EXPECT_EQ(ServiceSettings::Get("unknown"), "");
    EXPECT_TRUE(log::Lines().empty()) << "values are never logged, and a good file says nothing: " << AllLog();
    EXPECT_TRUE(fs::exists(file_));
}

// Each broken file is set aside with its bytes, the log names it and the place, the game goes on
// with empty settings, and none of the values (which may be account keys) reaches the log.
TEST_F(ServiceSettingsTest, ABrokenFileIsSetAsideNamingThePlaceAndNoValue) {
    struct Case {
        std::string text;
        std::string place;
    };
    // In the first text, column 36 is the closing quote of the stray "x". The second is 31
    // characters long and ends inside a string, so its error lies one past the end, at column 32.
    // The third and fourth are valid JSON of the wrong shape, so the log gives the reason instead
    // of a position.
    const Case cases[] = {
        {"{\"ping.target\": \"SECRET-one\",\n \"network3.sdkKey\": \"SECRET-two\" \"x\"}", "line 2, column 36"},
        {"{\"network1.appId\": \"SECRET-open", "line 1, column 32"},
        {"[\"SECRET-list\"]", "top level is not an object"},
        {"{\"ping.target\": \"SECRET-three\", \"remote.url\": 80}", "the value of \"remote.url\" is not text"},
        {"", "line 1, column 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        log::Clear();
        // Removes the previous case's set-aside file, which would otherwise spoil the count of one
        // below.
        for (const auto& entry : fs::directory_iterator(dir_)) fs::remove(entry.path());
        Write(c.text);
        ServiceSettings::Set("ping.target", "held before");
        ServiceSettings::LoadFrom(file_);

        // Empty even in the fourth case, where ping.target is valid text: one bad value rejects
        // the whole file.
        EXPECT_EQ(ServiceSettings::Get("ping.target"), "");
        EXPECT_EQ(ServiceSettings::Get("network1.appId"), "");
        EXPECT_FALSE(fs::exists(file_)) << "the broken file is moved out of the way";
        int aside = 0;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            ASSERT_NE(entry.path().filename().string().find("services.json.broken-"), std::string::npos);
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream kept;
            kept << in.rdbuf();
            EXPECT_EQ(kept.str(), c.text) << "the bytes stay for a look";
            ++aside;
        }
        EXPECT_EQ(aside, 1);
        ASSERT_EQ(log::Lines().size(), 1u) << AllLog();
        const std::string& line = log::Lines()[0].text;
        EXPECT_EQ(log::Lines()[0].level, LogLevel::Error);
        EXPECT_NE(line.find(file_.string()), std::string::npos) << line;
        EXPECT_NE(line.find(c.place), std::string::npos) << line;
        EXPECT_EQ(AllLog().find("SECRET"), std::string::npos) << AllLog();
    }
}

}  // namespace
}  // namespace fw
