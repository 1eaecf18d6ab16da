// Tolerant JSON reading: hand-written extras accepted, errors placed by line and column.
#include "engine/io/json_reader.h"

#include <gtest/gtest.h>

namespace hs {
namespace {

// Checks how text becomes an optional Json plus entries in a Diagnostics supplied by the caller.
// Accepted text leaves the diagnostics empty, broken text gives no value and exactly one error,
// and a repeated member gives a value with a warning. Diagnostics are created anew for every read,
// so the counts belong to that read alone.
TEST(JsonReader, AcceptsByteOrderMarkCommentsAndTrailingCommas) {
    // The path and text values hold comment marks and a comma before a bracket; inside strings
    // these must survive.
    const char* text = "\xEF\xBB\xBF// settings written by hand\n"
                       "{\n"
                       "  \"languageName\": \"zh-CN\", /* the table's name */\n"
                       "  \"path\": \"a//b/*c*/\",\n"
                       "  \"list\": [1, 2, /* last */ 3,],\n"
                       "  \"text\": \"x,]\",\n"
                       "  \"nested\": {\"a\": [],},\n"
                       "}\n";
    Diagnostics diag;
    auto j = readJsonTolerant(text, diag, "Opinions.sav");
    ASSERT_TRUE(j) << diag.toString();
    EXPECT_TRUE(diag.empty()) << diag.toString();
    Json expected = {{"languageName", "zh-CN"},
                     {"path", "a//b/*c*/"},
                     {"list", {1, 2, 3}},
                     {"text", "x,]"},
                     {"nested", {{"a", Json::array()}}}};
    EXPECT_EQ(*j, expected);
}

TEST(JsonReader, ReportsSyntaxErrorsWithLineAndColumnAndNeverThrows) {
    struct Case {
        const char* text;
        const char* position;
        const char* fragment;
    };
    // Positions count from 1. In the third case x is character 8 but byte 12, as the two Chinese
    // characters take three bytes each. An unclosed comment is placed at its opening mark, and
    // blank input has no position.
    const Case cases[] = {
        {"{\"a\": 1,\n \"b\": }", "line 2, column 7", "unexpected '}'"},
        {"{\n  \"a\": 1\n", "line 3, column 1", "end of input"},
        {"{\"名字\": x}", "line 1, column 8", "invalid literal"}, // columns count characters
        {"[1, 2]\n[3]", "line 2, column 1", "expected end of input"},
        {"{\"a\": 1 /* open", "line 1, column 9", "never closed"},
        {"  \n ", "", "empty"},
        {"{\"a\": \"\xFF\"}", "line 1, column 8", "UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Diagnostics diag;
        std::optional<Json> j;
        EXPECT_NO_THROW(j = readJsonTolerant(c.text, diag, "levels/a.json"));
        EXPECT_FALSE(j);
        ASSERT_EQ(diag.errorCount(), 1) << diag.toString();
        const Diagnostic& d = diag.all()[0];
        EXPECT_EQ(d.file, "levels/a.json");
        EXPECT_EQ(d.pointer, c.position);
        EXPECT_NE(d.message.find(c.fragment), std::string::npos) << d.message;
        // The parser library starts its exception texts with this prefix, which must not reach the
        // reader of the message.
        EXPECT_EQ(d.message.find("json.exception"), std::string::npos) << d.message;
    }
}

TEST(JsonReader, WarnsAboutRepeatedMembersAndKeepsTheLast) {
    Diagnostics diag;
    auto j = readJsonTolerant("{\"a\": 1,\n \"b\": {\"a\": 2},\n \"a\": 3}", diag, "f.json");
    ASSERT_TRUE(j);
    EXPECT_EQ((*j)["a"], 3);
    ASSERT_EQ(diag.warningCount(), 1) << diag.toString(); // the nested "a" is another object's
    EXPECT_EQ(diag.all()[0].pointer, "line 3, column 2");
}

TEST(JsonReader, ReadJsonFileNamesAMissingFile) {
    Diagnostics diag;
    EXPECT_FALSE(readJsonFile("/nonexistent/heliostat/x.json", diag, "x.json"));
    ASSERT_EQ(diag.errorCount(), 1);
    // The diagnostic carries the display name from the third argument, not the path that was
    // opened.
    EXPECT_EQ(diag.all()[0].file, "x.json");
}

} // namespace
} // namespace hs
