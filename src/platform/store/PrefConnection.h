#pragma once
// One SQLite connection to a preference file. The file is the player's and may have been
// edited by anyone, so it is opened as untrusted input: no triggers, no views, no functions
// called from its schema, and only the store's own table accepted.
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/store/PrefStore.h"

namespace fw::detail {

struct StmtDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

/// What went wrong, as SQLite and the operating system told it.
struct PrefError {
    int rc = SQLITE_OK;
    int sysErrno = 0;  // errno of the failed system call, 0 when none
    std::string text;  // SQLite's message, with the system's reason when there is one

    /// The error `rc` of the last call on `db`.
    static PrefError Of(sqlite3* db, int rc, const std::string& step);
};

/// How a connection reaches its file.
enum class Access {
    ReadWrite,  // creates the file and its table when missing; commits go through a WAL
    ReadOnly,   // reads the file and its WAL, writes nothing
    Immutable,  // reads the main file alone, with no locks and no WAL: for a folder nothing can be written to
    Memory,     // no file at all
};

struct PrefConnection {
    sqlite3* db = nullptr;
    // Prepared once for the store's lifetime (not on ReadOnly and Immutable connections).
    Stmt get, has, set, erase, eraseAll;
    bool hasTable = true;  // false for a file that can only be read and holds no store yet

    ~PrefConnection();

    /// Closing normally checkpoints the WAL into the main file; a file we are about to set
    /// aside should keep the bytes it had.
    void CloseWithoutCheckpoint();
};

struct OpenResult {
    std::unique_ptr<PrefConnection> conn;
    bool broken = false;  // the file is not a usable store, as opposed to merely unavailable
    PrefError error;
};

OpenResult OpenConnection(const std::filesystem::path& file, Access access);

/// Copies every preference of `from` into `to`, which must hold none, types and all. Stops at
/// the first error (set in `error`); what was copied by then stays. Returns how many it copied.
int CopyPrefs(PrefConnection& from, PrefConnection& to, PrefError& error);

/// True when `rc` says the file cannot take writes any more (full, read-only, gone, locked),
/// as opposed to a refused value or a mistake in the statement.
bool MeansUnwritable(int rc);

/// The player-facing kind of an error that stopped writes.
SaveProblem ProblemOf(const PrefError& e);

}  // namespace fw::detail
