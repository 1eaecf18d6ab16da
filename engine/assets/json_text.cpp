// JSON parsing with positions for syntax errors and a check for duplicate members.
#include "engine/assets/json_text.h"

#include <cctype>
#include <unordered_set>
#include <vector>

#include "engine/core/reflect.h"

namespace hs {

void lineAndColumn(const std::string& text, size_t offset, int& line, int& column) {
    line = 1;
    column = 1;
    if (offset > text.size()) offset = text.size();
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
}

namespace {

// Where the parser is, as a stack of open containers, so a duplicate member can be named by pointer.
struct Frame {
    bool object = false;
    std::unordered_set<std::string> keys;
    std::string key;  // member being read (objects)
    size_t index = 0; // element being read (lists)
};

std::string pointerOf(const std::vector<Frame>& stack) {
    std::string p;
    // Every frame but the innermost contributes the position of the container below it.
    for (size_t i = 0; i + 1 < stack.size(); ++i)
        p += "/" + (stack[i].object ? Reflector::escape(stack[i].key) : std::to_string(stack[i].index));
    return p;
}

// The library's message without its own prefix and position ("syntax error while parsing ...").
std::string cleanMessage(const std::string& what) {
    std::string s = what;
    if (auto pos = s.find("] "); pos != std::string::npos && s[0] == '[') s = s.substr(pos + 2);
    if (s.rfind("parse error", 0) == 0)
        if (auto pos = s.find(": "); pos != std::string::npos) s = s.substr(pos + 2);
    return s;
}

// The parser points at the last character of the token it refused; people look for its first one.
size_t tokenStart(const std::string& text, size_t end) {
    if (end >= text.size()) return end;
    auto literal = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    };
    if (text[end] == '"') {
        for (size_t i = end; i-- > 0;) {
            if (text[i] != '"') continue;
            size_t slashes = 0;
            while (i > slashes && text[i - 1 - slashes] == '\\')
                ++slashes;
            if (slashes % 2 == 0) return i;
        }
        return end;
    }
    if (!literal(text[end])) return end;
    size_t i = end;
    while (i > 0 && literal(text[i - 1]))
        --i;
    return i;
}

} // namespace

namespace {

// Thrown from the parser's callback to stop at the first value beyond the limits.
struct LimitExceeded {
    std::string pointer;
    std::string message;
};

// A member name short enough to quote in a message.
std::string shortName(const std::string& s) {
    return s.size() <= 40 ? s : s.substr(0, 40) + "...";
}

// Nesting is measured on the text before parsing, so no part of the loading ever walks a deeper tree.
// Returns the offset of the first bracket beyond `maxDepth`, or npos.
size_t tooDeepAt(const std::string& text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return i;
        } else if (c == ']' || c == '}') {
            if (depth > 0) --depth;
        }
    }
    return std::string::npos;
}

} // namespace

bool parseJsonText(const std::string& text, Json& out, Diagnostics& diag, const std::string& file,
                   const JsonLimits& limits) {
    out = Json();
    if (text.size() > limits.maxBytes) {
        diag.error(file, "",
                   "the file is " + std::to_string(text.size()) + " bytes; a JSON file holds at most " +
                       std::to_string(limits.maxBytes));
        return false;
    }
    if (size_t at = tooDeepAt(text, limits.maxDepth); at != std::string::npos) {
        int line = 1, column = 1;
        lineAndColumn(text, at, line, column);
        diag.error(file, "line " + std::to_string(line) + ", column " + std::to_string(column),
                   "lists and objects nested deeper than " + std::to_string(limits.maxDepth) + " levels");
        return false;
    }
    std::vector<Frame> stack;
    std::vector<std::string> duplicates;
    // Pointer of the value being read now: its container's pointer and its key or index.
    auto here = [&] {
        if (stack.empty()) return std::string();
        const Frame& top = stack.back();
        return pointerOf(stack) + "/" + (top.object ? Reflector::escape(top.key) : std::to_string(top.index));
    };
    auto valueDone = [&] {
        if (stack.empty() || stack.back().object) return;
        if (++stack.back().index >= limits.maxItems)
            throw LimitExceeded{pointerOf(stack),
                                "the list has more than " + std::to_string(limits.maxItems) + " elements"};
    };
    Json::parser_callback_t callback = [&](int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
        case Json::parse_event_t::object_start:
        case Json::parse_event_t::array_start: {
            Frame f;
            f.object = event == Json::parse_event_t::object_start;
            stack.push_back(std::move(f));
            break;
        }
        case Json::parse_event_t::key: {
            Frame& top = stack.back();
            const std::string& key = parsed.get_ref<const std::string&>();
            if (key.size() > limits.maxStringBytes)
                throw LimitExceeded{pointerOf(stack) + "/" + Reflector::escape(shortName(key)),
                                    "the member name is longer than " +
                                        std::to_string(limits.maxStringBytes) + " bytes"};
            top.key = key;
            if (!top.keys.insert(top.key).second)
                duplicates.push_back(pointerOf(stack) + "/" + Reflector::escape(top.key));
            else if (top.keys.size() > limits.maxItems)
                throw LimitExceeded{pointerOf(stack), "the object has more than " +
                                                          std::to_string(limits.maxItems) + " members"};
            break;
        }
        case Json::parse_event_t::object_end:
        case Json::parse_event_t::array_end:
            if (!stack.empty()) stack.pop_back();
            valueDone();
            break;
        case Json::parse_event_t::value:
            if (parsed.is_string() && parsed.get_ref<const std::string&>().size() > limits.maxStringBytes)
                throw LimitExceeded{here(), "the text is longer than " +
                                                std::to_string(limits.maxStringBytes) + " bytes"};
            valueDone();
            break;
        }
        return true;
    };
    try {
        out = Json::parse(text, callback, true, false);
    } catch (const Json::parse_error& e) {
        int line = 1, column = 1;
        // `byte` counts from 1 and points at the end of the token that broke the parse.
        lineAndColumn(text, tokenStart(text, e.byte > 0 ? e.byte - 1 : 0), line, column);
        diag.error(file, "line " + std::to_string(line) + ", column " + std::to_string(column),
                   cleanMessage(e.what()));
        out = Json();
        return false;
    } catch (const Json::out_of_range& e) {
        // A number beyond a double ("1e999"); the parser stops at it, so the pointer is where it stood.
        std::string what = e.what();
        std::string number;
        if (size_t a = what.find('\''), b = what.rfind('\''); a != std::string::npos && b > a)
            number = what.substr(a + 1, b - a - 1);
        diag.error(file, here(),
                   number.empty() ? cleanMessage(what)
                                  : "the number " + number + " is too large for any field");
        out = Json();
        return false;
    } catch (const LimitExceeded& e) {
        diag.error(file, e.pointer, e.message);
        out = Json();
        return false;
    } catch (const std::exception& e) {
        diag.error(file, here(), std::string("cannot be read: ") + e.what());
        out = Json();
        return false;
    }
    for (auto& p : duplicates)
        diag.error(file, p, "member written twice in one object");
    return true;
}

} // namespace hs
