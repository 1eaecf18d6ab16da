// Glob matching of content paths.
#include "engine/assets/path_pattern.h"

namespace hs {

// Literal characters are consumed in step from both strings; the first star hands the remaining
// pattern to recursive calls, so the loop never continues past a wildcard.
bool matchPathPattern(std::string_view p, std::string_view s) {
    while (!p.empty()) {
        if (p.substr(0, 2) == "**") {
            std::string_view rest = p.substr(2);
            if (!rest.empty() && rest[0] == '/') {
                rest = rest.substr(1);
                if (matchPathPattern(rest, s)) return true;
                for (size_t i = 0; i < s.size(); ++i)
                    if (s[i] == '/' && matchPathPattern(rest, s.substr(i + 1))) return true;
                return false;
            }
            for (size_t i = 0; i <= s.size(); ++i)
                if (matchPathPattern(rest, s.substr(i))) return true;
            return false;
        }
        if (p[0] == '*') {
            std::string_view rest = p.substr(1);
            for (size_t i = 0; i <= s.size(); ++i) {
                if (matchPathPattern(rest, s.substr(i))) return true;
                if (i < s.size() && s[i] == '/') break;
            }
            return false;
        }
        if (s.empty() || p[0] != s[0]) return false;
        p.remove_prefix(1);
        s.remove_prefix(1);
    }
    return s.empty();
}

size_t patternLiteralLength(std::string_view pattern) {
    size_t n = 0;
    for (char c : pattern)
        n += c != '*';
    return n;
}

bool isExactPattern(std::string_view pattern) {
    return pattern.find('*') == std::string_view::npos;
}

} // namespace hs
