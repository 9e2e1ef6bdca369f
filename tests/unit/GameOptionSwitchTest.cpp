// A game option without a value is a switch: given, it is listed with an empty value; absent, not
// at all; a misspelt one is refused.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/app/CommandLine.h"

namespace {

TEST(GameOptionSwitch, IsListedWhenGivenAndTakesNoValue) {
    fw::app::AppInfo info;
    info.name = "game";
    info.version = "1.0";
    info.options = {{.name = "--level", .valueName = "N", .help = "a level", .check = {}, .apply = {}},
                    {.name = "--autopilot", .valueName = "", .help = "rides itself", .check = {}, .apply = {}}};
    using Given = std::vector<std::pair<size_t, std::string>>;
    struct Case {
        std::vector<const char*> args;
        bool ok;
        Given given;
    };
    const Case cases[] = {
        {{"game", "--script", __FILE__}, true, {}},
        {{"game", "--script", __FILE__, "--autopilot"}, true, {{1, ""}}},
        {{"game", "--autopilot", "--level", "2", "--script", __FILE__}, true, {{0, "2"}, {1, ""}}},
        {{"game", "--script", __FILE__, "--autopilots"}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        int code = -1;
        auto options = fw::app::ParseCommandLine(info, static_cast<int>(c.args.size()), c.args.data(), code);
        ASSERT_EQ(options.has_value(), c.ok);
        if (c.ok)
            EXPECT_EQ(options->gameOptions, c.given);
        else
            EXPECT_EQ(code, fw::app::kUsageError);
    }
}

}  // namespace
