#include <gtest/gtest.h>

#include <string>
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
        wasHeadless_ = Application::isHeadless();
        Application::SetHeadless(false);
        UrlOpener::SetSpawner([this](const Strings& argv) {
            started_.push_back(argv);
            return true;
        });
    }
    void TearDown() override {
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
    for (const LogLine& line : log::Lines()) n += line.level == LogLevel::Warning;
    return n;
}

TEST_F(UrlOpenerTest, OpensOnlyWebLinksAndStartsNothingForTheRest) {
    struct Case {
        std::string url;
        bool opens;
    };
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
    UrlOpener::SetSpawner([](const Strings&) { return false; });
    EXPECT_FALSE(UrlOpener::OpenURL("https://freewheel.example/"));
}

}  // namespace
}  // namespace fw
