// Gold mine production.
#include "game/towers/kinds/gold_mine.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/level/level_data_manager.h"
#include "game/services/popup_text_manager.h"

namespace hs::game {

// Pays out money once per attack, after a random first wait that is scaled by the attack time
// rate.
void GoldMine::awake() {
    Tower::awake();
    attackCooldown = world().random().range(6.0f, 10.0f) * attackTimeMulRate;
}

Routine GoldMine::Attack() {
    // The fraction is cut once, so 12.9 both shows and pays 12; popup and payment each depend on
    // their own manager being there.
    int amount = static_cast<int>(GetSpecialElementValue(SpecialElementType::MoneyProduction));
    if (auto* popups = PopupTextManager::Instance())
        popups->CreateMoneyProducePopup(transform().position(), amount);
    if (auto* level = LevelDataManager::Instance()) level->GainMoney(amount);
    AttackAnime();
    co_await waitForSeconds(0);
}

} // namespace hs::game
