// The ellipse enemies' flat shield: each direct hit loses `shield` points (a weaker one still shows a hit
// of 0), while state ticks and by-state hits pass in full. Shared by the normal, large and boss kinds.
#pragma once

#include <algorithm>

#include "game/enemies/enemy.h"

namespace hs::game {

template <class Base> class EllipticShield : public Base {
  public:
    void reflect(Reflector& r) override {
        Base::reflect(r);
        r.field("shield", shield, {.min = 0});
    }

    // Damage taken off each direct hit.
    int shield = 0;

    void GainHp(int value, bool canInit, bool byState) override {
        if (value < 0 && !byState) value = std::min(value + shield, 0);
        Base::GainHp(value, canInit, byState);
    }
};

} // namespace hs::game
