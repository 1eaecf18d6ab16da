// Reflection helpers for the render components: enumerations written by name in data files.
#pragma once

#include <string>

#include "engine/core/reflect.h"
#include "engine/render/render_types.h"

namespace hs {

// Binds a ShapeKind as its name ("Circle"); an unknown name is an error listing the known ones.
void reflectShape(Reflector& r, const char* name, ShapeKind& kind);
// Binds a BlendMode as "Alpha" or "Additive".
void reflectBlend(Reflector& r, const char* name, BlendMode& mode);
// "Left", "Center", "Right" / "Top", "Middle", "Bottom".
void reflectAlign(Reflector& r, const char* name, HAlign& align);
void reflectAlign(Reflector& r, const char* name, VAlign& align);

} // namespace hs
