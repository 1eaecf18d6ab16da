// BoxCollider2D: the size field.
#include "engine/physics/box_collider_2d.h"

#include "engine/core/reflect.h"

namespace hs {

// Exposes the full size while storing half of it. A negative size read is reported and the old one
// kept, but applyFields still runs for the other fields.
void BoxCollider2D::reflect(Reflector& r) {
    Collider2D::reflect(r);
    Vec2 size = halfSize_ * 2.0f;
    r.field("size", size);
    if (r.reading()) {
        if (size.x < 0 || size.y < 0)
            r.error(r.pointer() + "/size", "a box size cannot be negative");
        else
            halfSize_ = size * 0.5f;
        applyFields();
    }
}

void BoxCollider2D::setSize(Vec2 size) {
    // NaN fails the comparison too and becomes 0.
    halfSize_ = {size.x > 0 ? size.x * 0.5f : 0, size.y > 0 ? size.y * 0.5f : 0};
    shapeChanged();
}

} // namespace hs
