// Hostile terms tables: rows, cells and files beyond the limits are refused with their line, and a path
// that is not a regular file is refused before it is opened (a pipe would block the start for ever).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "engine/i18n/csv_reader.h"
#include "engine/i18n/term_table.h"

using namespace hs;
namespace fs = std::filesystem;

TEST(TermsLimits, RowsCellsAndTextsBeyondTheLimitsAreErrorsWithTheirLine) {
    CsvLimits small;
    small.maxRows = 3;
    small.maxCellsPerRow = 4;
    small.maxCellBytes = 8;
    small.maxBytes = 200;
    struct Case {
        const char* what;
        std::string text;
        int line;
        const char* message;
        size_t rowsKept;
    };
    const Case cases[] = {
        {"too many cells", "term,en\na,b,c,d,e\nx,y\n", 2, "more than 4 cells", 2},
        {"a long cell", "term,en\na,\"123456789\"\nx,y\n", 2, "a cell of 9 bytes", 2},
        {"too many rows", "a\nb\nc\nd\ne\n", 4, "more than 3 rows", 3},
        {"a long file", std::string(201, 'a'), 1, "at most 200", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CsvDocument doc = readCsv(c.text, small);
        ASSERT_EQ(doc.errors.size(), 1u);
        EXPECT_EQ(doc.errors[0].line, c.line);
        EXPECT_NE(doc.errors[0].message.find(c.message), std::string::npos) << doc.errors[0].message;
        EXPECT_EQ(doc.rows.size(), c.rowsKept);
    }
    // The game's own limits hold a table far larger than ours.
    std::string big = "term,en,zh-CN\n";
    for (int i = 0; i < 5000; ++i)
        big += "T" + std::to_string(i) + ",\"Text, with a comma\",文字\n";
    Diagnostics diag;
    TermTable table = TermTable::parse(big, diag, "i18n/terms.csv");
    EXPECT_TRUE(diag.empty()) << diag.toString();
    EXPECT_EQ(table.size(), 5000u);
}

TEST(TermsLimits, OnlyARegularFileIsRead) {
    fs::path dir = fs::temp_directory_path() / ("heliostat-terms-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    ASSERT_EQ(mkfifo((dir / "pipe.csv").c_str(), 0600), 0);
    for (const char* name : {"pipe.csv", "", "missing.csv"}) {
        SCOPED_TRACE(name);
        std::string text, error;
        EXPECT_FALSE(readTermsFile((dir / name).string(), text, error));
        EXPECT_FALSE(error.empty());
        Diagnostics diag;
        EXPECT_FALSE(checkTerms((dir / name).string(), diag, "i18n/terms.csv"));
        ASSERT_EQ(diag.errorCount(), 1) << diag.toString();
        EXPECT_EQ(diag.all()[0].file, "i18n/terms.csv");
    }
    fs::remove_all(dir);
}
