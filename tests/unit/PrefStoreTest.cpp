/*
 * Checks a typed key-value store kept in a SQLite file, and the static PlayerPrefs front that
 * holds one such store. The fixture gives each test its own temporary folder and an emptied log,
 * so a test can judge the store by three things: the values it returns, the error lines it logs
 * and the files it leaves behind. Most tests write through one store, let it go out of scope so
 * that the file is closed, and then open a second one on the same path. Damage is made from
 * outside, with raw bytes or a separate SQLite connection. Tests that kill a writer or forbid file
 * growth fork a child and hear from it through a pipe.
 */
#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/PrefStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace fw {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened yields an empty
// string, not an error.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream closes on return, so a store opened next sees all
// the bytes.
void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Works on the file through a connection of its own, so it can make tables, triggers and views
// that the store's interface has no call for. A failed ASSERT returns from this helper alone; the
// calling test goes on.
void RunSql(const fs::path& p, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(p.string().c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    // err stays null when the SQL succeeds, and sqlite3_free accepts null.
    sqlite3_free(err);
    sqlite3_close(db);
}

// Does not follow links, so a dangling link counts as present. An error other than "not found"
// also gives true.
bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

// The pointers lead into the log's own lines: read them before the log is cleared or written to
// again.
std::vector<const LogLine*> Errors() {
    std::vector<const LogLine*> out;
    for (const LogLine& line : log::Lines())
        if (line.level == LogLevel::Error) out.push_back(&line);
    return out;
}

class PrefStoreTest : public ::testing::Test {
protected:
    // Silences and empties the log first, so that the error counts in a test cover that test
    // alone.
    void SetUp() override {
        log::SetEcho(false);
        log::Clear();
        std::string pattern = (fs::temp_directory_path() / "fw-prefs-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in place, so it needs a writable buffer, and
        // dir_ can be taken only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
        dir_ = pattern;
    }
    void TearDown() override {
        // PlayerPrefs is static and outlives the test. Its store may sit on a file in dir_, so it
        // is closed before the folder is removed.
        PlayerPrefs::Close();
        std::error_code ec;
        fs::remove_all(dir_, ec);
        log::Clear();
    }

    fs::path Path(const std::string& name = "prefs.db") const { return dir_ / name; }

    // The main files moved aside for `file`: <name>.broken-YYYYmmdd-HHMMSS, maybe with a -N to
    // tell apart two in one second, but not their -wal companions.
    std::vector<fs::path> SetAside(const fs::path& file) const {
        const std::string prefix = file.filename().string() + ".broken-";
        // Tests the shape and not whether the date is real. "12345678-123456" (15 characters) and
        // "12345678-123456-2" pass; "12345678-123456-" fails on its length of 16, and
        // "12345678-123456-wal" fails at index 16, where 'w' is no digit.
        auto isStamp = [](std::string_view s) {
            if (s.size() < 15 || s[8] != '-') return false;
            if (s.size() > 15 && (s[15] != '-' || s.size() == 16)) return false;
            for (size_t i = 0; i < s.size(); ++i)
                if (i != 8 && i != 15 && !std::isdigit(static_cast<unsigned char>(s[i]))) return false;
            return true;
        };
        std::vector<fs::path> out;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            const std::string name = entry.path().filename().string();
            // starts_with has to come first: substr throws when the name is shorter than the
            // prefix.
            if (name.starts_with(prefix) && isStamp(std::string_view(name).substr(prefix.size())))
                out.push_back(entry.path());
        }
        return out;
    }

    fs::path dir_;
};

TEST_F(PrefStoreTest, ValuesRoundTripAndMissingKeysGiveDefaults) {
    PrefStore store(Path());

    EXPECT_EQ(store.GetInt("none"), 0);
    EXPECT_EQ(store.GetInt("none", -7), -7);
    EXPECT_EQ(store.GetFloat("none"), 0.0f);
    EXPECT_EQ(store.GetFloat("none", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("none"), "");
    EXPECT_EQ(store.GetString("none", "fallback"), "fallback");
    EXPECT_FALSE(store.HasKey("none"));

    // The default, 42, is none of the values written, so a lost write cannot pass for a good one.
    for (int v : {0, 1, -1, INT_MAX, INT_MIN}) {
        store.SetInt("int", v);
        EXPECT_EQ(store.GetInt("int", 42), v);
    }
    // The comparison is exact: a float must come back bit-true in value, even 0.1f, which has no
    // exact binary form.
    for (float v : {0.1f, -3.75f, 1e-30f, std::numeric_limits<float>::max(),
                    std::numeric_limits<float>::infinity()}) {
        store.SetFloat("float", v);
        EXPECT_EQ(store.GetFloat("float", 42.0f), v);
    }
    // NaN needs its own check because it never equals itself. SQLite stores a bound NaN as NULL,
    // so the store has to read that back as a float and not as a missing value, which would give
    // 1.0 here.
    store.SetFloat("nan", std::nanf(""));
    EXPECT_TRUE(std::isnan(store.GetFloat("nan", 1.0f)));

    // The length 3 is passed explicitly, since the string would otherwise end at the NUL inside
    // it.
    const std::string withNul("a\0b", 3), longText(100000, 'x');
    for (std::string_view v : {std::string_view("plain"), std::string_view("ünïcødé ✓"),
                               std::string_view(withNul), std::string_view(longText)}) {
        store.SetString("string", v);
        EXPECT_EQ(store.GetString("string", "d"), v);
    }
    // An empty view may have a null pointer; it is still an empty string, not a missing value.
    store.SetString("empty", std::string_view{});
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "d"), "");
}

