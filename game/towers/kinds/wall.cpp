// Wall recovery.
#include "game/towers/kinds/wall.h"

#include "engine/core/world.h"

namespace hs::game {

void Wall::update() {
    timeCount -= world().time().deltaTime();
    if (timeCount <= 0) {
        timeCount += 1;
        int h = static_cast<int>(GetSpecialElementValue(SpecialElementType::HealthRecover));
        if (h != 0) GainHp(h, TowerDamageType::SelfDamage, nullptr);
    }
    FrameStep();
}

} // namespace hs::game
