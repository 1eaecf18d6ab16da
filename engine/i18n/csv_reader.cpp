// RFC 4180 CSV reading with line numbers and recovery after a bad row.
#include "engine/i18n/csv_reader.h"

namespace hs {
namespace {

// Walks the text once with pos_ and line_, which move together past each line break. A bad row
// adds an error and is dropped whole, and reading goes on from a later line. The text is only
// viewed, so it must outlive the parser.
class CsvParser {
  public:
    CsvParser(std::string_view text, const CsvLimits& limits) : text_(text), limits_(limits) {}

    // Moves the document out, so a parser serves a single run. Text over the byte limit gives one
    // error and no rows.
    CsvDocument run() {
        if (text_.size() > limits_.maxBytes) {
            fail(1, "the file is " + std::to_string(text_.size()) + " bytes; a table holds at most " +
                        std::to_string(limits_.maxBytes));
            return std::move(doc_);
        }
        // Each row() call consumes at least one byte, even when it fails, which is what ends this
        // loop.
        while (pos_ < text_.size()) {
            if (doc_.rows.size() >= limits_.maxRows) {
                fail(line_, "more than " + std::to_string(limits_.maxRows) + " rows; the rest are not read");
                break;
            }
            row();
        }
        return std::move(doc_);
    }

  private:
    bool atEnd() const { return pos_ >= text_.size(); }
    // Gives a zero byte past the end, so callers can compare without a bounds check. The text may
    // hold a real zero byte, so the loops ask atEnd() as well.
    char peek(size_t ahead = 0) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0'; }
    // Length of the line break at pos_, or 0.
    size_t lineBreak() const {
        if (peek() == '\n') return 1;
        // A carriage return on its own is not a break and stays in the cell as text.
        if (peek() == '\r' && peek(1) == '\n') return 2;
        return 0;
    }

    void fail(int line, std::string message) { doc_.errors.push_back({line, std::move(message)}); }

    // Drops the rest of the current line and resumes on the next one.
    void skipLine() {
        // Ignores quotes, so a line break inside a quoted cell also ends the skip.
        while (!atEnd() && !lineBreak())
            ++pos_;
        if (size_t n = lineBreak()) pos_ += n, ++line_;
    }

    void row() {
        CsvRow row;
        // Taken at the start because a quoted cell may span lines and move line_ on.
        row.line = line_;
        bool quotedAny = false;
        while (true) {
            std::string cell;
            if (peek() == '"') {
                quotedAny = true;
                if (!quoted(cell)) return;
                if (!atEnd() && peek() != ',' && !lineBreak()) {
                    fail(line_, "unexpected text after the closing quote of a cell");
                    skipLine();
                    return;
                }
            } else {
                while (!atEnd() && peek() != ',' && !lineBreak()) {
                    if (peek() == '"') {
                        fail(line_,
                             "a quote inside a cell that does not start with one; quote the whole cell "
                             "and double the quote (\"\")");
                        skipLine();
                        return;
                    }
                    cell += text_[pos_++];
                }
            }
            // Measured on the decoded cell, where a doubled quote counts as one byte.
            if (cell.size() > limits_.maxCellBytes) {
                fail(row.line, "a cell of " + std::to_string(cell.size()) + " bytes; a cell holds at most " +
                                   std::to_string(limits_.maxCellBytes));
                skipLine();
                return;
            }
            if (row.cells.size() >= limits_.maxCellsPerRow) {
                fail(row.line, "more than " + std::to_string(limits_.maxCellsPerRow) + " cells in the row");
                skipLine();
                return;
            }
            row.cells.push_back(std::move(cell));
            // A comma promises another cell, so "a," at the end of the text yields "a" and an
            // empty cell.
            if (peek() == ',') {
                ++pos_;
                continue;
            }
            if (size_t n = lineBreak()) pos_ += n, ++line_;
            break;
        }
        // An empty line parses as one empty unquoted cell and is skipped, while a line holding
        // just "" is kept as a row with one empty cell.
        bool blank = row.cells.size() == 1 && row.cells[0].empty() && !quotedAny;
        if (!blank) doc_.rows.push_back(std::move(row));
    }

    // Reads a quoted cell starting at its opening quote. On a quote that never closes, reports it and
    // resumes on the line after the one where it opened.
    bool quoted(std::string& cell) {
        size_t start = pos_;
        int startLine = line_;
        ++pos_;
        while (!atEnd()) {
            char c = peek();
            if (c == '"') {
                // A doubled quote stands for one: "a""b" reads as a"b. A single quote closes the
                // cell, and row() checks what follows it.
                if (peek(1) == '"') {
                    cell += '"';
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                return true;
            }
            if (size_t n = lineBreak()) {
                // Either kind of line break is stored as a plain newline.
                cell += '\n';
                pos_ += n;
                ++line_;
                continue;
            }
            cell += c;
            ++pos_;
        }
        fail(startLine, "the quote that opens a cell here is never closed");
        // The search has run to the end of the text by now. Going back, with line_ too, limits the
        // loss to the opening line, and the lines after it are parsed as rows of their own.
        pos_ = start;
        line_ = startLine;
        skipLine();
        return false;
    }

    std::string_view text_;
    CsvLimits limits_;
    size_t pos_ = 0;
    int line_ = 1;
    CsvDocument doc_;
};

} // namespace

CsvDocument readCsv(std::string_view text, const CsvLimits& limits) {
    return CsvParser(text, limits).run();
}

} // namespace hs
