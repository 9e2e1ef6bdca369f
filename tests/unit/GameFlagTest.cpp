// The game's own command-line switches: listed when given, absent otherwise, an unknown one refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/CommandLine.h"

namespace {

TEST(GameFlags, AreListedWhenGivenAndUnknownOnesRefused) {
    fw::app::AppInfo info;
    info.name = "game";
    info.version = "1.0";
    info.gameFlags = {{"autopilot", "rides itself", [] {}}, {"other", "something else", [] {}}};
    struct Case {
        std::vector<const char*> args;
        bool ok;
        std::vector<std::string> flags;
    };
    // Flags are expected in the order of info.gameFlags rather than of the command line: the third
    // case gives "--other" first and still wants {"autopilot", "other"}. The last case shows that
    // a longer word beginning with a known flag does not match it.
    const Case cases[] = {
        {{"game", "--script", __FILE__}, true, {}},
        {{"game", "--script", __FILE__, "--autopilot"}, true, {"autopilot"}},
        {{"game", "--other", "--autopilot", "--script", __FILE__}, true, {"autopilot", "other"}},
        {{"game", "--script", __FILE__, "--autopilots"}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        // Starts at a value that is not kUsageError, so a refusal passes only if the parser writes
        // the code.
        int code = -1;
        auto options = fw::app::ParseCommandLine(info, static_cast<int>(c.args.size()), c.args.data(), code);
        ASSERT_EQ(options.has_value(), c.ok);
        if (c.ok) EXPECT_EQ(options->gameFlags, c.flags);
        else EXPECT_EQ(code, fw::app::kUsageError);
    }
}

}  // namespace
