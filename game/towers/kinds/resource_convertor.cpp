// Resource convertor: the tile decides what it makes.
#include "game/towers/kinds/resource_convertor.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/map/map_data_manager.h"
#include "game/towers/kinds/kind_helpers.h"

namespace hs::game {

void ResourceConvertor::reflect(Reflector& r) {
    Tower::reflect(r);
    r.field("gold", gold);
}

// The tile is read once here, so the choice holds for the tower's life unless the field is set
// elsewhere. With no map the tower makes money.
void ResourceConvertor::awake() {
    Tower::awake();
    auto* map = MapDataManager::Instance();
    if (map && map->GetTile(transform().position()) == TileType::Gold) {
        // The rate must change before the cooldown is computed from it. Starting from a rate of 1,
        // the first rock comes after 240 to 360 seconds, against 6 to 10 for money.
        attackTimeMulRate *= 6;
        gold = false;
        attackCooldown = world().random().range(40.0f, 60.0f) * attackTimeMulRate;
    } else {
        gold = true;
        attackCooldown = world().random().range(6.0f, 10.0f) * attackTimeMulRate;
    }
}

Routine ResourceConvertor::Attack() {
    // The flag names the product, not the tile: it is false on a gold tile.
    if (gold)
        kind_helpers::ProduceMoney(*this, GetSpecialElementValue(SpecialElementType::MoneyProduction));
    else
        kind_helpers::ProduceRock(*this, GetSpecialElementValue(SpecialElementType::RockProduction));
    AttackAnime();
    co_await waitForSeconds(0);
}

} // namespace hs::game
