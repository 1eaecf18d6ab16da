// CSV quoting, line numbers and recovery after a bad row.
#include "engine/i18n/csv_reader.h"

#include <gtest/gtest.h>

namespace hs {
namespace {

using Cells = std::vector<std::string>;

TEST(CsvReader, QuotedCellsHoldCommasQuotesAndLineBreaks) {
    const char* text = "term,en\r\n"
                       "plain,Yes\n"
                       "comma,\"Welcome, commander\"\n"
                       "quote,\"Press \"\"Start\"\"\"\n"
                       "\n"
                       "lines,\"first\r\nsecond\nthird\"\n"
                       "empty,,\"\"\n"
                       "last,no newline";
    CsvDocument doc = readCsv(text);
    EXPECT_TRUE(doc.errors.empty());
    ASSERT_EQ(doc.rows.size(), 7u);
    const std::pair<int, Cells> expected[] = {
        {1, {"term", "en"}},
        {2, {"plain", "Yes"}},
        {3, {"comma", "Welcome, commander"}},
        {4, {"quote", "Press \"Start\""}},
        {6, {"lines", "first\nsecond\nthird"}}, // CRLF inside the cell comes out as LF
        {9, {"empty", "", ""}},
        {10, {"last", "no newline"}},
    };
    for (size_t i = 0; i < doc.rows.size(); ++i) {
        EXPECT_EQ(doc.rows[i].line, expected[i].first) << "row " << i;
        EXPECT_EQ(doc.rows[i].cells, expected[i].second) << "row " << i;
    }
}

TEST(CsvReader, ReportsBadQuotingAndCarriesOnWithTheNextLine) {
    const char* text = "a,x\"y\n"         // line 1: quote in an unquoted cell
                       "b,\"done\"more\n" // line 2: text after the closing quote
                       "c,fine\n"
                       "d,\"open\n" // line 4: no quote closes it anywhere below
                       "e,fine too\n";
    CsvDocument doc = readCsv(text);
    ASSERT_EQ(doc.errors.size(), 3u);
    EXPECT_EQ(doc.errors[0].line, 1);
    EXPECT_EQ(doc.errors[1].line, 2);
    EXPECT_EQ(doc.errors[2].line, 4);
    EXPECT_NE(doc.errors[2].message.find("never closed"), std::string::npos);
    ASSERT_EQ(doc.rows.size(), 2u);
    EXPECT_EQ(doc.rows[0].line, 3);
    EXPECT_EQ(doc.rows[1].line, 5);
    EXPECT_EQ(doc.rows[1].cells, (Cells{"e", "fine too"}));
}

} // namespace
} // namespace hs