// Each Set replaces both value and type under the same key. Getters of another type must answer
// with the default and not convert, so every default here differs from what a conversion would
// give.
TEST_F(PrefStoreTest, AKeyHoldsOneTypeAndOtherTypesReadAsDefault) {
    PrefStore store(":memory:");

    store.SetInt("k", 7);
    EXPECT_EQ(store.GetInt("k", -1), 7);
    EXPECT_EQ(store.GetFloat("k", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("k", "d"), "d");

    // A whole-number float must not pass for an int, nor a numeric string for a number.
    store.SetFloat("k", 7.0f);
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_EQ(store.GetFloat("k", -1.0f), 7.0f);
    EXPECT_EQ(store.GetString("k", "d"), "d");

    store.SetString("k", "7");
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_EQ(store.GetFloat("k", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("k", "d"), "7");

    store.SetInt("k", 8);
    EXPECT_EQ(store.GetString("k", "d"), "d");
    EXPECT_EQ(store.GetInt("k", -1), 8);

    // A stored NaN still counts as a float, so the int and string getters fall back to their
    // defaults.
    store.SetFloat("k", std::nanf(""));
    EXPECT_EQ(store.GetInt("k", -1), -1);
    EXPECT_EQ(store.GetString("k", "d"), "d");
}

TEST_F(PrefStoreTest, DeleteRemovesOneKeyAndDeleteAllEmptiesTheStore) {
    PrefStore store(":memory:");
    store.SetInt("a", 1);
    store.SetFloat("b", 2.0f);
    store.SetString("c", "3");

    store.DeleteKey("b");
    // Deleting a key that was never set is no error; the empty error list at the end covers this.
    store.DeleteKey("never-set");
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetFloat("b", -1.0f), -1.0f);
    EXPECT_TRUE(store.HasKey("c"));

    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("c"));
    store.SetInt("a", 5);
    EXPECT_EQ(store.GetInt("a"), 5);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(PrefStoreTest, ValuesAndDeletesSurviveReopening) {
    {
        // The block ends the store's life, so the next one reads from the file and not from a
        // shared connection.
        PrefStore store(Path());
        store.SetInt("level", 12);
        store.SetFloat("volume", 0.35f);
        store.SetString("rider", "Kit");
        store.SetInt("gone", 1);
        store.DeleteKey("gone");
        store.Save();
    }
    {
        PrefStore store(Path());
        EXPECT_EQ(store.GetInt("level"), 12);
        EXPECT_EQ(store.GetFloat("volume"), 0.35f);
        EXPECT_EQ(store.GetString("rider"), "Kit");
        EXPECT_EQ(store.GetString("level", "d"), "d");  // the type survives too
        EXPECT_FALSE(store.HasKey("gone"));
        // No Save follows: the deletion must reach the file by itself or when the store closes.
        store.DeleteAll();
    }
    PrefStore store(Path());
    EXPECT_FALSE(store.HasKey("level"));
    EXPECT_TRUE(Errors().empty());
    EXPECT_TRUE(SetAside(Path()).empty());
}

// The keys would misbehave if pasted into SQL, used as LIKE patterns or cut at a NUL. Each gets
// 100 plus its index, so a mix-up shows as a wrong number: "a" holds 105 and "a\0b" 106, and
// cutting the latter at its NUL would overwrite the former.
TEST_F(PrefStoreTest, KeysAreDataNeverSql) {
    const std::vector<std::string> keys = {
        "x'); DROP TABLE prefs;--", "\"quoted\"", "it's", "%", "_", "a", std::string("a\0b", 3), "", "ключ", "?1",
    };
    PrefStore store(Path());
    for (size_t i = 0; i < keys.size(); ++i) store.SetInt(keys[i], static_cast<int>(i) + 100);

    // Deleting a pattern-like key deletes only that key.
    store.DeleteKey("%");
    for (size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE("key #" + std::to_string(i));
        if (keys[i] == "%") {
            EXPECT_FALSE(store.HasKey(keys[i]));
        } else {
            EXPECT_EQ(store.GetInt(keys[i], -1), static_cast<int>(i) + 100);
        }
    }
    // "b" was never set; it is just the tail of the key with the NUL in it.
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_TRUE(Errors().empty());
}

// Reads one int written by the child; false at end of stream.
bool ReadInt(int fd, int& value) {
    // A read from a pipe may return fewer bytes than asked, so the loop gathers them until the int
    // is whole. A signal restarts the read; end of stream or an error drops a partial int.
    char* p = reinterpret_cast<char*>(&value);
    size_t got = 0;
    while (got < sizeof value) {
        const ssize_t n = read(fd, p + got, sizeof value - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

// The child writes numbered keys and reports each number after SetInt has returned. The parent
// kills it at some unplanned moment and then expects every reported key in the file. Keys that
// were written but not yet reported are not checked.
TEST_F(PrefStoreTest, AKilledWriterLosesNoWriteThatReturned) {
    const fs::path file = Path();
    constexpr int kReportsBeforeKill = 3000;
    int next = 0;
    // A few rounds, so that recovering from one kill is itself followed by another.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            // The fork copied the parent's log, so it is emptied to make any later line mean a
            // failure in this child.
            log::Clear();
            PrefStore store(file);
            // The upper bound is far beyond what the parent waits for. Leaving the loop would end
            // the child normally, which the parent treats as a failure.
            for (int i = next; i < next + 10'000'000; ++i) {
                store.SetInt("k" + std::to_string(i), i);
                if (!log::Lines().empty()) _exit(2);  // a logged failure is not a completed write
                if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
            }
            _exit(0);
        }
        // The parent must drop its own copy of the write end, or the reads after the kill would
        // never see end of stream.
        close(fds[1]);
        int last = -1, value = 0, reports = 0;
        while (reports < kReportsBeforeKill && ReadInt(fds[0], value)) {
            last = value;
            ++reports;
        }
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        while (ReadInt(fds[0], value)) last = value;  // reported just before the kill landed
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer ended by itself: " << status;
        // With next at 0, 3000 reports run from 0 to 2999, so last is at least 2999.
        ASSERT_GE(last, next + kReportsBeforeKill - 1);

        PrefStore store(file);
        // Starts from 0 and not from next, so that each round also proves the earlier rounds' keys
        // survived the later kill.
        for (int i = 0; i <= last; ++i) ASSERT_EQ(store.GetInt("k" + std::to_string(i), -1), i) << "k" << i;
        // The first key of the next round may already exist, written but unreported before the
        // kill. Setting it again gives the same value.
        next = last + 1;
    }
    EXPECT_TRUE(Errors().empty());
    EXPECT_TRUE(SetAside(file).empty());
}

TEST_F(PrefStoreTest, ABrokenFileIsSetAsideAndReplacedByAnEmptyStore) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string walBytes;  // a leftover -wal beside it, if not empty
    };
    std::string garbage;
    // A fixed pattern, so a failure repeats: the bytes begin 7, 138, 13, which is not how a SQLite
    // file starts.
    for (int i = 0; i < 8192; ++i) garbage.push_back(static_cast<char>((i * 131 + 7) & 0xff));

    const fs::path scratch = Path("scratch.db");
    {
        PrefStore real(scratch);
        // 2000 values of 40 characters make at least 80,000 bytes, so cutting the file in half
        // loses real data pages and not just the end of one.
        for (int i = 0; i < 2000; ++i) real.SetString("key" + std::to_string(i), std::string(40, 'x'));
    }
    // Read after the store has closed, when its content is in the main file and no longer in a
    // write-ahead log.
    std::string real = ReadBytes(scratch);
    ASSERT_GT(real.size(), 8192u);
    const std::string truncated = real.substr(0, real.size() / 2);
    fs::remove(scratch);

    // Files a store never makes: each holds "key0", which must not be read.
    auto made = [&](const std::string& sql) {
        RunSql(scratch, sql.c_str());
        std::string bytes = ReadBytes(scratch);
        fs::remove(scratch);
        return bytes;
    };
    const std::string table = "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";
    const std::string row = "INSERT INTO prefs (key, value) VALUES ('key0', 1);";

    // The first two are damaged bytes. The rest are files SQLite itself opens without complaint,
    // and the store has to turn them away for their schema or, in the last, for a value of
    // 1,200,000 characters (hex gives two digits for each of the 600,000 bytes).
    const Case cases[] = {
        {"garbage", garbage, "not a wal either"},
        {"truncated", truncated, ""},
        {"wrong-columns", made("CREATE TABLE prefs (name TEXT, data BLOB); INSERT INTO prefs VALUES ('key0', x'00');"), ""},
        {"extra-column",
         made("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value, note DEFAULT 'x') WITHOUT ROWID;" + row), ""},
        {"rowid-table", made("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value);" + row), ""},
        {"check-constraint",
         made("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value CHECK (value < 2)) WITHOUT ROWID;" + row), ""},
        {"upper-case-name", made("CREATE TABLE PREFS (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;" + row), ""},
        {"index-on-the-table", made(table + row + "CREATE INDEX slow ON prefs (length(value));"), ""},
        {"view-named-prefs",
         made("CREATE TABLE data (key TEXT, value); INSERT INTO data VALUES ('key0', 1);"
              "CREATE VIEW prefs AS SELECT key, value FROM data;"),
         ""},
        // Over the store's limit: SQLite would refuse to read it back in the middle of a ride.
        {"oversize-value", made(table + "INSERT INTO prefs VALUES ('key0', replace(hex(zeroblob(600000)), '0', 'x'));"),
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = Path(std::string(c.name) + ".db");
        WriteBytes(file, c.bytes);
        if (!c.walBytes.empty()) WriteBytes(file.string() + "-wal", c.walBytes);
        log::Clear();
        {
            PrefStore store(file);
            EXPECT_FALSE(store.HasKey("key0"));
            store.SetInt("after", 1);
            EXPECT_EQ(store.GetInt("after"), 1);
        }
        // Setting aside is a move, not a repair: the bytes must be unchanged, and a leftover -wal
        // must follow under the matching name.
        const auto aside = SetAside(file);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside[0]), c.bytes);
        if (!c.walBytes.empty()) {
            EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), c.walBytes);
        }

        const auto errors = Errors();
        // One line per incident, naming both the original path and where the old file went.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0]->text.find(file.string()), std::string::npos) << errors[0]->text;
        EXPECT_NE(errors[0]->text.find(aside[0].string()), std::string::npos) << errors[0]->text;

        // What took its place is a sound store.
        log::Clear();
        PrefStore again(file);
        EXPECT_EQ(again.GetInt("after"), 1);
        EXPECT_TRUE(Errors().empty());
        EXPECT_EQ(SetAside(file).size(), 1u);
    }
}

