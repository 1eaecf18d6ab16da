// The data asset of one tower kind: its identity, build rules, base combat attributes and special values.
// Read-only at run time; towers keep their own increments (see Tower).
#pragma once

#include <string>
#include <vector>

#include "engine/core/diagnostics.h"
#include "engine/core/reflect.h"
#include "game/core/game_types.h"

namespace hs {
class AssetDatabase;
}

namespace hs::game {

struct TowerStateData_SO;

// A special attribute and a value: a kind's base value, an upgrade's increment or a tower's increment.
struct TowerSpecialValue {
    SpecialElementType type = SpecialElementType::HealthRecover;
    float value = 0;

    void reflect(Reflector& r) {
        r.field("type", type, {.min = 0, .max = 9});
        r.field("value", value);
    }
};

// The same pair for a common attribute (kept for data symmetry; nothing reads it).
struct TowerNormalValue {
    NormalElementType type = NormalElementType::MaxHealth;
    float value = 0;

    void reflect(Reflector& r) {
        r.field("type", type, {.min = 0, .max = 10});
        r.field("value", value);
    }
};

struct TowerData_SO {
    std::string towerName;
    std::string towerNameKey;
    std::string towerDetailDescribeKey;
    // A shape name of the renderer ("Arrow", "Coin") or an image path under content/.
    std::string iconSprite;
    float coolDownTime = 0;
    int32_t techLevel = 1;
    std::vector<AssetRef<TowerStateData_SO>> startState;
    bool buildInPrepare = true;
    bool knockByHill = false;
    bool canSell = true;
    bool canDegrade = true;
    bool canBeHeal = true;
    bool canBeRevive = true;
    std::vector<TileType> tilemapType;
    int32_t buildCost = 0;
    int32_t maxHealth = 0;
    float strengthMulRate = 1;
    // Collision layer names searched for targets ("Enemy", "EnemyFly").
    std::vector<std::string> attackLayer;
    bool needTarget = false;
    bool canAttack = false;
    bool resetTargetAfterAttack = false;
    int32_t attackPower = 0;
    float attackTime = 0;
    float attackRange = 0;
    int32_t comboCount = 0;
    float comboTime = 0;
    TemplateRef bulletObject;
    int32_t bulletNumber = 0;
    int32_t bulletIntervalAngle = 0;
    float bulletSpeed = 0;
    int32_t penetrationTimes = 0;
    int32_t bounceTimes = 0;
    std::vector<TowerSpecialValue> specialValues;

    // The base value of a common attribute; 0 for a value outside the enumeration.
    float GetNormalElementValueData(NormalElementType elementType) const;
    // The first listed value of that special attribute; 0 when the kind has none.
    float GetSpecialElementValueData(SpecialElementType elementType) const;
    // Position of this kind in GameConstConfig::GetAllTowers(), by towerName; -1 when absent (or when no
    // game configuration or template library is at hand).
    int GetSortIndex() const;

    void reflect(Reflector& r);
    // Cross-field checks: a name, tile kinds to stand on, an attacking kind's cycle and layers.
    bool validate(Diagnostics& diag, const std::string& file) const;
    // Checks against the other content once it is all in: the bullet template carries a Bullet, and every
    // tower template that uses this data names an upgrade list.
    void link(const AssetDatabase& db, Diagnostics& diag, const std::string& file) const;
};

} // namespace hs::game
