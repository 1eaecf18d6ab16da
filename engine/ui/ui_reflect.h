// Enumerations of the interface written by name in templates ("MiddleCenter", "Radial360"); a plain
// integer is accepted too.
#pragma once

#include <span>
#include <string>

#include "engine/core/reflect.h"

namespace hs {

namespace detail {
// Index of `text` in names, or -1.
int uiEnumIndex(std::span<const char* const> names, const std::string& text);
// The names in table order, separated by ", ", for error messages.
std::string uiEnumList(std::span<const char* const> names);
} // namespace detail

// The table must list the names by enumerator value from 0 without gaps, because an index is cast
// straight to E. A missing key, a wrong type, an unknown name or an out-of-range number leaves
// value as it was.
template <class E>
void reflectEnumName(Reflector& r, const char* name, E& value, std::span<const char* const> names) {
    if (r.writing()) {
        auto i = static_cast<size_t>(value);
        // A value past the end of the table is written as its number in text.
        std::string text = i < names.size() ? names[i] : std::to_string(i);
        r.field(name, text);
        return;
    }
    if (!r.has(name)) return;
    const Json& j = (*r.source())[name];
    std::string ptr = r.pointer() + "/" + name;
    if (j.is_number_integer()) {
        auto v = j.get<int64_t>();
        // With the nine anchor names 0 to 8 pass, while 9 or -1 is reported along with the list of
        // names.
        if (v < 0 || v >= static_cast<int64_t>(names.size())) {
            r.field(name, v); // marks it read
            r.error(ptr, "value " + std::to_string(v) +
                             " is out of range (expected one of: " + detail::uiEnumList(names) + ")");
            return;
        }
        r.field(name, v);
        value = static_cast<E>(v);
        return;
    }
    std::string text;
    r.field(name, text);
    if (!j.is_string()) return; // field() reported the type
    int i = detail::uiEnumIndex(names, text);
    if (i < 0)
        return r.error(ptr,
                       "unknown value '" + text + "' (expected one of: " + detail::uiEnumList(names) + ")");
    value = static_cast<E>(i);
}

inline constexpr const char* kTextAnchorNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                   "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                   "LowerLeft",  "LowerCenter",  "LowerRight"};

} // namespace hs
