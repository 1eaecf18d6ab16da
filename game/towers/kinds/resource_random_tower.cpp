// Resource random tower: decay, then a random producer.
#include "game/towers/kinds/resource_random_tower.h"

#include "game/towers/kinds/kind_helpers.h"

namespace hs::game {

void ResourceRandomTower::reflect(Reflector& r) {
    Tower::reflect(r);
    r.field("autoHealthDecrease", autoHealthDecrease, {.min = 0});
    r.field("timer", timer, {.min = 0});
}

// The wear is applied before the frame step, so that step already sees the reduced health.
void ResourceRandomTower::update() {
    kind_helpers::Decay(*this, timer, autoHealthDecrease);
    FrameStep();
}

// The base death runs first because the new tower is built only if the cell no longer holds one.
void ResourceRandomTower::OnEnterDeath() {
    Tower::OnEnterDeath();
    kind_helpers::TurnInto(*this, [](const TowerData_SO& d) {
        // A tower qualifies by a non-zero value for either resource; one that makes both is still
        // a single candidate.
        return d.GetSpecialElementValueData(SpecialElementType::MoneyProduction) != 0 ||
               d.GetSpecialElementValueData(SpecialElementType::RockProduction) != 0;
    });
}

} // namespace hs::game
