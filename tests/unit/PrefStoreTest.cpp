#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/PrefStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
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
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace fw {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void RunSql(const fs::path& p, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(p.string().c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

std::vector<const LogLine*> Errors() {
    std::vector<const LogLine*> out;
    for (const LogLine& line : log::Lines())
        if (line.level == LogLevel::Error) out.push_back(&line);
    return out;
}

class PrefStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::SetEcho(false);
        log::Clear();
        std::string pattern = (fs::temp_directory_path() / "fw-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
        dir_ = pattern;
    }
    void TearDown() override {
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

    for (int v : {0, 1, -1, INT_MAX, INT_MIN}) {
        store.SetInt("int", v);
        EXPECT_EQ(store.GetInt("int", 42), v);
    }
    for (float v : {0.1f, -3.75f, 1e-30f, std::numeric_limits<float>::max(),
                    std::numeric_limits<float>::infinity()}) {
        store.SetFloat("float", v);
        EXPECT_EQ(store.GetFloat("float", 42.0f), v);
    }
    store.SetFloat("nan", std::nanf(""));
    EXPECT_TRUE(std::isnan(store.GetFloat("nan", 1.0f)));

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
        store.DeleteAll();
    }
    PrefStore store(Path());
    EXPECT_FALSE(store.HasKey("level"));
    EXPECT_TRUE(Errors().empty());
    EXPECT_TRUE(SetAside(Path()).empty());
}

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
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_TRUE(Errors().empty());
}

// Reads one int written by the child; false at end of stream.
bool ReadInt(int fd, int& value) {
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
            log::Clear();
            PrefStore store(file);
            for (int i = next; i < next + 10'000'000; ++i) {
                store.SetInt("k" + std::to_string(i), i);
                if (!log::Lines().empty()) _exit(2);  // a logged failure is not a completed write
                if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
            }
            _exit(0);
        }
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
        ASSERT_GE(last, next + kReportsBeforeKill - 1);

        PrefStore store(file);
        for (int i = 0; i <= last; ++i) ASSERT_EQ(store.GetInt("k" + std::to_string(i), -1), i) << "k" << i;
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
    for (int i = 0; i < 8192; ++i) garbage.push_back(static_cast<char>((i * 131 + 7) & 0xff));

    const fs::path scratch = Path("scratch.db");
    {
        PrefStore real(scratch);
        for (int i = 0; i < 2000; ++i) real.SetString("key" + std::to_string(i), std::string(40, 'x'));
    }
    std::string real = ReadBytes(scratch);
    ASSERT_GT(real.size(), 8192u);
    const std::string truncated = real.substr(0, real.size() / 2);
    fs::remove(scratch);

    RunSql(scratch, "CREATE TABLE prefs (name TEXT, data BLOB); INSERT INTO prefs VALUES ('key0', x'00');");
    const std::string wrongSchema = ReadBytes(scratch);
    fs::remove(scratch);

    const Case cases[] = {
        {"garbage", garbage, "not a wal either"},
        {"truncated", truncated, ""},
        {"wrong-schema", wrongSchema, ""},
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
        const auto aside = SetAside(file);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside[0]), c.bytes);
        if (!c.walBytes.empty()) {
            EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), c.walBytes);
        }

        const auto errors = Errors();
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

TEST_F(PrefStoreTest, ASecondBreakageKeepsTheFirstSetAsideFile) {
    const fs::path file = Path();
    WriteBytes(file, std::string(4096, 'A'));
    { PrefStore store(file); }
    WriteBytes(file, std::string(4096, 'B'));
    { PrefStore store(file); }

    std::vector<std::string> contents;
    for (const auto& p : SetAside(file)) contents.push_back(ReadBytes(p));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{std::string(4096, 'A'), std::string(4096, 'B')}));
}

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
    EXPECT_EQ(Errors().size(), 6u);
}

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
