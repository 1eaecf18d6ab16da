// Secret tower: the fuse, and a free random tower in its place when it dies.
#include "game/towers/kinds/secret_tower.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/level/level_data_manager.h"
#include "game/map/map_data_manager.h"
#include "game/map/map_tower_manager.h"
#include "game/ui/build_button.h"
#include "game/ui/build_panel_controller.h"
#include "game/ui/ui_manager.h"

namespace hs::game {

// Each update burns the fuse inherited from TowerFuse and then runs the tower's frame step. When
// the tower dies, OnEnterDeath draws one entry from Candidates and has the map registry build it
// on the same spot. Candidates reads the build panel, the map and the level afresh at each call,
// so the choice depends on their state at the moment of death.
void SecretTower::reflect(Reflector& r) {
    Tower::reflect(r);
    ReflectFuse(r);
    r.field("defaultTower", defaultTower);
}

void SecretTower::update() {
    BurnFuse(*this, world().time().deltaTime());
    FrameStep();
}

std::vector<TemplateRef> SecretTower::Candidates() const {
    std::vector<TemplateRef> out;
    auto* ui = UIManager::Instance();
    auto* map = MapDataManager::Instance();
    auto* level = LevelDataManager::Instance();
    if (ui && ui->buildPanelController && map) {
        TileType tile = map->GetTile(transform().position());
        // Without a level manager the tech level counts as 1, so cards above that are left out.
        int techLevel = level ? level->TechLevel() : 1;
        for (const BuildButton* button : ui->buildPanelController->BuildButtonList()) {
            const TowerData_SO* kind = button ? button->Tower() : nullptr;
            if (!kind) continue;
            const auto& tiles = kind->tilemapType;
            if (std::find(tiles.begin(), tiles.end(), tile) != tiles.end() && kind->techLevel <= techLevel)
                out.push_back(button->BuildTowerTemplate());
        }
    }
    // A template that is both an accepted card and a default is listed twice, which doubles its
    // chance in the draw.
    out.insert(out.end(), defaultTower.begin(), defaultTower.end());
    return out;
}

void SecretTower::OnEnterDeath() {
    // The candidates and the position are taken before the base death, so neither depends on what
    // that call does to the tower.
    std::vector<TemplateRef> candidates = Candidates();
    Vec2 at = Position2D();
    Tower::OnEnterDeath();
    if (candidates.empty()) return;
    int n = static_cast<int>(candidates.size());
    // The upper bound has to be exclusive: with 3 candidates the index must be 0, 1 or 2.
    const TemplateRef& pick = candidates[static_cast<size_t>(world().random().range(0, n))];
    if (auto* registry = MapTowerManager::Instance()) registry->BuildTower(pick, at, false);
}

} // namespace hs::game
