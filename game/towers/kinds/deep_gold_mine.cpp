// Deep gold mine production and its shelter from lightning.
#include "game/towers/kinds/deep_gold_mine.h"

#include "engine/core/world.h"
#include "game/towers/kinds/kind_helpers.h"

namespace hs::game {

// Produces money on each attack and turns electric losses into 0 before the base sees them.
void DeepGoldMine::awake() {
    Tower::awake();
    // The rate scales the first wait too: a draw of 8 with a rate of 0.5 waits 4 seconds.
    attackCooldown = world().random().range(6.0f, 10.0f) * attackTimeMulRate;
}

Routine DeepGoldMine::Attack() {
    kind_helpers::ProduceMoney(*this, GetSpecialElementValue(SpecialElementType::MoneyProduction));
    AttackAnime();
    co_await waitForSeconds(0);
}

void DeepGoldMine::GainHp(int value, TowerDamageType damageType, Enemy* enemy) {
    if (value < 0 && damageType == TowerDamageType::Eletric) value = 0;
    Tower::GainHp(value, damageType, enemy);
}

} // namespace hs::game
