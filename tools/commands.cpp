// What the commands of heliostat-sim share: reading options and their values.
#include "tools/commands.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "tools/game_setup.h"

namespace hs::tools {

namespace {

// A side of a size: one to four digits (no sign, no blanks), within [minimum, 8192].
bool ParseSide(const std::string& text, int minimum, int& out) {
    // Four digits at most keeps the value under 10000, so the sum below cannot overflow.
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

// Writes the expected form of a value into the caller's buffer and returns that same buffer, so
// the text lives only as long as the buffer does. For sizes, min and max hold the smallest width
// and the smallest height, not a range.
const char* KindWants(const OptionDecl& decl, char* buffer, size_t size) {
    switch (decl.kind) {
    case OptionKind::Whole:
        std::snprintf(buffer, size, "a whole number from %.0f to %.0f", decl.min, decl.max);
        break;
    case OptionKind::Real:
        std::snprintf(buffer, size, "a number from %g to %g", decl.min, decl.max);
        break;
    case OptionKind::Size:
        std::snprintf(buffer, size, "WIDTHxHEIGHT from %.0fx%.0f to 8192x8192", decl.min, decl.max);
        break;
    default:
        std::snprintf(buffer, size, "a value");
    }
    return buffer;
}

} // namespace

// Accepts the text only if from_chars consumes all of it, so "12a", "+5" and " 7" fail, as do
// numbers too large for long long. out is written only on success, which wholeValue relies on for
// its fallback.
bool parseWhole(const std::string& text, long long min, long long max, long long& out) {
    // The sign is refused up front when negatives are out of range; otherwise "-0" would parse as
    // 0 and pass a minimum of 0.
    if (text.empty() || (text[0] == '-' && min >= 0)) return false;
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) return false;
    out = value;
    return true;
}

bool parseReal(const std::string& text, double min, double max, double& out) {
    // strtod takes leading blanks, "nan", "inf" and hex; none of them is a number a user means here.
    if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string::npos) return false;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // The end check rejects leftovers such as the "e" in "1e" or a second dot, and isfinite
    // rejects overflow such as "1e999".
    if (end != text.c_str() + text.size() || !std::isfinite(value) || value < min || value > max)
        return false;
    out = value;
    return true;
}

// Walks the words once, matching each against the declared options and checking its value. The
// first problem prints a reason with the usage line to stderr and returns false. Nothing is
// stored: commands read the values afterwards through option, wholeValue and the like.
bool checkOptions(const Args& args, const char* command, const char* usage,
                  const std::vector<OptionDecl>& decls) {
    auto refuse = [&](const std::string& why) {
        std::fprintf(stderr, "heliostat-sim %s: %s\nusage: heliostat-sim %s\n", command, why.c_str(), usage);
        return false;
    };
    std::set<std::string> seen;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        const OptionDecl* decl = nullptr;
        for (const auto& s : decls)
            if (word == s.name) decl = &s;
        if (!decl) return refuse("unknown option '" + word + "'");
        // option returns the first match only, so a repeated option would otherwise have its
        // second value silently ignored.
        if (!seen.insert(word).second) return refuse(word + " is given twice");
        if (decl->kind == OptionKind::Flag) continue;
        if (i + 1 >= args.size()) return refuse(word + " needs a value");
        // Advancing i consumes the value, so it is not examined as an option name on the next
        // turn, even if it begins with dashes.
        const std::string& value = args[++i];
        bool ok = true;
        long long whole = 0;
        double real = 0;
        int w = 0, h = 0;
        switch (decl->kind) {
        case OptionKind::Whole:
            ok = parseWhole(value, static_cast<long long>(decl->min), static_cast<long long>(decl->max),
                            whole);
            break;
        case OptionKind::Real:
            ok = parseReal(value, decl->min, decl->max, real);
            break;
        case OptionKind::Size:
            // Here min and max carry the minimum width and minimum height; the upper limit of 8192
            // is fixed in ParseSide.
            ok = parseSize(value, w, h, static_cast<int>(decl->min), static_cast<int>(decl->max));
            break;
        default:
            ok = !value.empty();
        }
        char wants[96];
        if (!ok)
            return refuse(word + " wants " + KindWants(*decl, wants, sizeof wants) + ", got '" + value + "'");
    }
    return true;
}

// An absent, empty or malformed value gives the fallback, because parseWhole leaves value alone
// when it fails. The bounds are only very wide; a command's own range is enforced by checkOptions.
long long wholeValue(const Args& args, const std::string& name, long long fallback) {
    std::string text = option(args, name);
    long long value = fallback;
    if (!text.empty()) parseWhole(text, -(1LL << 62), 1LL << 62, value);
    return value;
}

double realValue(const Args& args, const std::string& name, double fallback) {
    std::string text = option(args, name);
    double value = fallback;
    if (!text.empty()) parseReal(text, -1e300, 1e300, value);
    return value;
}

// Accepts an existing folder, or a path whose parent exists so that the folder could be created
// there. An empty path passes. why is filled only on refusal.
bool folderUsable(const std::string& option, const std::string& path, std::string& why) {
    namespace fs = std::filesystem;
    if (path.empty()) return true;
    // With an error code, the filesystem calls report a missing path through their result instead
    // of throwing.
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    if (fs::exists(status)) {
        if (fs::is_directory(status)) return true;
        why = option + " " + path + " is not a folder";
        return false;
    }
    fs::path parent = fs::path(path).lexically_normal().parent_path();
    // A bare name such as "out" has no parent part and refers to the current folder, so it passes.
    if (parent.empty() || fs::is_directory(parent, ec)) return true;
    why = option + " " + path + ": its parent folder " + parent.string() + " does not exist";
    return false;
}

// Checks only the folder that will hold the output, not whether the path itself exists or can be
// written.
bool outputFolderExists(const std::string& option, const std::string& path, std::string& why) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (parent.empty() || fs::is_directory(parent, ec)) return true;
    why = option + " " + path + ": the folder " + parent.string() + " does not exist";
    return false;
}

std::string option(const Args& args, const std::string& name, const std::string& fallback) {
    // Comparing i + 1 keeps the unsigned arithmetic right for an empty list and leaves out a last
    // word that has no value after it.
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
    return option(args, "--content", defaultContentDir());
}

// Splits at the first x or X, so "800x600" gives 800 and 600, while "1x2x3" fails because "2x3" is
// not all digits. Width and height are written together, only once both sides are valid.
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
