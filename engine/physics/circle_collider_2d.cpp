// CircleCollider2D: the radius field.
#include "engine/physics/circle_collider_2d.h"

#include "engine/core/reflect.h"

namespace hs {

// Adds the radius to the shared collider fields and applies what was read; setRadius turns
// negative values into 0.
void CircleCollider2D::reflect(Reflector& r) {
    Collider2D::reflect(r);
    r.field("radius", radius_, {.min = 0});
    if (r.reading()) applyFields();
}

void CircleCollider2D::setRadius(float radius) {
    radius_ = radius < 0 ? 0 : radius;
    shapeChanged();
}

} // namespace hs
