// Reads JSON as people write it by hand: a byte-order mark, // and /* */ comments and trailing commas
// are accepted; syntax errors are reported with line and column, duplicate members as warnings.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/diagnostics.h"
#include "engine/core/json.h"

namespace hs {

// Far above any file of ours; a file beyond them is refused with the place where it went beyond.
struct JsonReadLimits {
    int maxDepth = 64;                    // lists and objects inside each other
    size_t maxStringBytes = 1 << 20;      // one text or member name
    size_t maxElements = size_t{1} << 22; // members of one object or elements of one list
};

// The value in `text`, or nullopt after reporting why to `diag` under `file`; the diagnostic's pointer is
// the position, "line 3, column 14" (columns count characters, not bytes). Never throws. A repeated member
// is reported as a warning and the last one wins. Reading takes time in proportion to the text, however
// many members an object has.
std::optional<Json> readJsonTolerant(std::string_view text, Diagnostics& diag, const std::string& file,
                                     const JsonReadLimits& limits = {});

// Reads the file and then readJsonTolerant; `file` names it in diagnostics (the path when empty).
std::optional<Json> readJsonFile(const std::string& path, Diagnostics& diag, const std::string& file = "");

} // namespace hs
