#include "platform/store/PrefStore.h"

#include "platform/core/Log.h"

#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

namespace fw {
namespace fs = std::filesystem;

namespace {

// `value` has no declared type, so SQLite keeps each value in the storage class it was bound
// with and never converts it: that class is the preference's type. INTEGER is an int, REAL a
// float, TEXT a string, and NULL a NaN float (SQLite stores a bound NaN as NULL).
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

// Long enough to ride out another connection's checkpoint, short enough not to hang a frame
// for long when something else holds the file.
constexpr int kBusyTimeoutMs = 2000;

struct StmtDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

// Puts a statement back to its unbound, unstepped state whichever way the call leaves.
struct ResetOnExit {
    sqlite3_stmt* s;
    ~ResetOnExit() {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
};

void BindText(sqlite3_stmt* s, int index, std::string_view text) {
    // An empty string_view may carry a null pointer, which SQLite would bind as NULL.
    const char* data = text.data() ? text.data() : "";
    sqlite3_bind_text64(s, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

bool MeansBrokenFile(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

std::string Stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

}  // namespace

namespace detail {

struct PrefConnection {
    sqlite3* db = nullptr;
    Stmt get, has, set, erase, eraseAll;

    ~PrefConnection() {
        get.reset();
        has.reset();
        set.reset();
        erase.reset();
        eraseAll.reset();
        sqlite3_close_v2(db);
    }

    // Closing normally checkpoints the WAL into the main file; a file we are about to set
    // aside should keep the bytes it had.
    void CloseWithoutCheckpoint() {
        if (db) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }

    std::string Message() const { return db ? sqlite3_errmsg(db) : "out of memory"; }
};

}  // namespace detail

namespace {

using detail::PrefConnection;

struct OpenResult {
    std::unique_ptr<PrefConnection> conn;
    bool broken = false;  // the file is not a usable store, as opposed to merely unavailable
    std::string error;
};

OpenResult OpenConnection(const std::string& name, bool onDisk) {
    auto c = std::make_unique<PrefConnection>();
    OpenResult out;
    auto fail = [&](int rc, const std::string& step, bool schemaStep = false) {
        out.broken = MeansBrokenFile(rc) || (schemaStep && (rc & 0xff) == SQLITE_ERROR);
        out.error = step + ": " + c->Message();
        c->CloseWithoutCheckpoint();
        return std::move(out);
    };

    int rc = sqlite3_open_v2(name.c_str(), &c->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc != SQLITE_OK) return fail(rc, "open");
    sqlite3_busy_timeout(c->db, kBusyTimeoutMs);

    // Read-only checks come first so that a broken file is set aside unchanged.
    {
        sqlite3_stmt* raw = nullptr;
        rc = sqlite3_prepare_v2(c->db, "PRAGMA quick_check", -1, &raw, nullptr);
        Stmt check(raw);
        if (rc != SQLITE_OK) return fail(rc, "quick_check");
        rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) return fail(rc, "quick_check");
        const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        const std::string verdict = first ? first : "";
        if (verdict != "ok") {
            out.broken = true;
            out.error = "quick_check: " + verdict;
            c->CloseWithoutCheckpoint();
            return out;
        }
    }

    // Writes only if the table is missing; a table of the wrong shape is caught below.
    rc = sqlite3_exec(c->db, kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "create table", true);

    // Kept for the store's lifetime: preparing costs more than running these.
    const std::pair<Stmt*, const char*> statements[] = {
        {&c->get, "SELECT value FROM prefs WHERE key = ?1"},
        {&c->has, "SELECT 1 FROM prefs WHERE key = ?1"},
        {&c->set,
         "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
         "ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
        {&c->erase, "DELETE FROM prefs WHERE key = ?1"},
        {&c->eraseAll, "DELETE FROM prefs"},
    };
    for (const auto& [slot, sql] : statements) {
        sqlite3_stmt* raw = nullptr;
        rc = sqlite3_prepare_v3(c->db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        slot->reset(raw);
        if (rc != SQLITE_OK) return fail(rc, "prepare", true);
    }

    // Read every row once, the way the game will, so an unreadable record shows up now and not
    // in the middle of a ride.
    {
        sqlite3_stmt* raw = nullptr;
        rc = sqlite3_prepare_v2(c->db, "SELECT key, value FROM prefs", -1, &raw, nullptr);
        Stmt scan(raw);
        if (rc != SQLITE_OK) return fail(rc, "read table", true);
        while ((rc = sqlite3_step(scan.get())) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) return fail(rc, "read table");
    }

    // WAL with synchronous=NORMAL: a commit is written to the WAL file before the call returns
    // but not fsynced. The OS holds it, so it survives the game being killed or crashing; only
    // a power cut or kernel crash can lose the last few commits, and never corrupts the file.
    // Syncing every commit (FULL) would cost milliseconds per write.
    if (onDisk) {
        sqlite3_stmt* raw = nullptr;
        rc = sqlite3_prepare_v2(c->db, "PRAGMA journal_mode = WAL", -1, &raw, nullptr);
        Stmt mode(raw);
        if (rc == SQLITE_OK) rc = sqlite3_step(mode.get());
        if (rc != SQLITE_ROW) return fail(rc, "journal_mode");
        const auto* got = reinterpret_cast<const char*>(sqlite3_column_text(mode.get(), 0));
        if (!got || std::string_view(got) != "wal")
            log::Warning("prefs: {} runs in journal mode '{}', not WAL", name, got ? got : "");
        rc = sqlite3_exec(c->db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc, "synchronous");
    }

    out.conn = std::move(c);
    return out;
}

// Moves the file and its journals to `<file>.broken-<stamp>`, so that a fresh store can take
// the path and the old bytes stay around for a look.
bool SetAside(const fs::path& file, std::string& aside, std::string& why) {
    const std::string name = file.string();
    const std::string base = name + ".broken-" + Stamp();
    aside = base;
    for (int n = 2; Exists(aside) || Exists(aside + "-wal"); ++n) aside = base + "-" + std::to_string(n);

    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        why = "cannot rename it: " + ec.message();
        return false;
    }
    // A stale WAL or hot journal left at the path would be replayed into the new store.
    for (const char* suffix : {"-wal", "-journal"}) {
        const std::string side = name + suffix;
        if (!Exists(side)) continue;
        fs::rename(side, aside + suffix, ec);
        if (ec) fs::remove(side, ec);
        if (Exists(side)) {
            why = "cannot clear " + side;
            return false;
        }
    }
    fs::remove(name + "-shm", ec);  // only an index of the WAL; rebuilt on open
    return true;
}

std::unique_ptr<PrefConnection> OpenInMemory() { return OpenConnection(":memory:", false).conn; }

}  // namespace

PrefStore::PrefStore(fs::path file) : file_(std::move(file)) {
    const std::string name = file_.string();
    if (name == ":memory:") {
        OpenResult r = OpenConnection(name, false);
        if (!r.conn) log::Error("prefs: cannot open an in-memory store: {}", r.error);
        conn_ = std::move(r.conn);
        return;
    }

    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    const bool existed = Exists(file_);

    OpenResult r = OpenConnection(name, true);
    if (r.conn) {
        conn_ = std::move(r.conn);
        return;
    }
    // Locked, unreadable or out of space: the file may be fine, so leave it alone.
    if (!r.broken || !existed) {
        log::Error("prefs: cannot open {} ({}); keeping preferences in memory", name, r.error);
        conn_ = OpenInMemory();
        return;
    }

    std::string aside, why;
    if (!SetAside(file_, aside, why)) {
        log::Error("prefs: {} is broken ({}) and was not set aside ({}); keeping preferences in memory",
                   name, r.error, why);
        conn_ = OpenInMemory();
        return;
    }
    OpenResult fresh = OpenConnection(name, true);
    if (!fresh.conn) {
        log::Error("prefs: {} was broken ({}), moved it to {}, but cannot start a new store there ({}); "
                   "keeping preferences in memory",
                   name, r.error, aside, fresh.error);
        conn_ = OpenInMemory();
        return;
    }
    log::Error("prefs: {} was broken ({}); moved it to {} and started an empty store", name, r.error, aside);
    conn_ = std::move(fresh.conn);
}

PrefStore::~PrefStore() = default;

namespace {

// Looks the key up and lets `extract` take the value if it is of the wanted type.
template <typename T, typename Extract>
T Read(PrefConnection* c, const fs::path& file, std::string_view key, T def, Extract extract) {
    if (!c) return def;
    sqlite3_stmt* s = c->get.get();
    ResetOnExit reset{s};
    BindText(s, 1, key);
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
        std::optional<T> v = extract(s);
        return v ? std::move(*v) : def;
    }
    if (rc != SQLITE_DONE) log::Error("prefs: reading '{}' from {} failed: {}", key, file.string(), c->Message());
    return def;
}

void Run(PrefConnection* c, sqlite3_stmt* s, const fs::path& file, std::string_view what, std::string_view key) {
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        log::Error("prefs: {} '{}' in {} failed: {}", what, key, file.string(), c->Message());
}

}  // namespace

int PrefStore::GetInt(std::string_view key, int def) {
    return Read<int>(conn_.get(), file_, key, def, [](sqlite3_stmt* s) -> std::optional<int> {
        if (sqlite3_column_type(s, 0) != SQLITE_INTEGER) return std::nullopt;
        const sqlite3_int64 v = sqlite3_column_int64(s, 0);
        if (v < INT_MIN || v > INT_MAX) return std::nullopt;
        return static_cast<int>(v);
    });
}

float PrefStore::GetFloat(std::string_view key, float def) {
    return Read<float>(conn_.get(), file_, key, def, [](sqlite3_stmt* s) -> std::optional<float> {
        switch (sqlite3_column_type(s, 0)) {
            case SQLITE_FLOAT: return static_cast<float>(sqlite3_column_double(s, 0));
            case SQLITE_NULL: return std::numeric_limits<float>::quiet_NaN();
            default: return std::nullopt;
        }
    });
}

std::string PrefStore::GetString(std::string_view key, std::string_view def) {
    return Read<std::string>(conn_.get(), file_, key, std::string(def),
                             [](sqlite3_stmt* s) -> std::optional<std::string> {
                                 if (sqlite3_column_type(s, 0) != SQLITE_TEXT) return std::nullopt;
                                 const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
                                 return std::string(text ? text : "", sqlite3_column_bytes(s, 0));
                             });
}

void PrefStore::SetInt(std::string_view key, int value) {
    if (!conn_) return;
    sqlite3_stmt* s = conn_->set.get();
    ResetOnExit reset{s};
    BindText(s, 1, key);
    sqlite3_bind_int(s, 2, value);
    Run(conn_.get(), s, file_, "writing", key);
}

void PrefStore::SetFloat(std::string_view key, float value) {
    if (!conn_) return;
    sqlite3_stmt* s = conn_->set.get();
    ResetOnExit reset{s};
    BindText(s, 1, key);
    if (std::isnan(value))
        sqlite3_bind_null(s, 2);
    else
        sqlite3_bind_double(s, 2, value);
    Run(conn_.get(), s, file_, "writing", key);
}

void PrefStore::SetString(std::string_view key, std::string_view value) {
    if (!conn_) return;
    sqlite3_stmt* s = conn_->set.get();
    ResetOnExit reset{s};
    BindText(s, 1, key);
    BindText(s, 2, value);
    Run(conn_.get(), s, file_, "writing", key);
}

bool PrefStore::HasKey(std::string_view key) {
    if (!conn_) return false;
    sqlite3_stmt* s = conn_->has.get();
    ResetOnExit reset{s};
    BindText(s, 1, key);
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) log::Error("prefs: looking up '{}' in {} failed: {}", key, file_.string(), conn_->Message());
    return false;
}

void PrefStore::DeleteKey(std::string_view key) {
    if (!conn_) return;
    sqlite3_stmt* s = conn_->erase.get();
    ResetOnExit reset{s};
    BindText(s, 1, key);
    Run(conn_.get(), s, file_, "deleting", key);
}

void PrefStore::DeleteAll() {
    if (!conn_) return;
    sqlite3_stmt* s = conn_->eraseAll.get();
    ResetOnExit reset{s};
    Run(conn_.get(), s, file_, "deleting", "*");
}

void PrefStore::Save() {}

}  // namespace fw
