/*
 * Works out which day of the reward row can be claimed by comparing the last stored claim with the
 * clock's date. The row itself is not cached: ReadLastClaim parses the stored text on each query,
 * Today turns it into a Row, and ClaimableDay, DoneDays and Claim all start from Today. Claim then
 * writes the new claim and hands the day to Report only once the store has taken it. FormatDate
 * and ParseDate are the two ends of the stored date and must stay in step.
 */
#include "platform/services/DailyRewards.h"

#include <algorithm>
#include <charconv>

#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/PrefStore.h"

namespace fw {
namespace {

// Enough of an unreadable value to recognise it in the log.
constexpr size_t kLoggedChars = 40;

// The whole text has to be the number: from_chars stops at the first character it cannot use, so
// "3x" leaves ptr short of end and is refused.
bool ParseNumber(std::string_view text, int& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}

// The file may hold anything: control bytes would break the log's lines.
std::string Printable(std::string_view text) {
    std::string out(text.substr(0, kLoggedChars));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

}  // namespace

LocalDate LocalDateOf(std::time_t moment) {
    std::tm local{};
    localtime_r(&moment, &local);
    using namespace std::chrono;
    // tm counts years from 1900 and months from 0, so tm_year 124 with tm_mon 0 becomes January
    // 2024.
    return year_month_day{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                          day{static_cast<unsigned>(local.tm_mday)}};
}

LocalDate SystemLocalDate() { return LocalDateOf(std::time(nullptr)); }

std::string FormatDate(LocalDate date) {
    return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                       static_cast<unsigned>(date.day()));
}

std::optional<LocalDate> ParseDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    // Digits are checked one by one because from_chars accepts a minus sign: "-123-01-01" has the
    // right length and dashes.
    for (size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    int y = 0, m = 0, d = 0;
    if (!ParseNumber(text.substr(0, 4), y) || !ParseNumber(text.substr(5, 2), m) || !ParseNumber(text.substr(8, 2), d))
        return std::nullopt;
    if (m < 1 || d < 1) return std::nullopt;
    using namespace std::chrono;
    const year_month_day date{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
    // Refuses days the month does not have: 2023-02-29 fails here, 2024-02-29 passes.
    if (!date.ok()) return std::nullopt;
    return date;
}

DailyRewards::DailyRewards(StoreAccess store, DateClock clock) : store_(std::move(store)), clock_(std::move(clock)) {}

DailyRewards& DailyRewards::Instance() {
    static DailyRewards rewards([]() -> PrefStore& { return PlayerPrefs::Store(); }, SystemLocalDate);
    return rewards;
}

std::optional<DailyRewards::LastClaim> DailyRewards::ReadLastClaim() {
    PrefStore& store = store_();
    if (!store.HasKey(kClaimKey)) return std::nullopt;
    // A key of another type reads as empty, which is as unreadable as any other bad text.
    const std::string value = store.GetString(kClaimKey, "");
    const std::string_view text = value;
    const size_t space = text.find(' ');
    int day = 0;
    if (space != std::string_view::npos && ParseNumber(text.substr(0, space), day) && day >= 1 && day <= kDays) {
        if (auto date = ParseDate(text.substr(space + 1))) {
            // Forgetting the logged text after a good read means the same bad text is logged again
            // if it comes back later.
            warnedValue_.reset();
            return LastClaim{day, *date};
        }
    }
    if (warnedValue_ != value) {
        warnedValue_ = value;
        log::Warning("daily rewards: the stored claim \"{}\" is unreadable; the row starts again at day 1",
                     Printable(value));
    }
    return std::nullopt;
}

DailyRewards::Row DailyRewards::Today() {
    const LocalDate today = clock_();
    const std::optional<LastClaim> last = ReadLastClaim();
    if (!last) return {1, 0, today};
    using namespace std::chrono;
    // Going through sys_days counts real calendar days across month ends: 31 January to 1 February
    // is 1. A claim dated after today gives a negative count.
    const auto daysSince = (sys_days(today) - sys_days(last->date)).count();
    if (daysSince == 0) return {0, last->day, today};
    // Day 3 claimed yesterday gives {4, 3}: day 4 is open and three are done. Day 7 claimed
    // yesterday gives {1, 0}.
    if (daysSince == 1) return last->day >= kDays ? Row{1, 0, today} : Row{last->day + 1, last->day, today};
    // A day went by without a claim, or the claim is dated after today (the clock was set back):
    // either way a new row.
    return {1, 0, today};
}

int DailyRewards::ClaimableDay() { return Today().claimable; }

int DailyRewards::DoneDays() { return Today().done; }

bool DailyRewards::Claim() {
    const Row row = Today();
    if (row.claimable == 0) {
        log::Info("daily rewards: today's day is already claimed");
        return false;
    }
    // Stores the date the row was worked out for; asking the clock again could cross midnight and
    // date the claim a day late.
    if (!store_().SetString(kClaimKey, fmt::format("{} {}", row.claimable, FormatDate(row.today)))) return false;
    Report(row.claimable);
    return true;
}

size_t DailyRewards::Report(int day) {
    // Listeners are called from a snapshot of ids, each looked up again just before its call,
    // because a listener that adds or removes others can invalidate iterators into listeners_.
    std::vector<ListenerId> ids;
    ids.reserve(listeners_.size());
    for (const auto& entry : listeners_) ids.push_back(entry.first);
    size_t heard = 0;
    for (ListenerId id : ids) {
        auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const auto& e) { return e.first == id; });
        if (it == listeners_.end()) continue;
        // A copy: the listener may remove itself, which would destroy the one being run.
        Listener listener = it->second;
        ++heard;
        listener(day);
    }
    return heard;
}

DailyRewards::ListenerId DailyRewards::AddListener(Listener listener) {
    const ListenerId id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void DailyRewards::RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const auto& e) { return e.first == id; });
}

}  // namespace fw
