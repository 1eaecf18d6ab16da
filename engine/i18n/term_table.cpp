// Reading and checking the localization table.
#include "engine/i18n/term_table.h"

#include <filesystem>
#include <unordered_set>

#include "engine/i18n/csv_reader.h"
#include "engine/io/file_system.h"
#include "engine/io/utf8.h"

namespace hs {
namespace {

std::string lineOf(int line) {
    return "line " + std::to_string(line);
}

bool isLower(char c) {
    return c >= 'a' && c <= 'z';
}
bool isUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool hasOuterSpace(const std::string& s) {
    // Line breaks count too, because a quoted cell can begin or end with one.
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    return !s.empty() && (space(s.front()) || space(s.back()));
}

} // namespace

bool TermTable::isLanguageCode(std::string_view name) {
    size_t dash = name.find('-');
    // With no dash the count is npos and base is the whole name. "zh-Hans" splits into "zh" and
    // "Hans"; "en-" leaves an empty sub and "zh-Hans-CN" leaves "Hans-CN", and no length below
    // accepts either.
    std::string_view base = name.substr(0, dash);
    if (base.size() < 2 || base.size() > 3) return false;
    for (char c : base)
        if (!isLower(c)) return false;
    if (dash == std::string_view::npos) return true;
    std::string_view sub = name.substr(dash + 1);
    if (sub.size() == 2) return isUpper(sub[0]) && isUpper(sub[1]);
    if (sub.size() == 3) return isDigit(sub[0]) && isDigit(sub[1]) && isDigit(sub[2]);
    if (sub.size() == 4) return isUpper(sub[0]) && isLower(sub[1]) && isLower(sub[2]) && isLower(sub[3]);
    return false;
}

int TermTable::languageIndex(std::string_view language) const {
    // The comparison is exact and case-sensitive, unlike Localization::matchLanguage. Callers test
    // for a negative result, and find() accepts -1 as "no such column".
    for (size_t i = 0; i < languages_.size(); ++i)
        if (languages_[i] == language) return static_cast<int>(i);
    return -1;
}

const std::string* TermTable::find(const std::string& term, int languageIndex) const {
    auto it = texts_.find(term);
    if (it == texts_.end() || languageIndex < 0 || languageIndex >= static_cast<int>(it->second.size()))
        return nullptr;
    // The pointer refers to the table's own string, so it must not be kept once the table is
    // replaced. An empty cell reads as missing, which is what lets the caller try another
    // language.
    const std::string& text = it->second[static_cast<size_t>(languageIndex)];
    return text.empty() ? nullptr : &text;
}

TermTable TermTable::parse(std::string_view text, Diagnostics& diag, const std::string& file) {
    TermTable table;
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) {
        diag.error(file, lineOf(1), "the file starts with a byte-order mark; save it as UTF-8 without one");
        // Left in place, the mark would become part of the first header cell and "term" would not
        // match. Removing it lets the rest of the file load despite the error.
        text.remove_prefix(3);
    }
    CsvDocument csv = readCsv(text);
    for (auto& e : csv.errors)
        diag.error(file, lineOf(e.line), e.message);
    // A text over the reader's limits also arrives here without rows, after its own error was
    // reported above.
    if (csv.rows.empty()) {
        diag.error(file, lineOf(1), "no header row; expected \"term,en,zh-CN\"");
        return table;
    }

    // Header: which cell feeds which language column (-1: a column we do not use).
    const CsvRow& header = csv.rows.front();
    // For the header "term,en,notes,zh-CN" this becomes {-1, 0, -1, 1}: "notes" is no language
    // code, so its cells are ignored while zh-CN still gets the next column number. Entry 0 stays
    // -1 because it holds the term.
    std::vector<int> columnOf(header.cells.size(), -1);
    // A wrong name is only reported; the first cell is still taken as the term in every row.
    if (header.cells[0] != "term")
        diag.error(file, lineOf(header.line),
                   "the header's first column must be \"term\", found \"" + header.cells[0] + "\"");
    for (size_t c = 1; c < header.cells.size(); ++c) {
        const std::string& name = header.cells[c];
        if (!isLanguageCode(name)) {
            diag.error(file, lineOf(header.line),
                       "unknown column \"" + name + "\": expected a language code such as en or zh-CN");
        } else if (table.languageIndex(name) >= 0) {
            // The first of two equal columns keeps its number. The second stays at -1, so its
            // cells cannot overwrite the first one's texts.
            diag.error(file, lineOf(header.line), "column \"" + name + "\" appears twice");
        } else {
            columnOf[c] = static_cast<int>(table.languages_.size());
            table.languages_.push_back(name);
        }
    }
    // This is a language column number, not a cell position. When it is negative the check in each
    // row is skipped, and the file gets one error instead of one per term.
    int english = table.languageIndex("en");
    if (english < 0)
        diag.error(file, lineOf(header.line), "no \"en\" column; every term needs an English text");

