#include "platform/store/PrefStore.h"

#include "platform/core/LocalStamp.h"
#include "platform/core/Log.h"
#include "platform/store/PrefConnection.h"

#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

namespace fw {
namespace fs = std::filesystem;

namespace {

using detail::Access;
using detail::OpenConnection;
using detail::OpenResult;
using detail::PrefConnection;
using detail::PrefError;

// Puts a statement back to its unbound, unstepped state whichever way the call leaves.
struct ResetOnExit {
    sqlite3_stmt* s;
    ~ResetOnExit() {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
};

// A statement's result, with its error taken before the statement is reset.
struct Outcome {
    int rc = SQLITE_DONE;
    PrefError error;
    bool ok() const { return rc == SQLITE_DONE || rc == SQLITE_ROW; }
};

Outcome Failed(sqlite3* db, int rc) { return {rc, PrefError::Of(db, rc, "")}; }

Outcome Step(sqlite3* db, sqlite3_stmt* s) {
    const int rc = sqlite3_step(s);
    return rc == SQLITE_DONE || rc == SQLITE_ROW ? Outcome{rc, {}} : Failed(db, rc);
}

// The key as a log line shows it: a key too big to store is too big to print.
std::string_view Shown(std::string_view key) { return key.substr(0, 64); }

// SQLITE_TOOBIG for text over the store's limit, which would otherwise be stored as NULL.
int BindText(sqlite3_stmt* s, int index, std::string_view text) {
    // An empty string_view may carry a null pointer, which SQLite would bind as NULL.
    const char* data = text.data() ? text.data() : "";
    return sqlite3_bind_text64(s, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// Moves the file and its journals to `<file>.broken-<stamp>`, so that a fresh store can take
// the path and the old bytes stay around for a look. On failure says why in `why`.
bool SetAside(const fs::path& file, std::string& aside, PrefError& why) {
    const std::string name = file.string();
    const std::string base = name + ".broken-" + LocalStamp();
    aside = base;
    for (int n = 2; Exists(aside) || Exists(aside + "-wal"); ++n) aside = base + "-" + std::to_string(n);

    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        why = {SQLITE_CANTOPEN, ec.value(), "cannot rename it: " + ec.message()};
        return false;
    }
    // A stale WAL or hot journal left at the path would be replayed into the new store.
    for (const char* suffix : {"-wal", "-journal"}) {
        const std::string side = name + suffix;
        if (!Exists(side)) continue;
        fs::rename(side, aside + suffix, ec);
        if (ec) fs::remove(side, ec);
        if (Exists(side)) {
            why = {SQLITE_CANTOPEN, ec.value(), "cannot clear " + side};
            return false;
        }
    }
    fs::remove(name + "-shm", ec);  // only an index of the WAL; rebuilt on open
    return true;
}

// A WAL with commits that an immutable read of the main file did not see.
bool HasUnreadWal(const fs::path& file) {
    std::error_code ec;
    const fs::path wal = file.string() + "-wal";
    return fs::is_regular_file(wal, ec) && fs::file_size(wal, ec) > 0 && !ec;
}

}  // namespace

PrefStore::PrefStore(fs::path file) : file_(std::move(file)) {
    const std::string name = file_.string();
    if (name == ":memory:") {
        KeepInMemory(nullptr);
        return;
    }

    std::error_code ec;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), ec);
    const bool existed = Exists(file_);

    OpenResult r = OpenConnection(file_, Access::ReadWrite);
    if (r.conn) {
        conn_ = std::move(r.conn);
        return;
    }

    // Cannot be written, which says nothing about what it holds: read that and play on in memory.
    if (!r.broken && existed) {
        OpenResult read = OpenConnection(file_, Access::ReadOnly);
        bool withoutWal = false;
        // Reading a WAL file needs its index beside it, which a read-only folder may not let
        // SQLite make; the main file alone can still be read.
        if (!read.conn && !read.broken) {
            read = OpenConnection(file_, Access::Immutable);
            withoutWal = true;
        }
        if (read.conn) {
            problem_ = detail::ProblemOf(r.error);
            const int copied = KeepInMemory(read.conn.get());
            log::Error("prefs: cannot write {} ({}); read its {} value(s), and changes are kept in memory only",
                       name, r.error.text, copied);
            if (withoutWal && HasUnreadWal(file_))
                log::Warning("prefs: {}-wal could not be read; the last changes kept only there are missing", name);
            return;
        }
        if (!read.broken) {
            problem_ = detail::ProblemOf(r.error);
            log::Error("prefs: cannot open {} ({}) nor read it ({}); keeping preferences in memory", name,
                       r.error.text, read.error.text);
            KeepInMemory(nullptr);
            return;
        }
        r = std::move(read);
    }

    // Nothing to read: a missing file that cannot be made, or one that is not a store.
    if (!r.broken || !existed) {
        problem_ = detail::ProblemOf(r.error);
        log::Error("prefs: cannot open {} ({}); keeping preferences in memory", name, r.error.text);
        KeepInMemory(nullptr);
        return;
    }

