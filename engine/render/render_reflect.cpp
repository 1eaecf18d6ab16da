// Name-based binding of the render enumerations.
#include "engine/render/render_reflect.h"

namespace hs {

namespace {
// Lets data files hold enumerations as names. The current value's name goes through the field as a
// string, and when reading, the string is looked up again; a field that is absent leaves the value
// untouched. An unknown name is reported together with the accepted ones. reflectNamed uses the
// enum value as an index into its table, so a table must follow the enumerators' order from 0.
template <class E, size_t N>
void reflectNamed(Reflector& r, const char* field, E& value, const char* const (&names)[N]) {
    std::string s = names[static_cast<size_t>(value)];
    r.field(field, s);
    if (!r.reading() || !r.has(field)) return;
    for (size_t i = 0; i < N; ++i)
        if (s == names[i]) {
            value = static_cast<E>(i);
            return;
        }
    std::string known;
    for (auto* n : names)
        known += (known.empty() ? "" : ", ") + std::string(n);
    r.error(r.pointer() + "/" + field, "unknown value \"" + s + "\" (expected one of " + known + ")");
}
} // namespace

void reflectShape(Reflector& r, const char* name, ShapeKind& kind) {
    std::string s = shapeName(kind);
    r.field(name, s);
    if (!r.reading() || !r.has(name)) return;
    if (!shapeFromName(s, kind))
        r.error(r.pointer() + "/" + name,
                "unknown shape \"" + s + "\" (expected one of " + shapeNameList() + ")");
}

void reflectBlend(Reflector& r, const char* name, BlendMode& mode) {
    // Swapping these names would load the wrong mode without any error.
    static const char* const kNames[] = {"Alpha", "Additive"};
    reflectNamed(r, name, mode, kNames);
}

void reflectAlign(Reflector& r, const char* name, HAlign& align) {
    static const char* const kNames[] = {"Left", "Center", "Right"};
    reflectNamed(r, name, align, kNames);
}

void reflectAlign(Reflector& r, const char* name, VAlign& align) {
    static const char* const kNames[] = {"Top", "Middle", "Bottom"};
    reflectNamed(r, name, align, kNames);
}

} // namespace hs
