// Tolerant JSON reading: hand-written extras are blanked out in place (so positions stay true) before a
// strict parse.
#include "engine/io/json_reader.h"

#include <exception>
#include <unordered_set>
#include <vector>

#include "engine/io/file_system.h"

namespace hs {
namespace {

// "line L, column C" of the byte at `offset`; the column counts UTF-8 characters from 1.
std::string position(std::string_view text, size_t offset) {
    if (offset > text.size()) offset = text.size();
    int line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < offset; ++i)
        if (text[i] == '\n') ++line, lineStart = i + 1;
    int column = 1;
    for (size_t i = lineStart; i < offset; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++column;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Index just past the string that starts with the quote at `i` (text.size() when it never closes).
size_t skipString(std::string_view text, size_t i) {
    for (++i; i < text.size(); ++i) {
        if (text[i] == '\\') ++i;
        else if (text[i] == '"') return i + 1;
        else if (text[i] == '\n') return i; // strings do not span lines; let the parser report it
    }
    return text.size();
}

size_t skipSpace(std::string_view text, size_t i) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    return i;
}

// Replaces comments with spaces, keeping line breaks. False (reported) when a block comment never ends.
bool blankComments(std::string& text, Diagnostics& diag, const std::string& file) {
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '"') {
            i = skipString(text, i);
        } else if (text[i] == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') text[i++] = ' ';
        } else if (text[i] == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            size_t end = text.find("*/", i + 2);
            if (end == std::string::npos) {
                diag.error(file, position(text, i), "comment /* is never closed");
                return false;
            }
            for (; i < end + 2; ++i)
                if (text[i] != '\n' && text[i] != '\r') text[i] = ' ';
        } else {
            ++i;
        }
    }
    return true;
}

// Blanks commas that close a list or object and warns about repeated member names.
void blankTrailingCommas(std::string& text, Diagnostics& diag, const std::string& file) {
    struct Level {
        bool object;
        std::unordered_set<std::string_view> keys;
    };
    std::vector<Level> levels;
    for (size_t i = 0; i < text.size();) {
        char c = text[i];
        if (c == '"') {
            size_t end = skipString(text, i);
            size_t next = skipSpace(text, end);
            if (!levels.empty() && levels.back().object && next < text.size() && text[next] == ':') {
                std::string_view key(text.data() + i + 1, end > i + 1 ? end - i - 2 : 0);
                if (!levels.back().keys.insert(key).second)
                    diag.warning(file, position(text, i),
                                 "member \"" + std::string(key) + "\" appears twice; the last one is used");
            }
            i = end;
            continue;
        }
        if (c == '{' || c == '[') levels.push_back({c == '{', {}});
        else if ((c == '}' || c == ']') && !levels.empty()) levels.pop_back();
        else if (c == ',') {
            size_t next = skipSpace(text, i + 1);
            if (next < text.size() && (text[next] == '}' || text[next] == ']')) text[i] = ' ';
        }
        ++i;
    }
}

// nlohmann's message without its prefix and position (we give our own position).
std::string parserMessage(const std::string& what) {
    size_t at = what.find(", column ");
    if (at != std::string::npos) {
        size_t colon = what.find(": ", at);
        if (colon != std::string::npos) return what.substr(colon + 2);
    }
    at = what.find("] ");
    return at == std::string::npos ? what : what.substr(at + 2);
}

} // namespace

std::optional<Json> readJsonTolerant(std::string_view input, Diagnostics& diag, const std::string& file) {
    try {
        std::string text(input);
        if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
        if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
            diag.error(file, "", "the file is empty; expected a JSON value");
            return std::nullopt;
        }
        if (!blankComments(text, diag, file)) return std::nullopt;
        blankTrailingCommas(text, diag, file);
        try {
            return Json::parse(text, nullptr, true, true);
        } catch (const Json::parse_error& e) {
            size_t offset = e.byte > 0 ? e.byte - 1 : 0;
            diag.error(file, position(text, offset), parserMessage(e.what()));
        } catch (const Json::exception& e) {
            diag.error(file, "", parserMessage(e.what()));
        }
    } catch (const std::exception& e) {
        diag.error(file, "", std::string("cannot read JSON: ") + e.what());
    }
    return std::nullopt;
}

std::optional<Json> readJsonFile(const std::string& path, Diagnostics& diag, const std::string& file) {
    const std::string& name = file.empty() ? path : file;
    std::string error;
    auto text = FileSystem::readAll(path, &error);
    if (!text) {
        diag.error(name, "", error);
        return std::nullopt;
    }
    return readJsonTolerant(*text, diag, name);
}

} // namespace hs