// Both breakages will usually fall within one second, so the time stamp alone could not keep the
// two names apart.
TEST_F(PrefStoreTest, ASecondBreakageKeepsTheFirstSetAsideFile) {
    const fs::path file = Path();
    WriteBytes(file, std::string(4096, 'A'));
    { PrefStore store(file); }
    WriteBytes(file, std::string(4096, 'B'));
    { PrefStore store(file); }

    std::vector<std::string> contents;
    for (const auto& p : SetAside(file)) contents.push_back(ReadBytes(p));
    // Directory order is unspecified, so the contents are sorted before comparing.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{std::string(4096, 'A'), std::string(4096, 'B')}));
}

// SQLite takes a file of zero bytes for a new, empty database, and the store must do so too: no
// error line and nothing set aside.
TEST_F(PrefStoreTest, AnEmptyFileIsANewStoreNotABrokenOne) {
    WriteBytes(Path(), "");
    {
        PrefStore store(Path());
        store.SetInt("a", 1);
    }
    PrefStore store(Path());
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_TRUE(Errors().empty());
    EXPECT_TRUE(SetAside(Path()).empty());
}

TEST_F(PrefStoreTest, ErrorsAfterOpeningAreLoggedAndAnsweredWithDefaults) {
    PrefStore store(Path());
    store.SetInt("a", 1);
    RunSql(Path(), "DROP TABLE prefs;");  // pulled out from under the open store
    log::Clear();

    EXPECT_EQ(store.GetInt("a", -1), -1);
    EXPECT_EQ(store.GetString("a", "d"), "d");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_NO_THROW(store.SetInt("a", 2));
    EXPECT_NO_THROW(store.DeleteKey("a"));
    EXPECT_NO_THROW(store.DeleteAll());
    // Six calls, each failing on the missing table and each logging one line.
    EXPECT_EQ(Errors().size(), 6u);
}

