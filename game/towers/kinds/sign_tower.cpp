// Sign tower: its last word, or the fairy's arrival.
#include "game/towers/kinds/sign_tower.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/core/const_manager.h"
#include "game/core/game_const_config.h"
#include "game/core/level_state_manager.h"
#include "game/map/map_tower_manager.h"
#include "game/services/popup_text_manager.h"
#include "game/towers/tower_catalog.h"
#include "game/towers/upgrade_data.h"

namespace hs::game {

void SignTower::reflect(Reflector& r) {
    Tower::reflect(r);
    r.field("fairyTower", fairyTower);
}

std::string SignTower::SignText(World& world, const TemplateRef& tower) {
    const TowerData_SO* data = TowerCatalog::DataOf(world, tower);
    if (!data) return tower.name;
    return LocalizedTerm(data->towerNameKey) + " = " + data->towerName;
}

void SignTower::onDestroy() {
    // Only for a sign the registry let go (sold, or removed after its death) while a level runs: a sign
    // still registered is going with its level or its world, which must not build while it unloads.
    auto* registry = MapTowerManager::Instance();
    bool letGo = registry && registry->GetTower(transform().position()) != this;
    // The base removes every state and lets the registry forget the tower.
    Tower::onDestroy();
    auto* state = LevelStateManager::Instance();
    LevelState now = state ? state->CurrentLevelState() : LevelState::None;
    if (!letGo || (now != LevelState::Preparation && now != LevelState::Fight)) return;
    const GameConstConfig* config = ConstManager::GameConfig();
    std::vector<TemplateRef> all = config ? config->GetAllTowers() : std::vector<TemplateRef>{};
    TemplateRef chosen;
    if (!all.empty())
        chosen = all[static_cast<size_t>(world().random().range(0, static_cast<int>(all.size())))];

    Vec3 at = transform().position();
    if (!fairyTower.empty()) {
        bool apple = false, bug = false;
        for (Tower* t : registry->GetTowersBySquare(at, 1)) {
            if (!t || t == this) continue;
            apple = apple || t->Data().towerName == "AppleTower";
            bug = bug || t->Data().towerName == "BugTower";
        }
        if (apple && bug) {
            registry->BuildTower(fairyTower, at.xy(), false);
            return;
        }
    }
    if (chosen.empty()) return;
    if (auto* popups = PopupTextManager::Instance())
        popups->CreateNeonNumber(at, &popups->transform(), SignText(world(), chosen), 1);
}

} // namespace hs::game
