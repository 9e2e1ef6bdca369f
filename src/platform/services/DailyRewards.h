#pragma once
// Daily rewards: a row of seven days, one claimed per calendar day. A claim takes the next day
// of the row; a calendar day without a claim starts the row again at day 1, and so does a claim
// after day 7. The last claim (its day and local date) lives in the preference store under one
// key, so it is written in one commit. Listeners hear the claimed day number; what a day is
// worth is theirs to decide.
#include <chrono>
#include <cstddef>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fw {

class PrefStore;

using LocalDate = std::chrono::year_month_day;
/// Today's date on the player's local calendar.
using DateClock = std::function<LocalDate()>;
/// The local calendar date of a moment, in the time zone the process runs in.
LocalDate LocalDateOf(std::time_t moment);
/// LocalDateOf(now).
LocalDate SystemLocalDate();

/// "YYYY-MM-DD".
std::string FormatDate(LocalDate date);
/// Nullopt for text that is not exactly a valid "YYYY-MM-DD" date.
std::optional<LocalDate> ParseDate(std::string_view text);

class DailyRewards {
public:
    static constexpr int kDays = 7;
    /// The store key of the last claim ("<day> <YYYY-MM-DD>"); dotted so no game key can be it.
    static constexpr std::string_view kClaimKey = "fw.daily.lastClaim";

    using StoreAccess = std::function<PrefStore&()>;
    using Listener = std::function<void(int day)>;
    using ListenerId = int;

    /// The store is reached through `store` on every use, so a store reopened later is the one
    /// read and written.
    DailyRewards(StoreAccess store, DateClock clock);

    /// The game's calendar: the player's preferences and the system's local date.
    static DailyRewards& Instance();

    /// The day a claim now would take (1 to 7), or 0 when today's is already claimed.
    int ClaimableDay();
    /// How many days of the current row are claimed: days 1 to DoneDays() are done (0 to 7).
    int DoneDays();

    /// Claims today's day, stores it and reports it. False, with nothing reported, when today
    /// is already claimed or the store did not take the claim (it could be claimed again after
    /// a restart otherwise).
    bool Claim();

    /// Tells every listener registered now that `day` was claimed. Returns how many heard it.
    /// A listener may add or remove listeners while it runs: one removed is not called
    /// afterwards, one added hears the next report.
    size_t Report(int day);

    ListenerId AddListener(Listener listener);
    /// Unknown or already removed ids are ignored.
    void RemoveListener(ListenerId id);
    size_t listenerCount() const { return listeners_.size(); }

private:
    struct LastClaim {
        int day;         // 1 to 7
        LocalDate date;  // local date of the claim
    };
    struct Row {
        int claimable;    // day a claim now takes, 0 when today's is taken
        int done;         // days 1 to done of the row are claimed
        LocalDate today;  // the clock's date the row was worked out for
    };
    std::optional<LastClaim> ReadLastClaim();
    Row Today();

    StoreAccess store_;
    DateClock clock_;
    std::vector<std::pair<ListenerId, Listener>> listeners_;
    ListenerId nextId_ = 1;
    std::optional<std::string> warnedValue_;  // the unreadable stored value last logged, so it is logged once
};

}  // namespace fw
