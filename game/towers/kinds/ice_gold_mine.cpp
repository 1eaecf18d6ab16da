// Ice gold mine: money on the attack cycle, rock on its own snow-driven timer.
#include "game/towers/kinds/ice_gold_mine.h"

#include "engine/core/world.h"
#include "game/towers/kinds/kind_helpers.h"

namespace hs::game {

// Makes money through its attack and rock through a separate countdown in the frame update. That
// countdown moves only while the mine lives and either snow is active or the upgrade is held;
// otherwise it pauses at its value instead of starting over.
void IceGoldMine::awake() {
    Tower::awake();
    attackCooldown = world().random().range(4.0f, 6.0f);
    produceRockCooldown = world().random().range(180.0f, 220.0f);
}

void IceGoldMine::update() {
    FrameStep();
    // Checked after the frame step, so a mine found dead by then yields no rock in this frame.
    if (IsDeath()) return;
    if (!upgrade3B && !kind_helpers::WeatherActive(BuffType::Snowy)) return;
    produceRockCooldown -= world().time().deltaTime();
    if (produceRockCooldown <= 0) {
        // The period is added to the overshoot, so -0.5 under Lv4 snow becomes 169.5.
        produceRockCooldown += RockPeriod();
        kind_helpers::ProduceRock(*this, GetSpecialElementValue(SpecialElementType::RockProduction));
    }
}

float IceGoldMine::RockPeriod() const {
    static constexpr struct {
        const char* state;
        float period;
    } kBySnow[] = {{"Tower_Weather_Snowy_Lv4", 170},
                   {"Tower_Weather_Snowy_Lv3", 180},
                   {"Tower_Weather_Snowy_Lv2", 190},
                   {"Tower_Weather_Snowy_Lv1", 200}};
    // This looks at states on the mine itself, not at the level's weather. An upgraded mine in dry
    // weather, holding no snow state, therefore gets 260.
    for (const auto& s : kBySnow)
        if (HasState(s.state)) return s.period;
    return 260;
}

Routine IceGoldMine::Attack() {
    kind_helpers::ProduceMoney(*this, GetSpecialElementValue(SpecialElementType::MoneyProduction));
    AttackAnime();
    co_await waitForSeconds(0);
}

void IceGoldMine::OnUpgrade(int newLevel, TowerRepackType repack) {
    if (newLevel == 4 && repack == TowerRepackType::Repack2) upgrade3B = true;
}

void IceGoldMine::OnDegrade(int oldLevel, TowerRepackType repack) {
    if (oldLevel == 4 && repack == TowerRepackType::Repack2) upgrade3B = false;
}

} // namespace hs::game
