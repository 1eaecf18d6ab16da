// Tower kind data: field binding, lookups of base values and the checks run when content loads.
#include "game/towers/tower_data_so.h"

#include "engine/assets/asset_database.h"
#include "engine/core/component_registry.h"
#include "engine/core/world.h"
#include "game/core/const_manager.h"
#include "game/towers/bullet.h"
#include "game/towers/tower.h"
#include "game/towers/tower_catalog.h"
#include "game/towers/tower_state_data_so.h"

namespace hs::game {

// Answers questions about one tower kind's base values and checks its content in stages. reflect
// binds the fields and gives limits for single values, validate then tests fields against each
// other within this asset, and link compares the asset with the template library, so it needs the
// other content to be loaded. The lookups only read the asset and return 0 or -1 when they find
// nothing. IsA and Holds serve link: they turn the component type names of a template into
// questions about C++ classes.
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
    // There is no default case, so a compiler that warns about unhandled enumerators can point at
    // an attribute added later; until it gets a case here it reads as 0.
    return 0;
}

float TowerData_SO::GetSpecialElementValueData(SpecialElementType elementType) const {
    // Repeated entries are not summed: with 2 and then 5 listed for one type, the answer is 2.
    for (const TowerSpecialValue& v : specialValues)
        if (v.type == elementType) return v.value;
    return 0;
}

int TowerData_SO::GetSortIndex() const {
    const GameConstConfig* config = ConstManager::GameConfig();
    World* world = World::current();
    // Both are needed: the configuration gives the tower list, and the world is what DataOf
    // resolves its templates with.
    if (!config || !world) return -1;
    std::vector<TemplateRef> all = config->GetAllTowers();
    for (size_t i = 0; i < all.size(); ++i) {
        // An entry whose data cannot be resolved still takes up a position: if entry 0 has none
        // and entry 1 matches, the result is 1.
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
    // The limit lets 0 through, the default of an asset that leaves the field out; validate holds
    // the stricter rule.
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
    // Unlike the other bounded numbers here, the angle may be negative, up to a full turn either
    // way.
    r.field("bulletIntervalAngle", bulletIntervalAngle, {.min = -360, .max = 360});
    r.field("bulletSpeed", bulletSpeed, {.min = 0});
    r.field("penetrationTimes", penetrationTimes, {.min = 0});
    r.field("bounceTimes", bounceTimes, {.min = 0});
    r.field("specialValues", specialValues);
}

bool TowerData_SO::validate(Diagnostics& diag, const std::string& file) const {
    // The collector may already hold errors of other assets, so the result compares counts: only
    // an error added below makes it false.
    int before = diag.errorCount();
    if (towerName.empty()) diag.error(file, "/towerName", "a tower kind needs a name");
    if (maxHealth <= 0)
        diag.error(file, "/maxHealth", "must be above 0: a tower with no health is dead from the start");
    if (canAttack && attackTime <= 0)
        diag.error(file, "/attackTime",
                   "an attacking kind needs an attack time above 0, or it attacks every frame");
    // Both flags have to be set. A kind that attacks without a target may leave layers, range and
    // bullet speed at their defaults.
    if (canAttack && needTarget) {
        if (attackLayer.empty())
            diag.error(file, "/attackLayer", "a kind that needs a target must search at least one layer");
        if (attackRange <= 0)
            diag.error(file, "/attackRange", "a kind that needs a target needs a range above 0");
        // Aiming divides distances by the bullet speed.
        if (bulletSpeed <= 0)
            diag.error(file, "/bulletSpeed", "a kind that needs a target needs a bullet speed above 0");
    }
    // The index becomes part of the reported path: an empty second entry is reported at
    // /startState/1.
    for (size_t i = 0; i < startState.size(); ++i)
        if (startState[i].empty()) diag.error(file, "/startState/" + std::to_string(i), "empty state path");
    return diag.errorCount() == before;
}

namespace {

// Whether a component type of the registry is of class T (made once, without an object, to ask).
template <class T> bool IsA(const ComponentRegistry& registry, const std::string& type) {
    const ComponentRegistry::Entry* entry = registry.find(type);
    // An unregistered type name, or an entry with nothing to create it, counts as not being a T.
    if (!entry || !entry->create) return false;
    std::unique_ptr<Component> probe = entry->create();
    // The cast also accepts classes derived from T, so a specialised bullet or tower passes. The
    // probe is freed on return.
    return dynamic_cast<T*>(probe.get()) != nullptr;
}

// Searches depth first, the node's own components before its children, and stops at the first
// match. A T on a nested child therefore counts as much as one on the root.
template <class T> bool Holds(const ComponentRegistry& registry, const TemplateNode& node) {
    for (const auto& c : node.components)
        if (IsA<T>(registry, c.type)) return true;
    for (const TemplateNode& child : node.children)
        if (Holds<T>(registry, child)) return true;
    return false;
}

} // namespace

void TowerData_SO::link(const AssetDatabase& db, Diagnostics& diag, const std::string& file) const {
    const TemplateLibrary& templates = db.templates();
    const ComponentRegistry& registry = templates.components();
    // A missing template is reported where the reference is resolved; here only what it holds.
    if (!bulletObject.empty())
        if (const TemplateDef* bullet = templates.find(bulletObject.name);
            bullet && !Holds<Bullet>(registry, bullet->root))
            diag.error(file, "/bulletObject",
                       "'" + bulletObject.name +
                           "' holds no bullet component, so the tower would fire nothing");
    // The reference runs from the tower template to its data, so finding the users of this kind
    // means walking the whole library.
    for (const std::string& name : templates.names()) {
        const TemplateDef* def = templates.find(name);
        if (!def) continue;
        // Only the root's components are looked at here, while the bullet check above also goes
        // down into children.
        for (const auto& c : def->root.components) {
            // The order of these tests matters. The shape of the fields is confirmed before
            // towerData is read as a string, and IsA comes last because it creates a component,
            // which is worth doing only for one that names this file.
            if (!c.fields.is_object() || !c.fields.contains("towerData") ||
                !c.fields["towerData"].is_string() || c.fields["towerData"].get<std::string>() != file ||
                !IsA<Tower>(registry, c.type))
                continue;
            // Only the presence of the key is tested, not what it refers to.
            if (!c.fields.contains("upgradeList_SO"))
                diag.error(
                    def->file, c.pointer + "/upgradeList_SO",
                    "the tower kind '" + towerName +
                        "' names no upgrade list; give it its towers/upgrades file (a list with no options "
                        "for a kind that is never upgraded)");
        }
    }
}

} // namespace hs::game
