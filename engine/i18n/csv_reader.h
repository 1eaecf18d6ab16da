// Splits RFC 4180 CSV text into rows of cells: commas separate cells, a cell in double quotes may hold
// commas, line breaks and doubled quotes (""), rows end with LF or CRLF.
#pragma once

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

// Line breaks inside quoted cells come out as "\n" whatever the file used. After an error the reader
// resumes at the next line, so one bad row does not hide the rest of the file.
CsvDocument readCsv(std::string_view text);

} // namespace hs
