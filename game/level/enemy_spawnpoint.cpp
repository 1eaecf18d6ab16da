// Releasing one enemy at a spawnpoint.
#include "game/level/enemy_spawnpoint.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/enemies/enemy.h"
#include "game/level/level_spawn_manager.h"
#include "game/map/level_map.h"
#include "game/services/pool_manager.h"

namespace hs::game {

// Turns a map's spawn and waypoint records into scene objects and releases pooled enemies from
// them. BuildFromMap must run before enemies are released from the map's points, because it copies
// the areas and fills the routes. SpawnEnemy then hands the shared route to each enemy through
// Init.
Enemy* EnemySpawnpoint::SpawnEnemy(const TemplateRef& enemyTemplate, float spawnStrengthMulRate) {
    auto* pool = PoolManager::Instance();
    GameObject* object = pool ? pool->GetObject(enemyTemplate) : nullptr;
    if (!object) return nullptr;
    Enemy* enemy = object->getComponent<Enemy>();
    if (!enemy) {
        // An object without an Enemy goes back to the pool, otherwise it would stay taken out with
        // nobody holding it.
        pool->PushObject(object);
        return nullptr;
    }
    // The area is read from the transform at each release, so moving or scaling the spawnpoint
    // affects the next enemy.
    Vec3 point = TargetPosition::RandomPoint(world().random(), transform().position(), circal, spawnRadio,
                                             transform().localScale());
    enemy->Init(point, spawnStrengthMulRate, targetList, 0, false, anime);
    return enemy;
}

bool EnemySpawnpoint::ApprovesType(const std::string& enemyType) const {
    return approveEnemyTypes.empty() || std::find(approveEnemyTypes.begin(), approveEnemyTypes.end(),
                                                  enemyType) != approveEnemyTypes.end();
}

namespace {

// A waypoint or spawn area in world units: a disc of `radio`, or a rectangle as wide and high as the scale.
void PlaceArea(GameObject& object, const MapArea& area) {
    object.transform().setPosition({area.position.x, area.position.y, 0});
    // Only a rectangle keeps its size in the scale; a disc leaves the scale alone and carries its
    // size as a radius.
    if (!area.circal) object.transform().setLocalScale({area.size.x, area.size.y, 1});
}

} // namespace

std::vector<EnemySpawnpoint*> EnemySpawnpoint::BuildFromMap(LevelMap& map) {
    std::vector<EnemySpawnpoint*> out;
    Transform& root = map.transform();
    // An existing "Spawnpoints" child means the map was built before, so its components are
    // collected again instead of making a second set.
    if (Transform* built = root.find("Spawnpoints")) {
        for (Transform* child : built->children())
            if (auto* sp = child->gameObject().getComponent<EnemySpawnpoint>()) out.push_back(sp);
        return out;
    }
    World& world = map.world();
    GameObject& waypointRoot = world.createObject("Waypoints", &root);
    // Waypoints come first because the routes below store pointers to them. One is added for every
    // record, so a position in this list equals the position in map.Waypoints().
    std::vector<TargetPosition*> waypoints;
    for (const MapWaypointData& w : map.Waypoints()) {
        GameObject& o = world.createObject(w.name.empty() ? "Waypoint " + std::to_string(w.id) : w.name,
                                           &waypointRoot.transform());
        PlaceArea(o, w.area);
        auto& target = o.addComponent<TargetPosition>();
        target.circal = w.area.circal;
        target.radio = w.area.radio;
        waypoints.push_back(&target);
    }
    GameObject& spawnRoot = world.createObject("Spawnpoints", &root);
    for (const MapSpawnpointData& s : map.Spawnpoints()) {
        GameObject& o = world.createObject(s.name.empty() ? "Spawnpoint " + std::to_string(s.id) : s.name,
                                           &spawnRoot.transform());
        PlaceArea(o, s.area);
        auto& sp = o.addComponent<EnemySpawnpoint>();
        sp.anime = s.anime;
        sp.circal = s.area.circal;
        sp.spawnRadio = s.area.radio;
        sp.spawnValue = s.spawnValue;
        sp.pushDay = s.pushDay;
        sp.pushTime = s.pushTime;
        sp.approveEnemyTypes = s.approveEnemyTypes;
        // Route entries are positions in the waypoint list, not record ids. An entry out of range
        // is dropped and the route closes up: with three waypoints, the route 0, 5, 2 becomes two
        // targets, the first and the third.
        for (int index : s.route)
            if (index >= 0 && index < static_cast<int>(waypoints.size()))
                sp.targetList->push_back(waypoints[static_cast<size_t>(index)]);
        out.push_back(&sp);
    }
    return out;
}

// The manager may already be gone at this point, hence the null test.
void EnemySpawnpoint::onDestroy() {
    if (auto* spawn = LevelSpawnManager::Instance()) spawn->ForgetSpawnpoint(this);
}

} // namespace hs::game
