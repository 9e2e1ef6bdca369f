#include "platform/store/PrefConnection.h"

#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

#include "platform/core/Log.h"

namespace fw::detail {
namespace fs = std::filesystem;

namespace {

// `value` has no declared type, so SQLite keeps each value in the storage class it was bound
// with and never converts it: that class is the preference's type. INTEGER is an int, REAL a
// float, TEXT a string, and NULL a NaN float (SQLite stores a bound NaN as NULL). The text is
// also what SQLite keeps in the schema, so a table of any other shape is told by its text.
constexpr const char* kTableSql = "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

// Long enough to ride out another connection's checkpoint, short enough not to hang a frame
// for long when something else holds the file.
constexpr int kBusyTimeoutMs = 2000;

bool MeansBrokenFile(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// A URI for SQLite's own parameters: every byte that could be read as URI syntax is escaped.
std::string FileUri(const fs::path& file, const char* query) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : file.string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '.' || c == '-' || c == '_' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xf];
        }
    }
    return uri + "?" + query;
}

// The schema is the file's, so nothing in it may run: triggers and views are off, functions
// in it must be harmless ones, and SQL cannot write the schema itself.
bool Harden(sqlite3* db) {
    const std::pair<int, int> settings[] = {
        {SQLITE_DBCONFIG_ENABLE_TRIGGER, 0},
        {SQLITE_DBCONFIG_ENABLE_VIEW, 0},
        {SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0},
        {SQLITE_DBCONFIG_DEFENSIVE, 1},
    };
    for (const auto& [option, on] : settings) {
        int now = -1;
        if (sqlite3_db_config(db, option, on, &now) != SQLITE_OK || now != on) return false;
    }
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, PrefStore::kMaxBytes);
    return true;
}

std::string Text(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, column))) : std::string();
}

int Prepare(sqlite3* db, const char* sql, Stmt& out, unsigned flags = 0) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, flags, &raw, nullptr);
    out.reset(raw);
    return rc;
}

enum class Shape { Missing, Sound, Foreign };

// Whether the file holds the store's table as the store made it, and nothing that hangs on it.
// Triggers and views elsewhere never run, so they only earn a warning.
int CheckShape(sqlite3* db, const fs::path& file, Shape& shape, std::string& why) {
    Stmt s;
    int rc = Prepare(db,
                     "SELECT type, name, sql FROM sqlite_schema "
                     "WHERE name = 'prefs' COLLATE NOCASE OR tbl_name = 'prefs' COLLATE NOCASE "
                     "OR type IN ('trigger', 'view')",
                     s);
    if (rc != SQLITE_OK) return rc;
    shape = Shape::Missing;
    int ignored = 0;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        const std::string type = Text(s.get(), 0), name = Text(s.get(), 1), sql = Text(s.get(), 2);
        if (type == "trigger" || type == "view") {
            ++ignored;
        } else if (type == "table" && name == "prefs" && sql == kTableSql && shape == Shape::Missing) {
            shape = Shape::Sound;
        } else {
            shape = Shape::Foreign;
            why = "the table is not the store's: " + type + " " + name + (sql.empty() ? "" : ": " + sql);
            return SQLITE_DONE;
        }
    }
    if (rc == SQLITE_DONE && ignored > 0)
        log::Warning("prefs: {} holds {} trigger(s) or view(s); they are ignored", file.string(), ignored);
    return rc;
}

}  // namespace

PrefError PrefError::Of(sqlite3* db, int rc, const std::string& step) {
    PrefError e;
    e.rc = rc;
    // The system's errno is only about this error when the error was one of I/O.
    e.sysErrno = db && MeansUnwritable(rc) ? sqlite3_system_errno(db) : 0;
    e.text = (step.empty() ? "" : step + ": ") + (db ? sqlite3_errmsg(db) : "out of memory");
    if (e.sysErrno != 0) e.text += std::string(" (") + std::strerror(e.sysErrno) + ")";
    return e;
}

PrefConnection::~PrefConnection() {
    get.reset();
    has.reset();
    set.reset();
    erase.reset();
    eraseAll.reset();
    sqlite3_close_v2(db);
}

