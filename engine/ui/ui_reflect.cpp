// Name lookup for interface enumerations in templates.
#include "engine/ui/ui_reflect.h"

namespace hs::detail {

// Compares text with a table of names, exactly and case-sensitively, and joins the same table into
// the comma-separated list that error messages show.
int uiEnumIndex(std::span<const char* const> names, const std::string& text) {
    for (size_t i = 0; i < names.size(); ++i)
        if (text == names[i]) return static_cast<int>(i);
    return -1;
}

std::string uiEnumList(std::span<const char* const> names) {
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i) out += ", ";
        out += names[i];
    }
    return out;
}

} // namespace hs::detail
