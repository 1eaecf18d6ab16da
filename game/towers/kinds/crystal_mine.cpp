// Crystal mine production.
#include "game/towers/kinds/crystal_mine.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/level/level_data_manager.h"
#include "game/services/popup_text_manager.h"
#include "game/towers/tower_state_data_so.h"

namespace hs::game {

// Produces rock on each attack instead of striking a target, showing the amount before adding it
// to the level.
void CrystalMine::reflect(Reflector& r) {
    Tower::reflect(r);
    r.field("startState", startState);
}

void CrystalMine::awake() {
    Tower::awake();
    // The random first wait keeps mines built together from producing in step.
    attackCooldown = world().random().range(30.0f, 40.0f);
    AddState(startState.get(), -1);
}

Routine CrystalMine::Attack() {
    int amount = static_cast<int>(GetSpecialElementValue(SpecialElementType::RockProduction));
    if (auto* popups = PopupTextManager::Instance())
        popups->CreateRockProducePopup(transform().position(), amount);
    // Checked apart from the popups, so the rock is credited even when no popup manager exists.
    if (auto* level = LevelDataManager::Instance()) level->GainRock(amount);
    AttackAnime();
    co_await waitForSeconds(0);
}

} // namespace hs::game
