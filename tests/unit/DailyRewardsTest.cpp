/*
 * Checks the seven-day reward row: which day can be claimed on a given date, what a claim reports
 * and stores, and how the date text is parsed. The fixture's calendar reads its date from today_
 * and its last claim from a store file in a temporary directory, so a test moves the clock by
 * assignment and simulates a restart with Reload(). Claims are observed through listeners, whose
 * add and remove rules have a test of their own.
 */
#include "platform/services/DailyRewards.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"

namespace fw {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

constexpr LocalDate kMonday = 2026y / March / 9;

// Goes through sys_days because year_month_day has no day arithmetic; the count then carries over
// month ends, so March 9 plus 23 days is April 1.
LocalDate Plus(LocalDate date, int days) { return year_month_day(sys_days(date) + std::chrono::days(days)); }

// The process's time zone for one test, put back afterwards.
class TimeZone {
public:
    explicit TimeZone(const char* tz) {
        // Copied into a string before setenv, which may invalidate the pointer getenv returned. An
        // empty optional records that TZ was not set, so the destructor removes it again.
        if (const char* old = std::getenv("TZ")) saved_ = old;
        setenv("TZ", tz, 1);
        // Makes the C library take up the changed TZ for later local time conversions.
        tzset();
    }
    ~TimeZone() {
        if (saved_) setenv("TZ", saved_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

// A calendar on a real store file and a clock the test sets.
class DailyRewardsTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::SetEcho(false);
        log::Clear();
        std::string pattern = (fs::temp_directory_path() / "fw-daily-XXXXXX").string();
        // mkdtemp writes the final name over the X characters in place, so pattern holds the real
        // path only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
        dir_ = pattern;
        Reload();
    }
    void TearDown() override {
        // The calendar's lambda dereferences store_, so the calendar goes first; the store is
        // closed before its directory is deleted.
        rewards_.reset();
        store_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
        log::Clear();
    }

    /// Closes the store and the calendar and opens both again, as a restart would.
    void Reload() {
        rewards_.reset();
        store_.reset();
        store_ = std::make_unique<PrefStore>(dir_ / "prefs.db");
        rewards_ = std::make_unique<DailyRewards>([this]() -> PrefStore& { return *store_; },
                                                  [this] { return today_; });
    }

    // Claims on the given date and returns the days reported; an empty list means the claim was
    // refused. The listener must be removed before returning because it refers to the local list.
    // today_ stays at the given date.
    std::vector<int> HeardWhenClaiming(LocalDate on) {
        today_ = on;
        std::vector<int> heard;
        auto id = rewards_->AddListener([&](int day) { heard.push_back(day); });
        rewards_->Claim();
        rewards_->RemoveListener(id);
        return heard;
    }

    int Warnings() const {
        int n = 0;
        for (const LogLine& line : log::Lines())
            if (line.level == LogLevel::Warning && line.text.find("daily rewards") != std::string::npos) ++n;
        return n;
    }

    fs::path dir_;
    LocalDate today_ = kMonday;
    std::unique_ptr<PrefStore> store_;
    std::unique_ptr<DailyRewards> rewards_;
};

// Each step: the day offset from the first claim, what is claimable then, and what a claim
// reports (0: refused).
struct Step {
    // Added to kMonday, so it may also fall between steps: 5 then 2 turns the clock back from
    // March 14 to March 11.
    int dayOffset;
    int claimable;
    int reported;
    // Checked after refused claims too: {0, 0, 0, 1} claims nothing and leaves one day done.
    int doneAfter;
};

struct RowCase {
    const char* name;
    std::vector<Step> steps;
};

TEST_F(DailyRewardsTest, RowAdvancesRestartsAndWraps) {
    const RowCase cases[] = {
        {"first claim is day 1, one a day", {{0, 1, 1, 1}, {1, 2, 2, 2}, {2, 3, 3, 3}}},
        {"a second claim the same day is refused", {{0, 1, 1, 1}, {0, 0, 0, 1}, {1, 2, 2, 2}, {1, 0, 0, 2}}},
        {"a missed day restarts the row", {{0, 1, 1, 1}, {1, 2, 2, 2}, {3, 1, 1, 1}, {4, 2, 2, 2}}},
        {"a week off restarts the row", {{0, 1, 1, 1}, {8, 1, 1, 1}}},
        {"after day 7 the row starts again",
         {{0, 1, 1, 1}, {1, 2, 2, 2}, {2, 3, 3, 3}, {3, 4, 4, 4}, {4, 5, 5, 5}, {5, 6, 6, 6}, {6, 7, 7, 7},
          {6, 0, 0, 7}, {7, 1, 1, 1}, {8, 2, 2, 2}}},
        {"a claim dated after today (clock set back) starts a new row", {{5, 1, 1, 1}, {2, 1, 1, 1}, {3, 2, 2, 2}}},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one calendar object, so wiping the store has to be enough to begin a new
        // row.
        store_->DeleteAll();
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            SCOPED_TRACE("step " + std::to_string(i));
            today_ = Plus(kMonday, s.dayOffset);
            // Read before the claim, which changes the answer.
            EXPECT_EQ(rewards_->ClaimableDay(), s.claimable);
            const std::vector<int> heard = HeardWhenClaiming(today_);
            EXPECT_EQ(heard, s.reported ? std::vector<int>{s.reported} : std::vector<int>{});
            EXPECT_EQ(rewards_->DoneDays(), s.doneAfter);
        }
    }
    EXPECT_EQ(Warnings(), 0);
}

// Days follow the local calendar: in a zone five hours ahead of UTC, local 23:59 and the next
// local 00:00 fall on the same UTC date, yet they are two days of the row.
TEST_F(DailyRewardsTest, NextDayIsClaimableFromLocalMidnight) {
    // POSIX zone strings count westward, so -5 means five hours ahead of UTC.
    const TimeZone zone("XST-5");
    std::tm utc{};
    utc.tm_year = 2026 - 1900;
    utc.tm_mon = 2;
    utc.tm_mday = 9;
    utc.tm_hour = 18;
    utc.tm_min = 59;
    // timegm reads the fields as UTC, with tm_mon counting from 0: 18:59 UTC plus five hours is
    // 23:59 local.
    std::time_t now = timegm(&utc);  // 23:59 local on the 9th
    // Replaces the fixture's calendar with one that derives its date from now, captured by
    // reference so the additions below advance the clock.
    rewards_ = std::make_unique<DailyRewards>([this]() -> PrefStore& { return *store_; },
                                              [&now] { return LocalDateOf(now); });

    EXPECT_TRUE(rewards_->Claim());
    EXPECT_EQ(rewards_->ClaimableDay(), 0);
    now += 59;  // 23:59:59
    EXPECT_EQ(rewards_->ClaimableDay(), 0);
    now += 1;  // 00:00:00 on the 10th
    EXPECT_EQ(LocalDateOf(now), 2026y / March / 10);
    // It is 19:00 UTC, still the 9th; a calendar going by UTC dates would answer 0 here.
    EXPECT_EQ(rewards_->ClaimableDay(), 2);
    EXPECT_TRUE(rewards_->Claim());
    EXPECT_EQ(rewards_->DoneDays(), 2);
}

TEST_F(DailyRewardsTest, RowSurvivesReload) {
    HeardWhenClaiming(kMonday);
    HeardWhenClaiming(Plus(kMonday, 1));
    Reload();
    today_ = Plus(kMonday, 1);
    EXPECT_EQ(rewards_->ClaimableDay(), 0) << "today's claim was kept";
    EXPECT_EQ(rewards_->DoneDays(), 2);
    EXPECT_EQ(HeardWhenClaiming(Plus(kMonday, 2)), std::vector<int>{3});
    Reload();
    today_ = Plus(kMonday, 3);
    EXPECT_EQ(rewards_->ClaimableDay(), 4);
    // The stored form is the last claimed day, one space and the claim's date.
    EXPECT_EQ(store_->GetString(DailyRewards::kClaimKey), "3 2026-03-11");
}

TEST_F(DailyRewardsTest, UnreadableStoredClaimStartsFreshRowWithOneWarning) {
    // Most entries carry March 8, the day before kMonday, so a lenient reader would be caught:
    // taking "3 2026-3-08" as valid would offer day 4 instead of 1. Days outside 1 to 7 are
    // refused as well.
    const char* bad[] = {"", "garbage", "3", "8 2026-03-08", "0 2026-03-08", "-1 2026-03-08", "3 2026-02-30",
                         "3 2026-3-08", "3 2026-03-08 extra", "3  2026-03-08", " 3 2026-03-08",
                         "3\n2026-03-08"};
    for (const char* value : bad) {
        SCOPED_TRACE(std::string("stored \"") + value + "\"");
        log::Clear();
        store_->SetString(DailyRewards::kClaimKey, value);
        Reload();
        today_ = kMonday;
        EXPECT_EQ(rewards_->ClaimableDay(), 1);
        EXPECT_EQ(rewards_->DoneDays(), 0);
        EXPECT_EQ(Warnings(), 1) << "logged once however often it is read";
        // One stored value contains a line break, which must not reach the log text.
        for (const LogLine& line : log::Lines()) EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
        EXPECT_EQ(HeardWhenClaiming(kMonday), std::vector<int>{1});
        EXPECT_EQ(store_->GetString(DailyRewards::kClaimKey), "1 2026-03-09") << "the claim replaces it";
    }
    // The right key holding another type is as unreadable.
    log::Clear();
    // No Reload() here: the same calendar object has to notice the changed value and warn again.
    store_->SetInt(DailyRewards::kClaimKey, 3);
    EXPECT_EQ(rewards_->ClaimableDay(), 1);
    EXPECT_EQ(Warnings(), 1);
    // A good value next to it reads as it should.
    store_->SetString(DailyRewards::kClaimKey, "6 2026-03-08");
    // Day 6 was claimed yesterday, so day 7 is next.
    EXPECT_EQ(rewards_->ClaimableDay(), 7);
    EXPECT_EQ(rewards_->DoneDays(), 6);
    EXPECT_EQ(Warnings(), 1);
}

TEST_F(DailyRewardsTest, ListenersMayLeaveWhileAReportRuns) {
    std::vector<std::string> heard;
    // Declared ahead of the lambdas because an id is known only once AddListener returns, while
    // the first listener needs both ids when it runs.
    DailyRewards::ListenerId first = 0, second = 0, third = 0;
    first = rewards_->AddListener([&](int day) {
        heard.push_back("first " + std::to_string(day));
        rewards_->RemoveListener(first);   // itself, while running
        rewards_->RemoveListener(second);  // one not yet called
        rewards_->AddListener([&](int d) { heard.push_back("late " + std::to_string(d)); });
    });
    second = rewards_->AddListener([&](int day) { heard.push_back("second " + std::to_string(day)); });
    third = rewards_->AddListener([&](int day) { heard.push_back("third " + std::to_string(day)); });

    // Report returns how many listeners it called: first and third. The removed second is skipped,
    // and the one added during the report waits for the next.
    EXPECT_EQ(rewards_->Report(4), 2u);
    EXPECT_EQ(heard, (std::vector<std::string>{"first 4", "third 4"}));
    heard.clear();
    EXPECT_EQ(rewards_->Report(5), 2u);
    EXPECT_EQ(heard, (std::vector<std::string>{"third 5", "late 5"}));

    rewards_->RemoveListener(third);
    rewards_->RemoveListener(third);  // twice is harmless
    rewards_->RemoveListener(12345);
    EXPECT_EQ(rewards_->listenerCount(), 1u);
    EXPECT_EQ(store_->HasKey(DailyRewards::kClaimKey), false) << "a report alone claims nothing";
}

TEST(DailyDates, ParseAcceptsOnlyWholeValidDates) {
    EXPECT_EQ(ParseDate("2026-02-28"), 2026y / February / 28);
    EXPECT_EQ(ParseDate("2028-02-29"), 2028y / February / 29);
    // The signed entries have the full ten characters, so a length check alone would let them
    // through to a number parser that accepts signs.
    for (const char* bad : {"2026-02-29", "2026-13-01", "2026-00-10", "2026-01-00", "26-01-01", "2026/01/01",
                            "2026-01-1x", "+026-01-01", "-026-01-01", "2026-+1-01", "2026-01-01 "})
        EXPECT_FALSE(ParseDate(bad)) << bad;
    EXPECT_EQ(FormatDate(2026y / March / 9), "2026-03-09");
}

}  // namespace
}  // namespace fw
