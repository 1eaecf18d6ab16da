// The localization file check: each kind of problem reported with its line; the shipped file passes.
#include "engine/i18n/term_table.h"

#include <gtest/gtest.h>

namespace hs {
namespace {

// Each text holds a single fault, and the check for exactly one error also proves that a fault
// sets off no further reports, such as a second complaint about the same row.
TEST(TermCheck, ReportsEachKindOfProblemWithItsLine) {
    struct Case {
        const char* name;
        const char* text;
        const char* line;
        const char* fragment;
    };
    const Case cases[] = {
        {"byte-order mark", "\xEF\xBB\xBFterm,en\nA,a\n", "line 1", "byte-order mark"},
        {"duplicate term", "term,en\nA,a\nB,b\nA,again\n", "line 4", "already defined on line 2"},
        {"unknown column", "term,en,Chinese\nA,a,b\n", "line 1", "unknown column \"Chinese\""},
        {"lower-case region", "term,en,zh-cn\nA,a,b\n", "line 1", "unknown column \"zh-cn\""},
        {"repeated column", "term,en,en\nA,a,b\n", "line 1", "appears twice"},
        {"no English column", "term,zh-CN\nA,a\n", "line 1", "no \"en\" column"},
        {"first column", "key,en\nA,a\n", "line 1", "\"term\""},
        {"no English text", "term,en,zh-CN\nA,a,b\nB,,b\n", "line 3", "no English text"},
        {"too many cells", "term,en,zh-CN\nA,Hello, world,b\n", "line 2", "has 4 cells, the header has 3"},
        {"too few cells", "term,en,zh-CN\nA,a\n", "line 2", "has 2 cells"},
        {"unclosed quote", "term,en\nA,a\nB,\"open\n", "line 3", "never closed"},
        {"line after a multi-line cell", "term,en\nA,\"one\ntwo\"\nA,x\n", "line 4",
         "already defined on line 2"},
        {"empty term", "term,en\n,a\n", "line 2", "empty"},
        {"spaced term", "term,en\nA ,a\n", "line 2", "spaces"},
        {"bad UTF-8", "term,en\nA,\xC3\x28\n", "line 2", "UTF-8"},
        {"empty file", "", "line 1", "no header"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh collector for each case keeps the count and the first entry from mixing with
        // earlier cases.
        Diagnostics diag;
        TermTable::parse(c.text, diag, "i18n/terms.csv");
        ASSERT_EQ(diag.errorCount(), 1) << diag.toString();
        const Diagnostic& d = diag.all()[0];
        EXPECT_EQ(d.file, "i18n/terms.csv");
        EXPECT_EQ(d.pointer, c.line);
        EXPECT_NE(d.message.find(c.fragment), std::string::npos) << d.message;
    }
}

TEST(TermCheck, BadRowsAreLeftOutAndTheRestIsKept) {
    Diagnostics diag;
    // B has two cells where the header has four, so that row is dropped with one error while A and
    // C stay, giving a size of 2.
    TermTable t = TermTable::parse("term,en,zh-Hans,es-419\nA,a,甲,\nB,b\nC,c,丙,ce\n", diag, "t.csv");
    EXPECT_EQ(diag.errorCount(), 1);
    EXPECT_EQ(t.languages(), (std::vector<std::string>{"en", "zh-Hans", "es-419"}));
    EXPECT_EQ(t.size(), 2u);
    EXPECT_FALSE(t.has("B"));
    // The index counts languages and leaves out the term column: en is 0, zh-Hans 1 and es-419 2.
    EXPECT_EQ(*t.find("C", 2), "ce");
    EXPECT_EQ(t.find("A", 2), nullptr); // empty cell: nothing, so lookups fall back
}

TEST(TermCheck, TheShippedTermsFilePasses) {
    Diagnostics diag;
    EXPECT_TRUE(checkTerms(HELIOSTAT_SOURCE_DIR "/content/i18n/terms.csv", diag, "i18n/terms.csv"))
        << diag.toString();
    EXPECT_FALSE(checkTerms("/nonexistent/terms.csv", diag));
    // Both checks share one collector, so a total of 1 also confirms that the shipped file added
    // no error.
    EXPECT_EQ(diag.errorCount(), 1);
}

} // namespace
} // namespace hs
