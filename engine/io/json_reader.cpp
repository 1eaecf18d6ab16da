// Tolerant JSON reading: hand-written extras are blanked out in place (so positions stay true) before a
// strict parse.
#include "engine/io/json_reader.h"

#include <exception>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/reflect.h"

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
        if (text[i] == '\\')
            ++i;
        else if (text[i] == '"')
            return i + 1;
        else if (text[i] == '\n')
            return i; // strings do not span lines; let the parser report it
    }
    return text.size();
}

size_t skipSpace(std::string_view text, size_t i) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
        ++i;
    return i;
}

// Replaces comments with spaces, keeping line breaks. False (reported) when a block comment never ends.
bool blankComments(std::string& text, Diagnostics& diag, const std::string& file) {
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '"') {
            i = skipString(text, i);
        } else if (text[i] == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n')
                text[i++] = ' ';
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
    constexpr int kMaxRepeatWarnings = 20;
    int repeats = 0;
    for (size_t i = 0; i < text.size();) {
        char c = text[i];
        if (c == '"') {
            size_t end = skipString(text, i);
            size_t next = skipSpace(text, end);
            if (!levels.empty() && levels.back().object && next < text.size() && text[next] == ':') {
                std::string_view key(text.data() + i + 1, end > i + 1 ? end - i - 2 : 0);
                // Each warning counts lines from the start, so a flood of them is cut short.
                if (!levels.back().keys.insert(key).second && ++repeats <= kMaxRepeatWarnings)
                    diag.warning(file, position(text, i),
                                 "member \"" + std::string(key) + "\" appears twice; the last one is used");
            }
            i = end;
            continue;
        }
        if (c == '{' || c == '[')
            levels.push_back({c == '{', {}});
        else if ((c == '}' || c == ']') && !levels.empty())
            levels.pop_back();
        else if (c == ',') {
            size_t next = skipSpace(text, i + 1);
            if (next < text.size() && (text[next] == '}' || text[next] == ']')) text[i] = ' ';
        }
        ++i;
    }
    if (repeats > kMaxRepeatWarnings)
        diag.warning(file, "", std::to_string(repeats) + " members appear more than once in all");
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

// Builds the value from the parser's events. The library's own builder looks every member name up in the
// object's list (member order is kept), which makes an object of n members cost n * n; here a name
// table per open object keeps it linear. It also stops at the limits before the value grows past them.
class Builder {
  public:
    explicit Builder(const JsonReadLimits& limits) : limits_(limits) {}

    Json root;
    std::string limitError; // set when a limit stopped the parse
    std::string limitPointer;
    std::string syntaxError; // set when the text is no JSON
    size_t syntaxAt = 0;

    bool null() { return place(Json(nullptr)); }
    bool boolean(bool v) { return place(Json(v)); }
    bool number_integer(Json::number_integer_t v) { return place(Json(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return place(Json(v)); }
    bool number_float(Json::number_float_t v, const Json::string_t&) { return place(Json(v)); }
    bool string(Json::string_t& v) {
        if (v.size() > limits_.maxStringBytes)
            return over("a text is longer than " + bytes(limits_.maxStringBytes));
        return place(Json(std::move(v)));
    }
    bool binary(Json::binary_t&) { return over("binary values are not JSON text"); }
    bool start_object(std::size_t) { return open(Json::object()); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(Json::string_t& name) {
        if (name.size() > limits_.maxStringBytes)
            return over("a member name is longer than " + bytes(limits_.maxStringBytes));
        Frame& f = stack_.back();
        f.key = std::move(name);
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
        syntaxAt = position > 0 ? position - 1 : 0;
        syntaxError = parserMessage(e.what());
        return false;
    }

  private:
    struct Frame {
        Json* value;
        std::unordered_map<std::string, size_t> names; // objects only: member name to its place
        std::string key;                               // the member being read
    };

    static std::string bytes(size_t n) { return std::to_string(n) + " bytes"; }

    std::string pointer() const {
        std::string p;
        // An open list's last element is the open child, unless it is the innermost (then the next one).
        for (size_t i = 0; i < stack_.size(); ++i) {
            const Json& v = *stack_[i].value;
            if (v.is_object())
                p += "/" + Reflector::escape(stack_[i].key);
            else
                p += "/" + std::to_string(i + 1 == stack_.size() ? v.size() : v.size() - 1);
        }
        return p;
    }
    bool over(std::string why) {
        limitError = std::move(why);
        limitPointer = pointer();
        return false;
    }

    // Puts a finished or just opened value where it belongs; nullptr when a limit stops it.
    Json* insert(Json&& v) {
        if (stack_.empty()) {
            root = std::move(v);
            return &root;
        }
        Frame& f = stack_.back();
        if (f.value->is_array()) {
            auto& list = f.value->get_ref<Json::array_t&>();
            if (list.size() >= limits_.maxElements) {
                over("a list has more than " + std::to_string(limits_.maxElements) + " elements");
                return nullptr;
            }
            list.push_back(std::move(v));
            return &list.back();
        }
        auto& members = f.value->get_ref<Json::object_t&>();
        if (auto it = f.names.find(f.key); it != f.names.end()) {
            Json& slot = (members.begin() + static_cast<std::ptrdiff_t>(it->second))->second;
            slot = std::move(v); // the last one wins (warned about already)
            return &slot;
        }
        if (members.size() >= limits_.maxElements) {
            over("an object has more than " + std::to_string(limits_.maxElements) + " members");
            return nullptr;
        }
        f.names.emplace(f.key, members.size());
        members.emplace_back(f.key, std::move(v));
        return &members.back().second;
    }
    bool place(Json&& v) { return insert(std::move(v)) != nullptr; }
    bool open(Json&& empty) {
        if (static_cast<int>(stack_.size()) >= limits_.maxDepth)
            return over("lists and objects are nested deeper than " + std::to_string(limits_.maxDepth) +
                        " levels");
        Json* slot = insert(std::move(empty));
        if (!slot) return false;
        stack_.push_back({slot, {}, {}});
        return true;
    }
    bool close() {
        stack_.pop_back();
        return true;
    }

    const JsonReadLimits& limits_;
    std::vector<Frame> stack_;
};

} // namespace

std::optional<Json> readJsonTolerant(std::string_view input, Diagnostics& diag, const std::string& file,
                                     const JsonReadLimits& limits) {
    try {
        std::string text(input);
        if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
        if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
            diag.error(file, "", "the file is empty; expected a JSON value");
            return std::nullopt;
        }
        if (!blankComments(text, diag, file)) return std::nullopt;
        blankTrailingCommas(text, diag, file);
        // The library's parser is iterative, so the depth limit is ours to keep, not the stack's.
        Builder sax(limits);
        if (Json::sax_parse(text, &sax, nlohmann::detail::input_format_t::json, true, true))
            return std::move(sax.root);
        if (!sax.limitError.empty())
            diag.error(file, sax.limitPointer, sax.limitError);
        else
            diag.error(file, position(text, sax.syntaxAt),
                       sax.syntaxError.empty() ? "not JSON" : sax.syntaxError);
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
