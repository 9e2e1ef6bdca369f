/*
 * Checks how events are written to a file and kept in memory. The fixture makes a fresh temporary
 * directory per test and points Analytics at a path in it without creating the file. The tests
 * send events and look at three places: the file, parsed line by line; the list that TakeSent
 * hands out and empties; and the warnings in the log. Analytics and the log are process-wide, so
 * both are emptied before and after a test.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/services/Analytics.h"

namespace fw {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::SetEcho(false);
        log::Clear();
        // mkdtemp replaces the six X's in place, so pattern holds the real directory name
        // afterwards.
        std::string pattern = (fs::temp_directory_path() / "fw-analytics-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
        dir_ = pattern;
        file_ = dir_ / "analytics.jsonl";
        Analytics::TakeSent();
        Analytics::WriteTo(file_);
    }
    void TearDown() override {
        // Analytics lets go of the file before its directory is removed. remove_all gets an error
        // code, so a failed removal doesn't throw out of the teardown.
        Analytics::WriteTo({});
        Analytics::TakeSent();
        std::error_code ec;
        fs::remove_all(dir_, ec);
        log::Clear();
    }

    /// The file's lines, each parsed on its own as one JSON value.
    std::vector<nlohmann::json> Lines() const {
        std::ifstream in(file_, std::ios::binary);
        std::vector<nlohmann::json> out;
        for (std::string line; std::getline(in, line);) {
            // With exceptions turned off, a broken line comes back as a discarded value. It then
            // fails the check below with its text, and the remaining lines are still read.
            out.push_back(nlohmann::json::parse(line, nullptr, false));
            EXPECT_FALSE(out.back().is_discarded()) << "not one JSON value: " << line;
        }
        return out;
    }
    static int Warnings() {
        int n = 0;
        for (const LogLine& l : log::Lines()) n += l.level == LogLevel::Warning;
        return n;
    }

    fs::path dir_, file_;
};

TEST_F(AnalyticsTest, EachEventIsOneJsonLineWithItsNameParamsAndTime) {
    EXPECT_FALSE(fs::exists(file_)) << "no file before the first event";
    const std::string awkward = "say \"hi\"\nthen\\ leave\t\x01";
    Analytics::CustomEvent("gameOver");
    Analytics::CustomEvent(awkward, {{"level", 3},
                                     {"stars", 2.5},
                                     {"won", true},
                                     {"rider", "Ann \"Fast\"\nLane"},
                                     {"total", uint64_t{1} << 63},
                                     {"coins", int64_t{-40}}});
    // 0xff and 0xfe never occur in UTF-8, and 0xc3 alone is a lead byte without the byte that has
    // to follow it.
    Analytics::CustomEvent("bad\xff\xfe utf8", {{"bytes", "\xc3"}});

    const std::vector<nlohmann::json> lines = Lines();
    ASSERT_EQ(lines.size(), 3u) << "a newline in a name or value must not start a line";
    EXPECT_EQ(lines[0]["event"], "gameOver");
    EXPECT_TRUE(lines[0]["params"].is_object() && lines[0]["params"].empty());
    const std::regex iso(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    EXPECT_TRUE(std::regex_match(lines[0]["time"].get<std::string>(), iso)) << lines[0]["time"];

    const nlohmann::json& p = lines[1]["params"];
    EXPECT_EQ(lines[1]["event"], awkward);
    EXPECT_TRUE(p["level"].is_number_integer() && p["level"] == 3);
    EXPECT_TRUE(p["stars"].is_number_float() && p["stars"] == 2.5);
    EXPECT_TRUE(p["won"].is_boolean() && p["won"] == true);
    EXPECT_EQ(p["rider"], "Ann \"Fast\"\nLane");
    // 2^63 is one past the largest signed 64-bit integer. As a power of two it is exact in a
    // double, so the values can be compared for equality.
    EXPECT_TRUE(p["total"].is_number() && p["total"].get<double>() == 9223372036854775808.0)
        << "a number too large for a whole number is kept as a number";
    EXPECT_EQ(p["coins"], -40);
    // Bytes that are not text are replaced rather than stop the line being written.
    EXPECT_TRUE(lines[2]["event"].get<std::string>().ends_with(" utf8"));

    // The list keeps the name's raw bytes, unlike the file, where they are replaced.
    EXPECT_EQ(Analytics::TakeSent(), (Names{"gameOver", awkward, "bad\xff\xfe utf8"}));
    EXPECT_EQ(Analytics::TakeSent(), Names{}) << "only what was sent since the last call";
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(AnalyticsTest, EventsAppendToWhatEarlierRunsWrote) {
    Analytics::CustomEvent("first");
    // If naming the same path again truncated the file, only "second" would be left.
    Analytics::WriteTo(file_);  // the next start of the game
    Analytics::CustomEvent("second");
    const std::vector<nlohmann::json> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "first");
    EXPECT_EQ(lines[1]["event"], "second");
}

TEST_F(AnalyticsTest, AFileThatCannotBeWrittenIsWarnedAboutOnceAndTheGameGoesOn) {
    fs::create_directory(file_);  // something in the way of the file
    for (int i = 0; i < 3; ++i) Analytics::CustomEvent("gameOver", {{"try", i}});
    ASSERT_EQ(Warnings(), 1);
    EXPECT_NE(log::Lines().back().text.find(file_.string()), std::string::npos) << log::Lines().back().text;
    EXPECT_EQ(Analytics::TakeSent(), (Names{"gameOver", "gameOver", "gameOver"})) << "kept in memory";

    // Once writing works again, so does the warning for a later fault.
    fs::remove(file_);
    Analytics::CustomEvent("written");
    EXPECT_EQ(Lines().size(), 1u);
    // The directory can take the path only once the written file is gone. The lost event then
    // brings the warnings from 1 to 2.
    fs::remove(file_);
    fs::create_directory(file_);
    Analytics::CustomEvent("lost");
    EXPECT_EQ(Warnings(), 2);
}

TEST_F(AnalyticsTest, WithoutAFileEventsAreOnlyKeptInMemoryAndTheOldestGoFirst) {
    Analytics::WriteTo({});
    // The list holds 1000 names. The events e0 to e1000 are one too many, so e0 drops out and e1
    // is at the front.
    for (int i = 0; i < 1001; ++i) Analytics::CustomEvent("e" + std::to_string(i));
    EXPECT_FALSE(fs::exists(file_));
    const Names sent = Analytics::TakeSent();
    ASSERT_EQ(sent.size(), 1000u);
    EXPECT_EQ(sent.front(), "e1");
    EXPECT_EQ(sent.back(), "e1000");
    EXPECT_EQ(Warnings(), 0);
}

}  // namespace
}  // namespace fw
