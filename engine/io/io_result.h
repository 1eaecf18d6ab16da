// The outcome of a file operation: success, or failure with a message naming the path and the cause.
#pragma once

#include <string>
#include <utility>

namespace hs {

struct [[nodiscard]] IoResult {
    bool ok = true;
    std::string message; // empty on success

    static IoResult success() { return {}; }
    static IoResult failure(std::string why) { return {false, std::move(why)}; }
    explicit operator bool() const { return ok; }
};

} // namespace hs