void PrefConnection::CloseWithoutCheckpoint() {
    if (db) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

OpenResult OpenConnection(const fs::path& file, Access access) {
    auto c = std::make_unique<PrefConnection>();
    OpenResult out;
    auto fail = [&](int rc, const std::string& step, bool schemaStep = false) {
        const int primary = rc & 0xff;
        out.broken = MeansBrokenFile(rc) || (schemaStep && (primary == SQLITE_ERROR || primary == SQLITE_TOOBIG));
        out.error = PrefError::Of(c->db, rc, step);
        c->CloseWithoutCheckpoint();
        return std::move(out);
    };

    int rc = SQLITE_OK;
    switch (access) {
        case Access::ReadWrite:
            rc = sqlite3_open_v2(file.c_str(), &c->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
            break;
        case Access::ReadOnly:
            rc = sqlite3_open_v2(FileUri(file, "mode=ro").c_str(), &c->db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                 nullptr);
            break;
        case Access::Immutable:
            rc = sqlite3_open_v2(FileUri(file, "immutable=1").c_str(), &c->db,
                                 SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
            break;
        case Access::Memory:
            rc = sqlite3_open_v2(":memory:", &c->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
            break;
    }
    if (rc != SQLITE_OK) return fail(rc, "open");
    // SQLite opens a file it may not write read-only without a word; the store must know now.
    if (access == Access::ReadWrite && sqlite3_db_readonly(c->db, "main") == 1) {
        out.error = {SQLITE_READONLY, 0, "open: the file is read-only"};
        return out;
    }
    if (!Harden(c->db)) return fail(SQLITE_MISUSE, "turning off triggers and views");
    sqlite3_busy_timeout(c->db, kBusyTimeoutMs);
    const bool writable = access == Access::ReadWrite || access == Access::Memory;

    // Read-only checks come first so that a broken file is set aside unchanged.
    {
        Stmt check;
        rc = Prepare(c->db, "PRAGMA quick_check", check);
        if (rc != SQLITE_OK) return fail(rc, "quick_check");
        rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) return fail(rc, "quick_check");
        const std::string verdict = Text(check.get(), 0);
        if (verdict != "ok") {
            out.broken = true;
            out.error = {SQLITE_CORRUPT, 0, "quick_check: " + verdict};
            c->CloseWithoutCheckpoint();
            return out;
        }
    }

    Shape shape = Shape::Missing;
    std::string foreign;
    rc = CheckShape(c->db, file, shape, foreign);
    if (rc != SQLITE_DONE) return fail(rc, "reading the schema", true);
    if (shape == Shape::Foreign) {
        out.broken = true;
        out.error = {SQLITE_FORMAT, 0, foreign};
        c->CloseWithoutCheckpoint();
        return out;
    }
    if (shape == Shape::Missing) {
        // A file that can only be read and has no table holds nothing: an empty store.
        if (!writable) {
            c->hasTable = false;
            out.conn = std::move(c);
            return out;
        }
        rc = sqlite3_exec(c->db, kTableSql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc, "create table", true);
    }

    // Read every row once, the way the game will, so an unreadable record shows up now and not
    // in the middle of a ride.
    {
        Stmt scan;
        rc = Prepare(c->db, "SELECT key, value FROM prefs", scan);
        if (rc != SQLITE_OK) return fail(rc, "read table", true);
        while ((rc = sqlite3_step(scan.get())) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) return fail(rc, "read table", true);
    }
    if (!writable) {
        out.conn = std::move(c);
        return out;
    }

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
        rc = Prepare(c->db, sql, *slot, SQLITE_PREPARE_PERSISTENT);
        if (rc != SQLITE_OK) return fail(rc, "prepare", true);
    }

    // WAL with synchronous=NORMAL: a commit is written to the WAL file before the call returns
    // but not fsynced. The OS holds it, so it survives the game being killed or crashing; only
    // a power cut or kernel crash can lose the last few commits, and never corrupts the file.
    // Syncing every commit (FULL) would cost milliseconds per write.
    if (access == Access::ReadWrite) {
        Stmt mode;
        rc = Prepare(c->db, "PRAGMA journal_mode = WAL", mode);
        if (rc == SQLITE_OK) rc = sqlite3_step(mode.get());
        if (rc != SQLITE_ROW) return fail(rc, "journal_mode");
        const std::string got = Text(mode.get(), 0);
        if (got != "wal") log::Warning("prefs: {} runs in journal mode '{}', not WAL", file.string(), got);
        rc = sqlite3_exec(c->db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc, "synchronous");
    }

    out.conn = std::move(c);
    return out;
}

int CopyPrefs(PrefConnection& from, PrefConnection& to, PrefError& error) {
    if (!from.hasTable) return 0;
    Stmt scan, insert;
    int rc = Prepare(from.db, "SELECT key, value FROM prefs", scan);
    if (rc != SQLITE_OK) {
        error = PrefError::Of(from.db, rc, "reading the values");
        return 0;
    }
    rc = Prepare(to.db, "INSERT INTO prefs (key, value) VALUES (?1, ?2)", insert);
    if (rc != SQLITE_OK) {
        error = PrefError::Of(to.db, rc, "copying the values");
        return 0;
    }
    int copied = 0;
    sqlite3_exec(to.db, "BEGIN", nullptr, nullptr, nullptr);
    while ((rc = sqlite3_step(scan.get())) == SQLITE_ROW) {
        // Binding the column's own value keeps its storage class, which is the value's type.
        sqlite3_bind_value(insert.get(), 1, sqlite3_column_value(scan.get(), 0));
        sqlite3_bind_value(insert.get(), 2, sqlite3_column_value(scan.get(), 1));
        const int put = sqlite3_step(insert.get());
        sqlite3_reset(insert.get());
        if (put != SQLITE_DONE) {
            error = PrefError::Of(to.db, put, "copying the values");
            break;
        }
        ++copied;
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) error = PrefError::Of(from.db, rc, "reading the values");
    sqlite3_exec(to.db, "COMMIT", nullptr, nullptr, nullptr);
    return copied;
}

bool MeansUnwritable(int rc) {
    switch (rc & 0xff) {
        case SQLITE_FULL: case SQLITE_READONLY: case SQLITE_IOERR: case SQLITE_CANTOPEN: case SQLITE_PERM:
        case SQLITE_NOLFS: case SQLITE_BUSY: case SQLITE_LOCKED: case SQLITE_CORRUPT: case SQLITE_NOTADB:
            return true;
        default:
            return false;
    }
}

SaveProblem ProblemOf(const PrefError& e) {
    switch (e.rc & 0xff) {
        case SQLITE_FULL: return SaveProblem::DiskFull;
        case SQLITE_READONLY: case SQLITE_PERM: return SaveProblem::ReadOnly;
        default: break;
    }
    switch (e.sysErrno) {
        case ENOSPC: case EDQUOT: case EFBIG: return SaveProblem::DiskFull;
        case EACCES: case EPERM: case EROFS: return SaveProblem::ReadOnly;
        default: return SaveProblem::Unavailable;
    }
}

}  // namespace fw::detail
