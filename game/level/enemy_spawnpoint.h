// A place where waves come out: a disc or a rectangle, its weight in the draw, the time it opens, the kinds
// it accepts and the route it hands to every enemy it releases.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "game/core/game_types.h"
#include "game/enemies/target_position.h"

namespace hs::game {

class Enemy;
class LevelMap;

class EnemySpawnpoint final : public Component {
  public:
    const char* typeName() const override { return "EnemySpawnpoint"; }

    // The route; the same list object goes to every enemy released here.
    std::shared_ptr<TargetList> targetList = std::make_shared<TargetList>();
    // Released enemies grow in.
    bool anime = true;
    // A disc of radius spawnRadio; otherwise the rectangle centred here, as wide and high as the x and y
    // scale.
    bool circal = true;
    float spawnRadio = 0.5f;
    // Weight in the draw of a spawnpoint.
    float spawnValue = 1;
    // Opens at the start of this time state of this day (0-based).
    float pushDay = 0;
    TimeState pushTime = TimeState::Morning;
    // Empty: every kind may come out here.
    std::vector<std::string> approveEnemyTypes;

    // Takes an enemy of the template from the pool and places it at a random point of the area, at full
    // health scaled by the rate, heading for waypoint 0. The enemy, or null when the template has none.
    Enemy* SpawnEnemy(const TemplateRef& enemyTemplate, float spawnStrengthMulRate);
    bool ApprovesType(const std::string& enemyType) const;

    // Makes the spawnpoints and waypoints of a level map's records as scene objects under the map
    // ("Spawnpoints" and "Waypoints"), once per map object. Returns the spawnpoints in the map's order.
    static std::vector<EnemySpawnpoint*> BuildFromMap(LevelMap& map);

    void reflect(Reflector& r) override {
        r.field("anime", anime);
        r.field("circal", circal);
        r.field("spawnRadio", spawnRadio, {.min = 0});
        r.field("spawnValue", spawnValue, {.min = 0});
        r.field("pushDay", pushDay, {.min = 0});
        r.field("pushTime", pushTime, {.min = 0, .max = 2});
        r.field("approveEnemyTypes", approveEnemyTypes);
    }

  protected:
    // The spawn manager holds its open spawnpoints by pointer: a spawnpoint leaving with its map says so.
    void onDestroy() override;
};

} // namespace hs::game
