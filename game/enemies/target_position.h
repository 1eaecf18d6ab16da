// A waypoint of an enemy route: a disc or a rectangle in which each enemy picks its own point.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"

namespace hs {
class Random;
}

namespace hs::game {

class TargetPosition final : public Component {
  public:
    const char* typeName() const override { return "TargetPosition"; }

    // Radius of the disc, world units.
    float radio = 0.5f;
    // False: the area is the rectangle centred on the object, as wide and high as its x and y scale.
    bool circal = true;

    // A fresh random point of the area each call (a disc's points crowd towards its centre); z is the
    // waypoint's own.
    Vec3 GetPos() const;
    // The same rule for any disc or rectangle (spawnpoints release enemies by it too).
    static Vec3 RandomPoint(Random& random, Vec3 centre, bool circal, float radio, Vec3 scale);

    void reflect(Reflector& r) override {
        r.field("radio", radio, {.min = 0});
        r.field("circal", circal);
    }
};

// A route: shared by a spawnpoint and every enemy it releases, never copied.
using TargetList = std::vector<TargetPosition*>;
using SharedTargetList = std::shared_ptr<const TargetList>;

} // namespace hs::game