// Runs `body` in a child process, for limits that must not reach the test runner, and returns
// what it reported: empty when every check in it held.
std::string InChild(const std::function<std::string()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    const pid_t pid = fork();
    if (pid < 0) return "no fork";
    if (pid == 0) {
        close(fds[0]);
        const std::string report = body();
        size_t sent = 0;
        while (sent < report.size()) {
            const ssize_t n = write(fds[1], report.data() + sent, report.size() - sent);
            if (n <= 0) _exit(3);
            sent += static_cast<size_t>(n);
        }
        // _exit skips the exit handlers and static destructors the child inherited from the test
        // runner.
        _exit(0);
    }
    // Without this the read loop would wait forever, since the parent itself would hold a write
    // end open.
    close(fds[1]);
    std::string report;
    char buf[512];
    // Reads to the end before waiting for the child. In the other order, a report larger than the
    // pipe's buffer would leave both processes waiting for each other.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        report.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A crash or an early exit makes the report non-empty even if no check failed. The number is
    // the raw wait status, so exit code 3 shows as 768 on Linux.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += "child ended with status " + std::to_string(status);
    return report;
}

// Collects failed checks of a child process as text.
struct ChildChecks {
    std::string failed;
    void operator()(bool ok, const std::string& what) {
        if (!ok) failed += what + "\n";
    }
};

