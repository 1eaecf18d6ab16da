// The localization file in memory: one column per language, one row per term, with every problem of the
// file reported (the content check fails on them; the game loads what is usable and logs the rest).
//
// File format (content/i18n/terms.csv): UTF-8 without a byte-order mark, RFC 4180 CSV. The header is
// "term,en,<language>,..." where each language is a code such as zh-CN (2-3 lower-case letters, then
// optionally "-" and a region of two capitals or three digits, or a four-letter script like Hans).
// Every row has as many cells as the header; every term is unique and has an English text; other
// languages may be left empty and then fall back (see Localization).
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/diagnostics.h"

namespace hs {

class TermTable {
  public:
    // Reads the file's text. Problems go to `diag` with `file` and the pointer "line N". Rows with
    // problems are left out; everything else is kept.
    static TermTable parse(std::string_view text, Diagnostics& diag, const std::string& file);

    // Language columns in file order ("en" among them when the file is sound).
    const std::vector<std::string>& languages() const { return languages_; }
    int languageIndex(std::string_view language) const;
    // The text of a term in a language column, or nullptr when the term is unknown or that cell is empty.
    const std::string* find(const std::string& term, int languageIndex) const;
    bool has(const std::string& term) const { return texts_.count(term) != 0; }
    size_t size() const { return texts_.size(); }

    // "en", "zh-CN", "zh-Hans", "es-419".
    static bool isLanguageCode(std::string_view name);

  private:
    std::vector<std::string> languages_;
    std::unordered_map<std::string, std::vector<std::string>> texts_; // one cell per language column
};

// Reads the localization file: only a regular file within CsvLimits' size is read (a pipe or a device
// would block or never end). False with `error` saying why.
bool readTermsFile(const std::string& path, std::string& text, std::string& error);

// Checks the localization file for the content check: false when anything is wrong, each problem in
// `diag` with the file and line. `file` names it in the diagnostics (the path when empty; the content
// check passes "i18n/terms.csv").
bool checkTerms(const std::string& path, Diagnostics& diag, const std::string& file = "");

} // namespace hs
