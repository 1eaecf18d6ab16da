// UTF-8 checks shared by the writers and the text readers.
#pragma once

#include <cstddef>
#include <string_view>

namespace hs {

// Length of the well-formed UTF-8 sequence that starts at text[i] (1 for ASCII), or 0 when the bytes there
// are not well-formed (stray continuation bytes, overlong forms, surrogates, values above U+10FFFF).
size_t utf8SequenceLength(std::string_view text, size_t i);

// Offset of the first byte that is not well-formed UTF-8, or npos.
size_t findInvalidUtf8(std::string_view text);

} // namespace hs
