// Parses JSON text for the loaders: syntax errors name the line and column, duplicate members are errors,
// and limits that no real file reaches keep a hostile file from exhausting the stack, memory or time.
#pragma once

#include <cstddef>
#include <string>

#include "engine/core/diagnostics.h"
#include "engine/core/json.h"

namespace hs {

// Far above any authored file (the largest content file is tens of kilobytes, nested 13 deep, with lists of
// a few hundred entries), far below what hurts.
struct JsonLimits {
    size_t maxBytes = 4u << 20;        // the whole text
    int maxDepth = 64;                 // lists and objects inside each other
    size_t maxStringBytes = 64u << 10; // one text or member name
    size_t maxItems = 200000;          // elements of one list or members of one object
};

// Parses `text` (the contents of `file`) into `out`. On a syntax error reports "line L, column C" as the
// place and returns false. A member written twice in one object is an error reported with its JSON
// pointer; the value is still parsed (the last one written wins) and the result is true. A number too
// large for a double, or a text, list or nesting beyond `limits`, is an error naming the member (or the
// line and column for the nesting) and the result is false. Never throws.
bool parseJsonText(const std::string& text, Json& out, Diagnostics& diag, const std::string& file,
                   const JsonLimits& limits = {});

// Line and column (both from 1) of the byte at `offset` in `text`; columns count bytes.
void lineAndColumn(const std::string& text, size_t offset, int& line, int& column);

} // namespace hs
