// A tower as an item.
#include "game/progress/tech_map/item_new_tower.h"

#include "engine/core/log.h"
#include "game/core/const_manager.h"
#include "game/progress/game_data_manager.h"

namespace hs::game {

void Item_NewTower::OnItemGet(World& world) const {
    ItemDataConfig::OnItemGet(world);
    auto* progress = GameDataManager::Instance();
    auto* config = ConstManager::GameConfig();
    if (!progress || !config) return;
    for (const TemplateRef& tower : config->GetAllTowers()) {
        if (GameDataManager::TowerNameOf(tower) != newTower) continue;
        if (progress->GetTowerTemplateByType(newTower)) return;
        // The type None is not recorded, so the item's own panel says what was got, once.
        ShowGetPanel(world);
        progress->GetNewTower(tower, false);
        progress->Save();
        return;
    }
    Log::warning("Item: the tower '" + newTower + "' is not one of the game's towers");
}

} // namespace hs::game
