// The --window option's size: "WxH" in pixels, nothing else.
#include <gtest/gtest.h>

#include <string>

#include "platform/app/CommandLine.h"

namespace {

TEST(WindowOption, ReadsWidthByHeightAndRefusesAnythingElse) {
    struct Case {
        const char* text;
        bool ok;
        int w = 0, h = 0;
    };
    const Case cases[] = {
        {"1280x720", true, 1280, 720}, {"720x1280", true, 720, 1280}, {"1920X1080", true, 1920, 1080},
        {"800x", false}, {"x600", false}, {"800", false}, {"800x600x2", false}, {"800 x 600", false},
        {"-800x600", false}, {"100x100", false},          // too small to show the interface
        {"99999x600", false}, {"4294968096x600", false},  // no such display; past the int range
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int w = 1, h = 1;
        EXPECT_EQ(fw::app::ParseWindowSize(c.text, w, h), c.ok);
        if (c.ok) {
            EXPECT_EQ(w, c.w);
            EXPECT_EQ(h, c.h);
        } else {
            EXPECT_TRUE(w == 1 && h == 1) << "a refused size leaves the old one";
        }
    }
}

}  // namespace