    std::unordered_map<std::string, int> firstLine;
    for (size_t r = 1; r < csv.rows.size(); ++r) {
        const CsvRow& row = csv.rows[r];
        std::string where = lineOf(row.line);
        // Everything below indexes the row with header positions, so a row of another length must
        // be dropped first. An unquoted comma shifts the later cells, and no guess is made as to
        // which one is extra.
        if (row.cells.size() != header.cells.size()) {
            diag.error(file, where,
                       "the row has " + std::to_string(row.cells.size()) + " cells, the header has " +
                           std::to_string(header.cells.size()) + " (an unquoted comma?)");
            continue;
        }
        const std::string& term = row.cells[0];
        bool bad = false;
        // All cells are checked, even those of unused columns, and before the term is quoted in a
        // message. One bad cell is enough, so a row gets one such error.
        for (auto& cell : row.cells) {
            if (findInvalidUtf8(cell) != std::string::npos) {
                diag.error(file, where, "the row is not valid UTF-8");
                bad = true;
                break;
            }
        }
        if (bad) continue;
        if (term.empty()) {
            diag.error(file, where, "the term name is empty");
            continue;
        }
        if (hasOuterSpace(term)) {
            diag.error(file, where, "term \"" + term + "\" has spaces around its name");
            continue;
        }
        if (auto [it, added] = firstLine.emplace(term, row.line); !added) {
            diag.error(file, where,
                       "term \"" + term + "\" is already defined on line " + std::to_string(it->second));
            continue;
        }
        if (english >= 0) {
            size_t englishCell = 0;
            // Turns the column number back into a cell position. With the header "term,zh-CN,en",
            // columnOf is {-1, 0, 1}, english is 1 and the cell is 2.
            for (size_t c = 0; c < columnOf.size(); ++c)
                if (columnOf[c] == english) englishCell = c;
            // There is no continue here: the row is reported but still stored, so its other
            // languages remain usable.
            if (row.cells[englishCell].empty())
                diag.error(file, where, "term \"" + term + "\" has no English text");
        }
        // One entry for each language, in the order of languages_, so languageIndex() works
        // directly as the index in find().
        std::vector<std::string> texts(table.languages_.size());
        for (size_t c = 1; c < row.cells.size(); ++c)
            if (columnOf[c] >= 0) texts[static_cast<size_t>(columnOf[c])] = row.cells[c];
        table.texts_.emplace(term, std::move(texts));
    }
    return table;
}

bool readTermsFile(const std::string& path, std::string& text, std::string& error) {
    std::error_code ec;
    // status() follows symbolic links, so a link to a regular file is accepted.
    auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        error = "cannot read " + path + ": no such file";
        return false;
    }
    // This test must come before the read, because opening a pipe could wait for a writer without
    // end.
    if (!std::filesystem::is_regular_file(status)) {
        error = "cannot read " + path + ": not a regular file";
        return false;
    }
    // Checking the size first avoids loading a huge file only for readCsv to refuse it. Exactly
    // 4194304 bytes (4 << 20) still passes. If the size cannot be found, the read below decides.
    if (auto size = std::filesystem::file_size(path, ec); !ec && size > CsvLimits{}.maxBytes) {
        error = "cannot read " + path + ": " + std::to_string(size) + " bytes; a table holds at most " +
                std::to_string(CsvLimits{}.maxBytes);
        return false;
    }
    auto read = FileSystem::readAll(path, &error);
    if (!read) return false;
    // text is written only on success; on every failure the caller's string is untouched and error
    // is set for the cases checked above.
    text = std::move(*read);
    return true;
}

bool checkTerms(const std::string& path, Diagnostics& diag, const std::string& file) {
    const std::string& name = file.empty() ? path : file;
    std::string error, text;
    if (!readTermsFile(path, text, error)) {
        diag.error(name, "", error);
        return false;
    }
    // diag may already hold problems from other files, so only the growth in its counts decides
    // the result. Warnings count as well as errors. The parsed table is discarded, since only the
    // diagnostics matter here.
    int before = diag.errorCount() + diag.warningCount();
    TermTable::parse(text, diag, name);
    return diag.errorCount() + diag.warningCount() == before;
}

} // namespace hs
