// What the commands of heliostat-sim share: reading options and their values.
#include "tools/commands.h"

namespace hs::tools {

namespace {

// A side of a size: one to four digits (no sign, no blanks), within [minimum, 8192].
bool ParseSide(const std::string& text, int minimum, int& out) {
    if (text.empty() || text.size() > 4) return false;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value < minimum || value > 8192) return false;
    out = value;
    return true;
}

} // namespace

std::string option(const Args& args, const std::string& name, const std::string& fallback) {
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == name) return args[i + 1];
    return fallback;
}

bool hasFlag(const Args& args, const std::string& name) {
    for (auto& a : args)
        if (a == name) return true;
    return false;
}

std::string contentDir(const Args& args) {
    return option(args, "--content", HELIOSTAT_SOURCE_DIR "/content");
}

bool parseSize(const std::string& text, int& width, int& height, int minWidth, int minHeight) {
    size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    if (!ParseSide(text.substr(0, x), minWidth, w) || !ParseSide(text.substr(x + 1), minHeight, h))
        return false;
    width = w;
    height = h;
    return true;
}

} // namespace hs::tools
