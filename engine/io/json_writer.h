// Writes JSON values as text people can read and diff: indented, members in their order, and reals that
// keep a decimal point and read back as the same value.
//
// Reals: a double that holds exactly a 32-bit float's value (every float field of our records) is printed
// with the fewest digits that read back as that float, so 0.1f is written 0.1, not 0.10000000149011612;
// any other double with the fewest digits that read back as that double. Either way the text always has a
// decimal point, also in the exponent form that the shortest text sometimes needs: 1.0, -120.25, 1.0e-07,
// 3.0e+20. NaN and infinities have no JSON form and are written as null.
//
// Texts: quotes, backslashes and control characters are escaped as JSON requires; UTF-8 is kept as is.
// Bytes that are not valid UTF-8 become U+FFFD, so that the file always reads back.
#pragma once

#include <string>

#include "engine/core/json.h"

namespace hs {

struct JsonWriteOptions {
    // Spaces per level, one member or element per line. Negative: everything on one line, no spaces
    // (JSON Lines logs).
    int indent = 4;
    // End the text with a line feed.
    bool finalNewline = false;
};

std::string writeJson(const Json& value, const JsonWriteOptions& options = {});

// A real as writeJson prints it (see above).
std::string formatJsonReal(double value);

} // namespace hs
