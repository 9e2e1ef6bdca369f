/*
 * Checks which links UrlOpener accepts, what it hands to the desktop opener and what it records,
 * both in window and headless runs. The fixture swaps the process start for a lambda that stores
 * each argument list, so most tests compare that list with the links drained through TakeOpened
 * and the warnings in the log. The last test puts the default start back and runs a script found
 * through PATH. The spawner, headless flag, log and opened list outlive a single test, so the
 * fixture resets them around each one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/services/UrlOpener.h"

namespace fw {
namespace {

using Strings = std::vector<std::string>;

// Every case runs as a window run would, with a spawner that only notes what it was asked to start.
class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::SetEcho(false);
        log::Clear();
        UrlOpener::TakeOpened();
        // Read before the next line overwrites it, so TearDown can put the earlier mode back.
        wasHeadless_ = Application::isHeadless();
        Application::SetHeadless(false);
        UrlOpener::SetSpawner([this](const Strings& argv) {
            started_.push_back(argv);
            return true;
        });
    }
    void TearDown() override {
        // The lambda from SetUp captures this fixture, so it must be gone before the fixture is
        // destroyed.
        UrlOpener::SetSpawner({});
        UrlOpener::TakeOpened();
        Application::SetHeadless(wasHeadless_);
        log::SetEcho(true);
    }

    std::vector<Strings> started_;
    bool wasHeadless_ = false;
};

size_t WarningCount() {
    size_t n = 0;
    // The comparison adds 1 for a warning and 0 for other levels.
    for (const LogLine& line : log::Lines()) n += line.level == LogLevel::Warning;
    return n;
}

TEST_F(UrlOpenerTest, OpensOnlyWebLinksAndStartsNothingForTheRest) {
    struct Case {
        std::string url;
        bool opens;
    };
    // The embedded NUL case passes its length, 26 characters up to the slash plus NUL and x making
    // 28, because construction from a plain literal would stop at the NUL.
    const Case cases[] = {
        {"http://freewheel.example/more", true},
        {"https://freewheel.example/privacy?x=1#top", true},
        {"HTTPS://FREEWHEEL.EXAMPLE/", true},
        {"Http://freewheel.example", true},
        {"ftp://freewheel.example/file", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"", false},
        {"https://", false},
        {"http:/freewheel.example", false},
        {"https://freewheel.example/a b", false},
        {"https://freewheel.example/\nrm -rf", false},
        {"https://freewheel.example/\t", false},
        {std::string("https://freewheel.example/\0x", 28), false},
        {"https://freewheel.example/\x7f", false},
        {"https://freewheel.example/\xc3\xa9", false},
        {"--help https://freewheel.example", false},
        {"-https://freewheel.example", false},
        {" https://freewheel.example", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("url \"" + c.url + "\"");
        // One fixture serves the whole table, so leftovers from the previous row would spoil the
        // counts below.
        started_.clear();
        log::Clear();
        EXPECT_EQ(UrlOpener::IsOpenable(c.url), c.opens);
        EXPECT_EQ(UrlOpener::OpenURL(c.url), c.opens);
        if (c.opens) {
            ASSERT_EQ(started_.size(), 1u);
            EXPECT_EQ(started_[0], (Strings{"xdg-open", c.url}));  // the link is one argument, no shell
            EXPECT_EQ(UrlOpener::TakeOpened(), Strings{c.url});
            EXPECT_EQ(WarningCount(), 0u);
        } else {
            EXPECT_TRUE(started_.empty());
            EXPECT_TRUE(UrlOpener::TakeOpened().empty());
            // The log was cleared before both calls, so IsOpenable and OpenURL together must leave
            // exactly one warning.
            EXPECT_EQ(WarningCount(), 1u);
        }
    }
}

TEST_F(UrlOpenerTest, HeadlessRunRecordsLinksInOrderAndStartsNothing) {
    Application::SetHeadless(true);
    EXPECT_TRUE(UrlOpener::OpenURL("https://freewheel.example/a"));
    EXPECT_FALSE(UrlOpener::OpenURL("mailto:someone@freewheel.example"));
    EXPECT_TRUE(UrlOpener::OpenURL("http://freewheel.example/b"));
    EXPECT_TRUE(started_.empty());
    EXPECT_EQ(UrlOpener::TakeOpened(), (Strings{"https://freewheel.example/a", "http://freewheel.example/b"}));
    EXPECT_TRUE(UrlOpener::TakeOpened().empty());  // taken once
}

TEST_F(UrlOpenerTest, ProgramThatCannotStartIsReportedAsNotOpened) {
    // Replaces the recording spawner; the link itself is valid, so the false result can come only
    // from the failed start.
    UrlOpener::SetSpawner([](const Strings&) { return false; });
    EXPECT_FALSE(UrlOpener::OpenURL("https://freewheel.example/"));
}

// The real start, with a stand-in `xdg-open` first on PATH that notes its arguments one a line
// and prints to its output (which must go nowhere): nothing is opened.
TEST_F(UrlOpenerTest, StartsTheDesktopOpenerWithTheLinkAsItsOneArgument) {
    namespace fs = std::filesystem;
    // mkdtemp overwrites the trailing X characters in place, so the pattern has to be a writable
    // string.
    std::string pattern = (fs::temp_directory_path() / "fw-urlopener-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const fs::path noted = dir / "args.txt";
    {
        std::ofstream script(dir / "xdg-open");
        // Arguments go to args.tmp first and are then renamed, so once args.txt exists it is
        // already complete.
        script << "#!/bin/sh\necho opened\nfor a in \"$@\"; do echo \"$a\"; done > " << (dir / "args.tmp").string()
               << "\nmv " << (dir / "args.tmp").string() << " " << noted.string() << "\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    // Copied because the setenv below may invalidate the pointer getenv returned.
    const std::string savedPath = oldPath ? oldPath : "";
    setenv("PATH", (dir.string() + ":" + savedPath).c_str(), 1);
    UrlOpener::SetSpawner({});

    // A shell would treat & and $( ) specially, so the link arriving unchanged shows that none
    // interpreted it.
    const std::string url = "https://freewheel.example/more?a=1&b=$(touch%20x)";
    EXPECT_TRUE(UrlOpener::OpenURL(url));
    // The stand-in ends on its own; this only waits for it to have written.
    for (int i = 0; i < 1000 && !fs::exists(noted); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    setenv("PATH", savedPath.c_str(), 1);
    // The wait gives up after 1000 sleeps of 10 ms, about ten seconds; with no file, args stays
    // empty and the comparison fails.
    std::ifstream in(noted);
    std::vector<std::string> args;
    for (std::string line; std::getline(in, line);) args.push_back(line);
    EXPECT_EQ(args, Strings{url});
    fs::remove_all(dir);
}

}  // namespace
}  // namespace fw
