// Checked tower references.
#include "game/ui/tower_handle.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/towers/tower.h"

namespace hs::game {

void TowerHandle::Set(Tower* tower) {
    tower_ = tower;
    id_ = tower ? tower->gameObject().id() : 0;
}

// The object is found by id before anything is read from it, so tower_ is only compared, not
// followed. The component must still be the same one.
Tower* TowerHandle::Get() const {
    if (!tower_) return nullptr;
    World* world = World::current();
    GameObject* go = world ? world->findById(id_) : nullptr;
    if (!go || go->isDestroyed()) return nullptr;
    return go->getComponent<Tower>() == tower_ ? tower_ : nullptr;
}

} // namespace hs::game
