// The --size option of the picture commands: WIDTHxHEIGHT in plain digits within the command's limits.
#include <gtest/gtest.h>

#include "tools/commands.h"

namespace hs::tools {
namespace {

// Runs parseSize over accepted and refused texts with minimums of 320 and 240, checking the result
// and both output sizes.
TEST(SizeOption, TakesPlainDigitsWithinTheLimitsAndLeavesTheSizeAloneOtherwise) {
    struct Case {
        const char* text;
        bool ok;
        int width, height;
    };
    const Case cases[] = {
        {"1280x720", true, 1280, 720},
        {"640X480", true, 640, 480},
        {"320x240", true, 320, 240},
        {"8192x8192", true, 8192, 8192},
        {"319x240", false, 0, 0},
        {"320x239", false, 0, 0},
        {"8193x720", false, 0, 0},
        {" 640x480", false, 0, 0},
        {"640x480 ", false, 0, 0},
        {"+640x480", false, 0, 0},
        {"640x-480", false, 0, 0},
        {"640x480x2", false, 0, 0},
        {"640", false, 0, 0},
        {"x480", false, 0, 0},
        {"99999999999x480", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Neither start value equals a size in the table, so a write before a refusal shows:
        // "640x-480" must leave 1 and 2, not 640 and 2.
        int width = 1, height = 2;
        EXPECT_EQ(parseSize(c.text, width, height, 320, 240), c.ok);
        EXPECT_EQ(width, c.ok ? c.width : 1);
        EXPECT_EQ(height, c.ok ? c.height : 2);
    }
}

} // namespace
} // namespace hs::tools
