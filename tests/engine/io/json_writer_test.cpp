// JSON text output: real formatting and read-back, layout, member order, escaping.
#include "engine/io/json_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/io/json_reader.h"

namespace hs {
namespace {

// Pins the exact text that formatJsonReal and writeJson produce, then parses most of it again to
// show that the values survive. Numbers are tested on their own first, then whole documents with
// different layout options, then strings. RealCase pairs a number with its text, and isFloat
// chooses the type in which the parsed text is compared.
struct RealCase {
    double value;
    const char* text;
    bool isFloat; // the value came from a 32-bit float field and must read back as that float
};

TEST(JsonWriter, RealsAreShortestWithADecimalPointAndReadBackExactly) {
    // A float is widened to double here: 0.1f becomes about 0.10000000149, yet its text must be
    // "0.1". formatJsonReal receives only the double, so it has to recognise such values by the
    // number itself.
    const RealCase cases[] = {
        {1.0, "1.0", false},
        {0.5, "0.5", false},
        {-120.25, "-120.25", false},
        {100.0, "100.0", false},
        {0.1f, "0.1", true},
        {1e-7f, "1.0e-07", true},
        {3.0e20f, "3.0e+20", true},
        {-2.5e-6f, "-2.5e-06", true},
        {16777216.0f, "16777216.0", true},
        {0.1, "0.1", false},
        {1.0 / 3.0, "0.3333333333333333", false},
        {1e300, "1.0e+300", false},
        {-0.0, "-0.0", false},
    };
    for (const RealCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = formatJsonReal(c.value);
        // Only this check sees the sign of -0.0, since -0.0 equals 0.0 in the comparison after
        // parsing.
        EXPECT_EQ(text, c.text);
        Json back = Json::parse(text);
        // Without the decimal point "1" would parse as an integer, and the member would change its
        // type on the way through a file.
        ASSERT_TRUE(back.is_number_float());
        if (c.isFloat)
            EXPECT_EQ(back.get<float>(), static_cast<float>(c.value));
        else
            EXPECT_EQ(back.get<double>(), c.value);
    }
    // JSON has no notation for NaN or infinity, so both become null and the text stays valid.
    EXPECT_EQ(formatJsonReal(std::nan("")), "null");
    EXPECT_EQ(formatJsonReal(std::numeric_limits<double>::infinity()), "null");
}

TEST(JsonWriter, IndentsKeepsMemberOrderAndWritesEmptyContainersInline) {
    Json j = Json::object();
    j["gameVersion"] = 1.0f;
    j["coinCount"] = 1250;
    j["lastExitChapterPageNameText"] = nullptr;
    j["playerItems"] = Json::array({2, 5});
    j["playerAchievements"] = Json::array();
    // "Level 1-4" comes before "Level 1-1" on purpose: sorted keys would swap them, while
    // insertion order keeps them.
    j["clearLevelChallengeIndexDict"] = {{"Level 1-4", {{"0", 1}, {"2", 0}}}, {"Level 1-1", Json::object()}};
    j["useDamageNumber"] = true;
    // This is the largest 64-bit unsigned value; going through a signed integer or a double would
    // alter its digits.
    j["big"] = uint64_t{18446744073709551615u};

    EXPECT_EQ(writeJson(j, {.indent = 2}), "{\n"
                                           "  \"gameVersion\": 1.0,\n"
                                           "  \"coinCount\": 1250,\n"
                                           "  \"lastExitChapterPageNameText\": null,\n"
                                           "  \"playerItems\": [\n"
                                           "    2,\n"
                                           "    5\n"
                                           "  ],\n"
                                           "  \"playerAchievements\": [],\n"
                                           "  \"clearLevelChallengeIndexDict\": {\n"
                                           "    \"Level 1-4\": {\n"
                                           "      \"0\": 1,\n"
                                           "      \"2\": 0\n"
                                           "    },\n"
                                           "    \"Level 1-1\": {}\n"
                                           "  },\n"
                                           "  \"useDamageNumber\": true,\n"
                                           "  \"big\": 18446744073709551615\n"
                                           "}");
    // With no options given, the indent is four spaces and no newline follows the last bracket.
    EXPECT_EQ(writeJson(Json::array({1, Json::array({0.5f})})), "[\n    1,\n    [\n        0.5\n    ]\n]");
    // A negative indent puts everything on one line without spaces, and the final newline is still
    // added because it is a separate option.
    EXPECT_EQ(writeJson(j["clearLevelChallengeIndexDict"], {.indent = -1, .finalNewline = true}),
              "{\"Level 1-4\":{\"0\":1,\"2\":0},\"Level 1-1\":{}}\n");

    // Reading the text back gives the same value in the same order (ordered_json compares order).
    Diagnostics diag;
    auto back = readJsonTolerant(writeJson(j), diag, "save.sav");
    ASSERT_TRUE(back) << diag.toString();
    EXPECT_EQ(*back, j);
}

TEST(JsonWriter, EscapesWhatJsonRequiresAndKeepsUtf8) {
    // Invalid UTF-8 is replaced byte by byte: the three bytes ED A0 80 give three replacement
    // characters, each written as EF BF BD, and the cut sequence of two bytes gives two.
    const std::pair<std::string, std::string> cases[] = {
        {"say \"hi\"", R"("say \"hi\"")"},
        {"C:\\dir", R"("C:\\dir")"},
        {"a\nb\tc\r\b\f", R"("a\nb\tc\r\b\f")"},
        {std::string("\x01\x1f", 2), R"("\u0001\u001f")"},
        {"第{x}天 – ok", "\"第{x}天 – ok\""},
        {"bad \xFF byte", "\"bad \xEF\xBF\xBD byte\""},               // replaced, so the file still reads
        {"cut \xE4\xB8", "\"cut \xEF\xBF\xBD\xEF\xBF\xBD\""},         // a sequence cut short
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""}, // a surrogate is not UTF-8
    };
    for (auto& [in, out] : cases) {
        SCOPED_TRACE(out);
        // Parentheses matter: with braces the library may take the string as a list and build an
        // array of one element.
        std::string text = writeJson(Json(in));
        EXPECT_EQ(text, out);
        EXPECT_TRUE(Json::accept(text));
    }
    EXPECT_EQ(writeJson(Json::object({{"名字", "值"}}), {.indent = -1}), "{\"名字\":\"值\"}");
}

} // namespace
} // namespace hs
