// Splits RFC 4180 CSV text into rows of cells: commas separate cells, a cell in double quotes may hold
// commas, line breaks and doubled quotes (""), rows end with LF or CRLF.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace hs {

struct CsvRow {
    int line = 0; // line on which the row starts (a quoted line break makes a row span lines)
    std::vector<std::string> cells;
};

struct CsvError {
    int line = 0;
    std::string message;
};

struct CsvDocument {
    std::vector<CsvRow> rows;     // blank lines are skipped
    std::vector<CsvError> errors; // a row with an error is left out of `rows`
};

// Far beyond any table of terms (a few hundred rows of four short cells), far below what hurts.
struct CsvLimits {
    size_t maxBytes = 4u << 20;
    size_t maxRows = 100000;
    size_t maxCellsPerRow = 64;
    size_t maxCellBytes = 16u << 10;
};

// Line breaks inside quoted cells come out as "\n" whatever the file used. After an error the reader
// resumes at the next line, so one bad row does not hide the rest of the file. A row beyond the limits is
// an error and left out; a text beyond them is refused whole (one error, no rows).
CsvDocument readCsv(std::string_view text, const CsvLimits& limits = {});

} // namespace hs