// No file can grow past 0 bytes from now on, as on a full disk; it works for root too, who
// can write into any read-only folder.
void NoRoomLeft() {
    // The size limit applies to files and not to pipes, so the child can still send its report
    // afterwards.
    signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead of ending the process
    rlimit none{0, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &none);
}

// The save the cases below start from, closed cleanly (no WAL left beside it).
void WriteSave(const fs::path& file) {
    PrefStore store(file);
    store.SetInt("Coins", 500);
    store.SetFloat("Volume", 0.25f);
    store.SetString("Rider", "Kit");
}

// What a store that cannot write must still give: the saved values, with their types.
void CheckSaveRead(PrefStore& store, ChildChecks& check) {
    check(store.GetInt("Coins") == 500, "Coins reads " + std::to_string(store.GetInt("Coins")));
    check(store.GetFloat("Volume") == 0.25f, "Volume lost");
    check(store.GetString("Rider") == "Kit", "Rider lost");
    // Asking for the int as a string must give the default, which shows that the type was kept
    // along with the value.
    check(store.GetString("Coins", "d") == "d", "Coins changed type");
}

TEST_F(PrefStoreTest, AFileThatCannotBeWrittenIsReadAndTheSessionPlaysOnInMemory) {
    struct Case {
        const char* name;
        bool walIsADirectory;  // a folder where SQLite's write-ahead log goes
        bool noRoom;           // nothing can be written while the store opens
        SaveProblem problem;
    };
    const Case cases[] = {
        {"wal-is-a-directory", true, false, SaveProblem::Unavailable},
        {"no-room-left", false, true, SaveProblem::DiskFull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = Path(std::string(c.name) + ".db");
        const fs::path wal = file.string() + "-wal";
        WriteSave(file);
        // The log's name must be free, or the folder below could not be created in its place.
        ASSERT_FALSE(Exists(wal));
        if (c.walIsADirectory) fs::create_directory(wal);

        EXPECT_EQ(InChild([&] {
                      ChildChecks check;
                      log::Clear();
                      // The limit comes before the store is opened, so here the opening itself
                      // meets the full disk; the next test covers a disk that fills later.
                      if (c.noRoom) NoRoomLeft();
                      PrefStore store(file);
                      CheckSaveRead(store, check);
                      check(store.Problem() == c.problem, "problem " + std::to_string(int(store.Problem())));
                      const auto errors = Errors();
                      check(errors.size() == 1 && errors[0]->text.find(file.string()) != std::string::npos &&
                                errors[0]->text.find("memory") != std::string::npos,
                            "one error line naming the file");
                      // The session plays on: writes and deletes land on top of what was read.
                      check(store.SetInt("Coins", 600) && store.GetInt("Coins") == 600, "a write is kept");
                      check(store.DeleteKey("Rider") && !store.HasKey("Rider"), "a delete is kept");
                      check(store.GetFloat("Volume") == 0.25f, "a value read is kept");
                      // The count is still the one line from opening, so the writes and deletes
                      // above added none.
                      check(Errors().size() == 1, "writes in memory are no errors");
                      return check.failed;
                  }),
                  "");

        // The file itself is as it was.
        if (c.walIsADirectory) fs::remove(wal);
        log::Clear();
        PrefStore after(file);
        ChildChecks check;
        // The same check as in the child: Coins is 500 again and Rider is back, because the
        // session's changes lived in memory only.
        CheckSaveRead(after, check);
        EXPECT_EQ(check.failed, "");
        EXPECT_EQ(after.Problem(), SaveProblem::None);
        EXPECT_TRUE(Errors().empty());
        EXPECT_TRUE(SetAside(file).empty());
    }
}

TEST_F(PrefStoreTest, AWriteThatFailsMidSessionMovesToMemoryAndSaysSoOnce) {
    const fs::path file = Path();
    WriteSave(file);
    EXPECT_EQ(InChild([&] {
                  ChildChecks check;
                  PrefStore store(file);
                  store.SetInt("Level", 3);  // committed before the disk fills
                  log::Clear();
                  NoRoomLeft();
                  check(store.Problem() == SaveProblem::None, "a problem before any failed write");
                  // SetInt returns true even though the file refused the write, because the value
                  // is kept in memory.
                  check(store.SetInt("Coins", 600), "the failing write is not kept");
                  // SQLite reports a full disk as such, but a file size limit only as an I/O error.
                  check(store.Problem() != SaveProblem::None, "no problem after a failed write");
                  // The switch to memory must carry over what the file held, including Level,
                  // which was written in this session.
                  check(store.GetInt("Coins") == 600 && store.GetInt("Level") == 3, "values after the switch");
                  check(store.GetString("Rider") == "Kit" && store.GetFloat("Volume") == 0.25f, "values read before");
                  check(store.SetInt("Coins", 700) && store.GetInt("Coins") == 700, "a later write");
                  check(Errors().size() == 1, std::to_string(Errors().size()) + " error lines, not one");
                  return check.failed;
              }),
              "");
    PrefStore after(file);
    // The file stops at the last write that succeeded: Level is there, while Coins has neither 600
    // nor 700.
    EXPECT_EQ(after.GetInt("Coins"), 500);
    EXPECT_EQ(after.GetInt("Level"), 3);
}

// Unlike an index on the table, triggers and an additional view do not get the file set aside. It
// is used as it is, and its triggers must stay silent.
TEST_F(PrefStoreTest, TriggersAndViewsInTheFileNeverRun) {
    const fs::path file = Path();
    WriteSave(file);
    // Each would show if it ran: one wipes the store, one fails every new key, one logs writes.
    RunSql(file,
           "CREATE TABLE seen (what TEXT);"
           "CREATE TRIGGER wipe AFTER UPDATE ON prefs BEGIN DELETE FROM prefs; END;"
           "CREATE TRIGGER stall BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'a trigger ran'); END;"
           "CREATE TRIGGER spy AFTER DELETE ON prefs BEGIN INSERT INTO seen VALUES (old.key); END;"
           "CREATE VIEW everything AS SELECT * FROM prefs;");
    log::Clear();
    {
        PrefStore store(file);
        EXPECT_EQ(store.GetInt("Coins"), 500);
        // The three calls match the three triggers: this updates an existing key (wipe), the next
        // adds one (stall) and the last deletes one (spy).
        EXPECT_TRUE(store.SetInt("Coins", 600));
        EXPECT_TRUE(store.SetInt("New", 1));
        EXPECT_TRUE(store.DeleteKey("Rider"));
        EXPECT_EQ(store.GetInt("Coins"), 600);
        EXPECT_EQ(store.GetFloat("Volume"), 0.25f);
        EXPECT_EQ(store.Problem(), SaveProblem::None);
    }
    EXPECT_TRUE(Errors().empty());
    EXPECT_TRUE(SetAside(file).empty());

    PrefStore again(file);
    EXPECT_EQ(again.GetInt("Coins"), 600);
    EXPECT_EQ(again.GetInt("New"), 1);
    EXPECT_FALSE(again.HasKey("Rider"));
    // The store gives no access to the seen table, so a plain connection counts its rows; any row
    // would mean that spy ran.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* seen = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM seen", -1, &seen, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(seen), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(seen, 0), 0);
    // The statement must be finalized first, since sqlite3_close refuses while one is still open.
    sqlite3_finalize(seen);
    sqlite3_close(db);
}

TEST_F(PrefStoreTest, AValueOverTheLimitIsRefusedNotStoredAsNull) {
    PrefStore store(Path());
    store.SetString("text", "short");
    // Two halves of kMaxBytes / 2 + 1 exceed the limit together: were it 1000, each would be 501
    // and the pair 1002.
    const std::string big(PrefStore::kMaxBytes + 1, 'x'), half(PrefStore::kMaxBytes / 2 + 1, 'x');
    log::Clear();

    EXPECT_FALSE(store.SetString("text", big));
    EXPECT_FALSE(store.SetString(half, half));  // each fits, the two together do not
    EXPECT_FALSE(store.SetInt(big, 1));
    EXPECT_EQ(store.GetString("text"), "short");
    // The text "short" read as a float gives the default 1.0. A NULL in its place would read as
    // NaN.
    EXPECT_FALSE(std::isnan(store.GetFloat("text", 1.0f))) << "stored as NULL";
    EXPECT_FALSE(store.HasKey(half));
    EXPECT_EQ(Errors().size(), 3u);
    EXPECT_EQ(store.Problem(), SaveProblem::None) << "a refused value is not a full disk";

    // Just under the limit still goes in.
    const std::string fits(PrefStore::kMaxBytes - 64, 'y');
    EXPECT_TRUE(store.SetString("text", fits));
    EXPECT_EQ(store.GetString("text"), fits);
}

// Relies on no earlier test leaving the static store open, which TearDown ensures by closing it.
TEST_F(PrefStoreTest, PlayerPrefsStartsInMemoryAndOpenReplacesTheStore) {
    EXPECT_EQ(PlayerPrefs::GetInt("a", 3), 3);
    PlayerPrefs::SetInt("a", 1);
    EXPECT_EQ(PlayerPrefs::Store().File(), ":memory:");
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);

    PlayerPrefs::Open(Path());
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));  // the in-memory values went with the old store
    PlayerPrefs::SetString("name", "Kit");
    PlayerPrefs::SetFloat("speed", 1.5f);
    PlayerPrefs::Save();

    PlayerPrefs::Open(Path());  // reopening the same file finds what was written
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Kit");
    EXPECT_EQ(PlayerPrefs::GetFloat("speed"), 1.5f);
    EXPECT_EQ(PlayerPrefs::Store().File(), Path());
    PlayerPrefs::DeleteKey("name");
    EXPECT_EQ(PlayerPrefs::GetString("name", "none"), "none");
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("speed"));

    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::Store().File(), ":memory:");
    EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace fw
