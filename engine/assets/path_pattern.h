// Path patterns for claiming content files: "config/layers.json", "towers/*.json", "levels/**/*.tmj".
#pragma once

#include <cstddef>
#include <string_view>

namespace hs {

// `*` matches any run of characters inside one folder name; `**` matches across folders, and "**/"
// also matches no folder at all ("towers/**/*.json" matches "towers/a.json"). Paths use '/'.
bool matchPathPattern(std::string_view pattern, std::string_view path);

// How specific a pattern is: the number of characters that are not wildcards. An exact path is the
// most specific of all (see isExactPattern).
size_t patternLiteralLength(std::string_view pattern);
bool isExactPattern(std::string_view pattern);

} // namespace hs
