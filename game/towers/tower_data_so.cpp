// Tower kind data: field binding, lookups of base values and the checks run when content loads.
#include "game/towers/tower_data_so.h"

#include "engine/core/world.h"
#include "game/core/const_manager.h"
#include "game/towers/tower_catalog.h"
#include "game/towers/tower_state_data_so.h"

namespace hs::game {

float TowerData_SO::GetNormalElementValueData(NormalElementType elementType) const {
    switch (elementType) {
    case NormalElementType::MaxHealth:
        return static_cast<float>(maxHealth);
    case NormalElementType::AttackPower:
        return static_cast<float>(attackPower);
    case NormalElementType::AttackTime:
        return attackTime;
    case NormalElementType::AttackRange:
        return attackRange;
    case NormalElementType::ComboCount:
        return static_cast<float>(comboCount);
    case NormalElementType::ComboTime:
        return comboTime;
    case NormalElementType::BulletNumber:
        return static_cast<float>(bulletNumber);
    case NormalElementType::BulletIntervalAngle:
        return static_cast<float>(bulletIntervalAngle);
    case NormalElementType::BulletSpeed:
        return bulletSpeed;
    case NormalElementType::PenetrationTimes:
        return static_cast<float>(penetrationTimes);
    case NormalElementType::BounceTimes:
        return static_cast<float>(bounceTimes);
    }
    return 0;
}

float TowerData_SO::GetSpecialElementValueData(SpecialElementType elementType) const {
    for (const TowerSpecialValue& v : specialValues)
        if (v.type == elementType) return v.value;
    return 0;
}

int TowerData_SO::GetSortIndex() const {
    const GameConstConfig* config = ConstManager::GameConfig();
    World* world = World::current();
    if (!config || !world) return -1;
    std::vector<TemplateRef> all = config->GetAllTowers();
    for (size_t i = 0; i < all.size(); ++i) {
        const TowerData_SO* data = TowerCatalog::DataOf(*world, all[i]);
        if (data && data->towerName == towerName) return static_cast<int>(i);
    }
    return -1;
}

void TowerData_SO::reflect(Reflector& r) {
    r.field("towerName", towerName, {.required = true});
    r.field("towerNameKey", towerNameKey);
    r.field("towerDetailDescribeKey", towerDetailDescribeKey);
    r.picture("iconSprite", iconSprite);
    r.field("coolDownTime", coolDownTime, {.min = 0});
    r.field("techLevel", techLevel, {.min = 0, .max = 10});
    r.field("startState", startState);
    r.field("buildInPrepare", buildInPrepare);
    r.field("knockByHill", knockByHill);
    r.field("canSell", canSell);
    r.field("canDegrade", canDegrade);
    r.field("canBeHeal", canBeHeal);
    r.field("canBeRevive", canBeRevive);
    r.field("tilemapType", tilemapType, {.min = 0, .max = 7});
    r.field("buildCost", buildCost, {.min = 0, .max = 1000000});
    r.field("maxHealth", maxHealth, {.min = 0});
    r.field("strengthMulRate", strengthMulRate, {.min = 0});
    r.field("attackLayer", attackLayer);
    r.field("needTarget", needTarget);
    r.field("canAttack", canAttack);
    r.field("resetTargetAfterAttack", resetTargetAfterAttack);
    r.field("attackPower", attackPower, {.min = 0});
    r.field("attackTime", attackTime, {.min = 0});
    r.field("attackRange", attackRange, {.min = 0});
    r.field("comboCount", comboCount, {.min = 0, .max = 100});
    r.field("comboTime", comboTime, {.min = 0});
    r.field("bulletObject", bulletObject);
    r.field("bulletNumber", bulletNumber, {.min = 0, .max = 100});
    r.field("bulletIntervalAngle", bulletIntervalAngle, {.min = -360, .max = 360});
    r.field("bulletSpeed", bulletSpeed, {.min = 0});
    r.field("penetrationTimes", penetrationTimes, {.min = 0});
    r.field("bounceTimes", bounceTimes, {.min = 0});
    r.field("specialValues", specialValues);
}

bool TowerData_SO::validate(Diagnostics& diag, const std::string& file) const {
    int before = diag.errorCount();
    if (towerName.empty()) diag.error(file, "/towerName", "a tower kind needs a name");
    if (maxHealth <= 0)
        diag.error(file, "/maxHealth", "must be above 0: a tower with no health is dead from the start");
    if (canAttack && attackTime <= 0)
        diag.error(file, "/attackTime",
                   "an attacking kind needs an attack time above 0, or it attacks every frame");
    if (canAttack && needTarget) {
        if (attackLayer.empty())
            diag.error(file, "/attackLayer", "a kind that needs a target must search at least one layer");
        if (attackRange <= 0)
            diag.error(file, "/attackRange", "a kind that needs a target needs a range above 0");
        // Aiming divides distances by the bullet speed.
        if (bulletSpeed <= 0)
            diag.error(file, "/bulletSpeed", "a kind that needs a target needs a bullet speed above 0");
    }
    for (size_t i = 0; i < startState.size(); ++i)
        if (startState[i].empty()) diag.error(file, "/startState/" + std::to_string(i), "empty state path");
    return diag.errorCount() == before;
}

} // namespace hs::game
