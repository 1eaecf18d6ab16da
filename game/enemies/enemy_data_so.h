// What kind of enemy an enemy is: health, strength cost, speed and steering, body hits, children on death.
#pragma once

#include <string>
#include <vector>

#include "engine/core/diagnostics.h"
#include "engine/core/reflect.h"
#include "game/core/game_types.h"
#include "game/enemies/enemy_state_data_so.h"

namespace hs::game {

// Enemies of one template released where their parent died.
struct InitOnDeath {
    TemplateRef initTemplate;
    int iniNumber = 0;

    void reflect(Reflector& r) {
        r.field("initTemplate", initTemplate, {.required = true});
        r.field("iniNumber", iniNumber, {.min = 0, .max = 100});
    }
};

// The least a kind may cost in wave strength (the cheapest authored kind costs 1).
inline constexpr float kMinEnemyStrength = 0.1f;

struct EnemyData_SO {
    // Matched against EnemyTypeData.typeName and a spawnpoint's approveEnemyTypes.
    std::string enemyType;
    EnemyBodyType enemyBodyType = EnemyBodyType::Normal;
    // Held for the whole life, added again at every activation.
    std::vector<AssetRef<EnemyStateData_SO>> startStates;
    // Cost in wave strength, and weight in the draw of the next kind.
    float enemyStrength = 0;
    float enemySpawnValue = 0;
    int baseMaxHealth = 0;
    // Damage of one body hit on a tower, and seconds between two hits.
    int attackPower = 0;
    float attackTime = 0;
    std::vector<InitOnDeath> initOnDeath;
    bool autoRotate = false;
    float autoRotateSpeed = 0; // degrees per second
    bool randomStartRotate = false;
    // Launch speed range (world units per second) of an enemy released with a speed (children).
    float minInitSpeed = 0, maxInitSpeed = 0;
    float maxSpeed = 0;
    float acceleration = 0;
    // Turning of the velocity towards the target: interpolation factor per second.
    float rotateSpeed = 0;
    // Push-off on contact, world units per second.
    float bounceSpeed = 0;

    void reflect(Reflector& r) {
        r.field("enemyType", enemyType, {.required = true});
        r.field("enemyBodyType", enemyBodyType, {.min = 1, .max = 4});
        r.field("startStates", startStates);
        r.field("enemyStrength", enemyStrength, {.min = 0});
        r.field("enemySpawnValue", enemySpawnValue, {.min = 0});
        r.field("baseMaxHealth", baseMaxHealth, {.min = 1});
        r.field("attackPower", attackPower, {.min = 0});
        r.field("attackTime", attackTime, {.min = 0});
        r.field("initOnDeath", initOnDeath);
        r.field("autoRotate", autoRotate);
        r.field("autoRotateSpeed", autoRotateSpeed);
        r.field("randomStartRotate", randomStartRotate);
        r.field("minInitSpeed", minInitSpeed, {.min = 0});
        r.field("maxInitSpeed", maxInitSpeed, {.min = 0});
        r.field("maxSpeed", maxSpeed, {.min = 0});
        r.field("acceleration", acceleration, {.min = 0});
        r.field("rotateSpeed", rotateSpeed, {.min = 0});
        r.field("bounceSpeed", bounceSpeed, {.min = 0});
    }
    // A kind name, a launch range that is not upside down, a time between hits for a kind that hits.
    bool validate(Diagnostics& diag, const std::string& file) const;
};

} // namespace hs::game
