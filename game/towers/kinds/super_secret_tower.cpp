// Super secret tower: the fuse, and a free tower of the whole catalogue in its place when it dies.
#include "game/towers/kinds/super_secret_tower.h"

#include "engine/core/world.h"
#include "game/core/const_manager.h"
#include "game/core/game_const_config.h"
#include "game/map/map_tower_manager.h"

namespace hs::game {

void SuperSecretTower::reflect(Reflector& r) {
    Tower::reflect(r);
    ReflectFuse(r);
}

void SuperSecretTower::update() {
    BurnFuse(*this, world().time().deltaTime());
    FrameStep();
}

void SuperSecretTower::OnEnterDeath() {
    Vec2 at = Position2D();
    Tower::OnEnterDeath();
    const GameConstConfig* config = ConstManager::GameConfig();
    if (!config) return;
    std::vector<TemplateRef> all = config->GetAllTowers();
    if (all.empty()) return;
    int n = static_cast<int>(all.size());
    const TemplateRef& pick = all[static_cast<size_t>(world().random().range(0, n))];
    if (auto* registry = MapTowerManager::Instance()) registry->BuildTower(pick, at, false);
}

} // namespace hs::game