    std::string aside;
    PrefError why;
    if (!SetAside(file_, aside, why)) {
        problem_ = detail::ProblemOf(why);
        log::Error("prefs: {} is broken ({}) and was not set aside ({}); keeping preferences in memory", name,
                   r.error.text, why.text);
        KeepInMemory(nullptr);
        return;
    }
    OpenResult fresh = OpenConnection(file_, Access::ReadWrite);
    if (!fresh.conn) {
        problem_ = detail::ProblemOf(fresh.error);
        log::Error("prefs: {} was broken ({}), moved it to {}, but cannot start a new store there ({}); "
                   "keeping preferences in memory",
                   name, r.error.text, aside, fresh.error.text);
        KeepInMemory(nullptr);
        return;
    }
    log::Error("prefs: {} was broken ({}); moved it to {} and started an empty store", name, r.error.text, aside);
    conn_ = std::move(fresh.conn);
}

PrefStore::~PrefStore() = default;

int PrefStore::KeepInMemory(PrefConnection* from) {
    OpenResult memory = OpenConnection(":memory:", Access::Memory);
    if (!memory.conn) {
        log::Error("prefs: cannot open an in-memory store: {}", memory.error.text);
        conn_.reset();
        return 0;
    }
    int copied = 0;
    if (from) {
        PrefError e;
        copied = detail::CopyPrefs(*from, *memory.conn, e);
        if (e.rc != SQLITE_OK) log::Error("prefs: only {} value(s) of {} could be read: {}", copied, file_.string(), e.text);
    }
    conn_ = std::move(memory.conn);
    return copied;
}

template <typename Run>
bool PrefStore::Write(std::string_view what, std::string_view key, Run run) {
    if (!conn_) return false;
    Outcome o = run(*conn_);
    if (o.ok()) return true;
    // The file stopped taking writes (disk full, made read-only …): the session plays on in
    // memory from what the file held, and this write goes there.
    if (problem_ == SaveProblem::None && file_ != ":memory:" && detail::MeansUnwritable(o.rc)) {
        problem_ = detail::ProblemOf(o.error);
        const int copied = KeepInMemory(conn_.get());
        log::Error("prefs: {} '{}' in {} failed ({}); from now on changes are kept in memory only, starting from "
                   "the {} value(s) it held",
                   what, key, file_.string(), o.error.text, copied);
        if (!conn_) return false;
        o = run(*conn_);
        if (o.ok()) return true;
    }
    log::Error("prefs: {} '{}' in {} failed: {}", what, key, file_.string(), o.error.text);
    return false;
}

namespace {

// Looks the key up and lets `extract` take the value if it is of the wanted type.
template <typename T, typename Extract>
T Read(PrefConnection* c, const fs::path& file, std::string_view key, T def, Extract extract) {
    if (!c) return def;
    sqlite3_stmt* s = c->get.get();
    ResetOnExit reset{s};
    if (const int rc = BindText(s, 1, key); rc != SQLITE_OK) {
        log::Error("prefs: reading '{}' from {} failed: {}", Shown(key), file.string(),
                   Failed(c->db, rc).error.text);
        return def;
    }
    const Outcome o = Step(c->db, s);
    if (o.rc == SQLITE_ROW) {
        std::optional<T> v = extract(s);
        return v ? std::move(*v) : def;
    }
    if (!o.ok()) log::Error("prefs: reading '{}' from {} failed: {}", key, file.string(), o.error.text);
    return def;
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
            case SQLITE_FLOAT: {
                // A file may hold any double; one beyond a float's range is not a float.
                const double v = sqlite3_column_double(s, 0);
                if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max()) return std::nullopt;
                return static_cast<float>(v);
            }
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

namespace {

// Binds the key, lets `bindValue` bind ?2, and runs the upsert.
template <typename BindValue>
Outcome Upsert(PrefConnection& c, std::string_view key, BindValue bindValue) {
    sqlite3_stmt* s = c.set.get();
    ResetOnExit reset{s};
    if (const int rc = BindText(s, 1, key); rc != SQLITE_OK) return Failed(c.db, rc);
    if (const int rc = bindValue(s); rc != SQLITE_OK) return Failed(c.db, rc);
    return Step(c.db, s);
}

}  // namespace

bool PrefStore::SetInt(std::string_view key, int value) {
    return Write("writing", Shown(key), [&](PrefConnection& c) {
        return Upsert(c, key, [&](sqlite3_stmt* s) { return sqlite3_bind_int(s, 2, value); });
    });
}

bool PrefStore::SetFloat(std::string_view key, float value) {
    return Write("writing", Shown(key), [&](PrefConnection& c) {
        return Upsert(c, key, [&](sqlite3_stmt* s) {
            return std::isnan(value) ? sqlite3_bind_null(s, 2) : sqlite3_bind_double(s, 2, value);
        });
    });
}

bool PrefStore::SetString(std::string_view key, std::string_view value) {
    return Write("writing", Shown(key), [&](PrefConnection& c) {
        return Upsert(c, key, [&](sqlite3_stmt* s) { return BindText(s, 2, value); });
    });
}

bool PrefStore::HasKey(std::string_view key) {
    if (!conn_) return false;
    sqlite3_stmt* s = conn_->has.get();
    ResetOnExit reset{s};
    if (BindText(s, 1, key) != SQLITE_OK) return false;  // too long to have been stored
    const Outcome o = Step(conn_->db, s);
    if (o.rc == SQLITE_ROW) return true;
    if (!o.ok()) log::Error("prefs: looking up '{}' in {} failed: {}", Shown(key), file_.string(), o.error.text);
    return false;
}

bool PrefStore::DeleteKey(std::string_view key) {
    return Write("deleting", Shown(key), [&](PrefConnection& c) {
        sqlite3_stmt* s = c.erase.get();
        ResetOnExit reset{s};
        if (const int rc = BindText(s, 1, key); rc != SQLITE_OK) return Failed(c.db, rc);
        return Step(c.db, s);
    });
}

bool PrefStore::DeleteAll() {
    return Write("deleting", "*", [&](PrefConnection& c) {
        sqlite3_stmt* s = c.eraseAll.get();
        ResetOnExit reset{s};
        return Step(c.db, s);
    });
}

void PrefStore::Save() {}

}  // namespace fw
