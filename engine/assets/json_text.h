// Parses JSON text for the loaders: syntax errors name the line and column, duplicate members are errors.
#pragma once

#include <string>

#include "engine/core/diagnostics.h"
#include "engine/core/json.h"

namespace hs {

// Parses `text` (the contents of `file`) into `out`. On a syntax error reports "line L, column C" as the
// place and returns false. A member written twice in one object is an error reported with its JSON
// pointer; the value is still parsed (the last one written wins) and the result is true.
bool parseJsonText(const std::string& text, Json& out, Diagnostics& diag, const std::string& file);

// Line and column (both from 1) of the byte at `offset` in `text`; columns count bytes.
void lineAndColumn(const std::string& text, size_t offset, int& line, int& column);

} // namespace hs
