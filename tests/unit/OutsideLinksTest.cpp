/*
 * Checks that the built-in links are ones the opener accepts, and that an empty link opens nothing
 * and is logged. The second test goes headless and reads back what was opened through TakeOpened,
 * then looks through the log lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/OutsideLinks.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/services/UrlOpener.h"

namespace {

using Strings = std::vector<std::string>;

TEST(OutsideLinksTest, EveryDefaultIsAWebLinkTheOpenerTakes) {
    const std::string store = links::StoreUrl();
    EXPECT_NE(store.find(links::kPackageId), std::string::npos) << store;
    for (const std::string& url : {store, std::string(links::kMoreGamesUrl), std::string(links::kPrivacyPolicyUrl)})
        EXPECT_TRUE(fw::UrlOpener::IsOpenable(url)) << url;
}

TEST(OutsideLinksTest, EmptyLinkOpensNothingAndIsLoggedOncePerButton) {
    fw::log::SetEcho(false);
    fw::log::Clear();
    // The headless flag is shared by the process, so its old value is kept and put back at the
    // end.
    const bool wasHeadless = fw::Application::isHeadless();
    fw::Application::SetHeadless(true);
    // Drops links opened earlier, so that the comparison below sees this test's alone.
    fw::UrlOpener::TakeOpened();

    EXPECT_FALSE(links::Open("", "test-rate"));
    EXPECT_FALSE(links::Open("", "test-rate"));
    EXPECT_FALSE(links::Open("", "test-privacy"));
    EXPECT_TRUE(links::Open(links::kMoreGamesUrl, "test-more"));
    EXPECT_EQ(fw::UrlOpener::TakeOpened(), Strings{links::kMoreGamesUrl});
    size_t told = 0;
    // The comparison adds 1 or 0 for each line.
    for (const fw::LogLine& line : fw::log::Lines()) told += line.text.find("link is not set") != std::string::npos;
    EXPECT_EQ(told, 2u);  // one line for each button, not one per press

    fw::Application::SetHeadless(wasHeadless);
    fw::log::SetEcho(true);
}

}  // namespace
