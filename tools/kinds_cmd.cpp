// heliostat-sim kinds: every tower, enemy, bullet, buff, item and achievement kind the game knows, as one
// JSON document. The classes come from the family registries and the kinds from the templates of content,
// so the list grows with them.
#include <cstdio>
#include <functional>

#include "engine/assets/asset_database.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/template_library.h"
#include "engine/core/world.h"
#include "engine/io/json_writer.h"
#include "game/core/game_registry.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_kinds.h"
#include "game/level/level_buff_const_config.h"
#include "game/progress/achievements/achievement_config.h"
#include "game/progress/tech_map/player_item_const_config.h"
#include "game/towers/bullet.h"
#include "game/towers/bullets/bullet_kinds.h"
#include "game/towers/kinds/tower_kinds.h"
#include "game/towers/tower.h"
#include "tools/commands.h"
#include "tools/game_setup.h"

namespace hs::tools {

namespace {

using namespace hs::game;

// One family of kinds: the member of the document, the family's class registry, and what a kind built
// from a template says about itself (its name, and members of its own). describe returns false for a
// component that is not of the family (the registries also list what stands beside a kind, such as a
// tower's look or a spawnpoint).
struct Family {
    const char* member;
    void (*registerClasses)(ComponentRegistry&);
    std::function<bool(Component&, std::string& name, Json& extra)> describe;
};

const Family kFamilies[] = {
    {"towers", registerTowerKinds,
     [](Component& c, std::string& name, Json&) {
         auto* tower = dynamic_cast<Tower*>(&c);
         if (!tower) return false;
         name = tower->Data().towerName;
         return true;
     }},
    {"enemies", registerEnemyComponents,
     [](Component& c, std::string& name, Json& extra) {
         auto* enemy = dynamic_cast<Enemy*>(&c);
         if (!enemy) return false;
         name = enemy->gameObject().name();
         extra["enemyType"] = enemy->Data() ? enemy->Data()->enemyType : "";
         static const char* const kBodies[] = {"", "Small", "Normal", "Large", "Boss"};
         int body = enemy->Data() ? static_cast<int>(enemy->Data()->enemyBodyType) : 0;
         extra["enemyBodyType"] = kBodies[body >= 1 && body <= 4 ? body : 0];
         return true;
     }},
    {"bullets", registerBulletComponents,
     [](Component& c, std::string& name, Json&) {
         auto* bullet = dynamic_cast<Bullet*>(&c);
         if (!bullet) return false;
         name = bullet->gameObject().name();
         return true;
     }},
};

// The component types on a template's root, following a variant to the template it refers to.
std::vector<std::string> RootTypes(const TemplateLibrary& library, const std::string& name) {
    std::vector<std::string> types;
    const TemplateDef* def = library.find(name);
    for (int depth = 0; def && depth < 64; ++depth) {
        for (const auto& c : def->root.components)
            types.push_back(c.type);
        if (def->root.ref.empty()) break;
        def = library.find(def->root.ref);
    }
    return types;
}

// The kinds of one family among the templates: those whose root carries a class of the family's registry.
// Each is built once under an inactive holder (no hook runs) to read what its data names it.
Json KindsOf(const Family& family, const TemplateLibrary& library, World& world) {
    ComponentRegistry classes;
    family.registerClasses(classes);
    Json kinds = Json::array();
    for (const std::string& name : library.names()) {
        bool candidate = false;
        for (const std::string& type : RootTypes(library, name))
            candidate = candidate || classes.has(type);
        if (!candidate) continue;
        GameObject& holder = world.createObject("KindsProbe");
        holder.setActive(false);
        if (GameObject* object = library.instantiate(name, world, &holder.transform())) {
            for (const auto& component : object->components()) {
                std::string type = library.components().nameOf(*component), kindName;
                Json extra = Json::object();
                if (!classes.has(type) || !family.describe(*component, kindName, extra)) continue;
                Json kind = {{"name", kindName}, {"class", type}, {"template", name}};
                for (auto it = extra.begin(); it != extra.end(); ++it)
                    kind[it.key()] = *it;
                kinds.push_back(kind);
                break;
            }
        }
        world.destroy(holder);
        world.frame(0);
    }
    return kinds;
}

// Every buff kind with its class and the terms its configured object names.
Json BuffKinds(const AssetDatabase& db) {
    static const char* const kClasses[] = {"",
                                           "LevelBuff_MaxSunTowerLevel",
                                           "LevelBuff_Eclipse",
                                           "LevelBuff_Cloudy",
                                           "LevelBuff_PolarNight",
                                           "",
                                           "LevelBuff_MoneyCostRate",
                                           "LevelBuff_RockCostRate",
                                           "LevelBuff_TowerCDRate",
                                           "LevelBuff_Snowy",
                                           "LevelBuff_GainMoney",
                                           "LevelBuff_GainRock",
                                           "LevelBuff_HideScaleButton",
                                           "LevelBuff_HideTimePanel",
                                           "LevelBuff_Windy",
                                           "LevelBuff_Storm",
                                           "LevelBuff_SelectTower",
                                           "LevelBuff_MoveLeftBound",
                                           "LevelBuff_MoveUpBound",
                                           "LevelBuff_MoveRightBound",
                                           "LevelBuff_MoveDownBound",
                                           "LevelBuff_Heatwave"};
    const auto* config = db.find<game::LevelBuffConstConfig>(game::kLevelBuffConstConfigPath);
    Json kinds = Json::array();
    for (int i = 1; i <= 21; ++i) {
        auto type = static_cast<game::BuffType>(i);
        if (!game::IsKnownBuffType(i)) continue;
        Json kind = {{"name", game::ToString(type)}, {"class", kClasses[i]}, {"value", i}};
        if (config) {
            const game::LevelBuff& buff = config->GetLevelBuffInfo(type);
            kind["nameKey"] = buff.buffNameKey;
            kind["describeKey"] = buff.buffDescribeKey;
            kind["icon"] = buff.buffIcon;
        }
        kinds.push_back(kind);
    }
    return kinds;
}

// The item records: the six card slots (by their Items value) and the tower items (by their tower).
Json ItemKinds(const AssetDatabase& db) {
    Json kinds = Json::array();
    const auto* config = db.find<game::PlayerItemConstConfig>(game::kItemConfigPath);
    if (!config) return kinds;
    static const char* const kSlots[] = {"Item_CardSlot_7",  "Item_CardSlot_8",  "Item_CardSlot_9",
                                         "Item_CardSlot_10", "Item_CardSlot_11", "Item_CardSlot_12"};
    for (int i = 1; i <= 6; ++i) {
        const game::ItemDataConfig& item = config->GetItemInfo(static_cast<game::Items>(i));
        kinds.push_back(
            {{"name", game::ToString(item.itemType)}, {"class", kSlots[i - 1]}, {"cost", item.itemCost}});
    }
    for (const game::Item_NewTower& item : config->newTowerItems)
        kinds.push_back({{"name", item.newTower}, {"class", "Item_NewTower"}, {"rewardOf", item.rewardOf}});
    return kinds;
}

// Every achievement of the configuration, in display order.
Json AchievementKinds(const AssetDatabase& db) {
    Json kinds = Json::array();
    if (const auto* config = db.find<game::AchievementConfig>(game::kAchievementConfigPath))
        for (const game::AchievementData& a : config->achievementDatas)
            kinds.push_back({{"name", a.name}, {"difficultyLevel", a.difficultyLevel}});
    return kinds;
}

} // namespace

Json listKinds(const AssetDatabase& db) {
    Json out = Json::object();
    World world;
    for (const Family& family : kFamilies)
        out[family.member] = KindsOf(family, db.templates(), world);
    out["buffs"] = BuffKinds(db);
    out["items"] = ItemKinds(db);
    out["achievements"] = AchievementKinds(db);
    return out;
}

int kinds(const Args& args) {
    if (!checkOptions(args, "kinds", "kinds [--content DIR]", {textOption("--content")})) return 2;
    AssetDatabase db;
    Diagnostics diag;
    bool ok = loadGameContent(db, contentDir(args), diag);
    if (!diag.empty()) std::fprintf(stderr, "%s\n", diag.toString().c_str());
    if (!ok) return 1;
    std::printf("%s\n", writeJson(listKinds(db), {2, false}).c_str());
    return 0;
}

} // namespace hs::tools
