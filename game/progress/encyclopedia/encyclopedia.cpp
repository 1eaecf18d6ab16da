// What the encyclopedia lists.
#include "game/progress/encyclopedia/encyclopedia.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "engine/core/template_library.h"
#include "engine/core/world.h"
#include "game/core/game_content.h"
#include "game/enemies/enemy_const_config.h"
#include "game/enemies/enemy_data_so.h"
#include "game/level/level_data_group_so.h"
#include "game/level/level_data_so.h"
#include "game/level/next_wave_preview.h"
#include "game/progress/game_data_manager.h"
#include "game/towers/tower_catalog.h"
#include "game/towers/tower_data_so.h"
#include "game/towers/upgrade_data.h"
#include "game/ui/ui_util.h"

namespace hs::game {

namespace {

// Builds the encyclopedia's entries from the loaded templates, the enemy configuration and the
// player's progress, and keeps no state between calls. Towers are filtered, sorted and turned into
// entries first, but held aside. The cleared levels then give the set of families met, and a pass
// over the enemy templates gathers each family's lowest and highest numbers. Both are joined with
// the configured families, whose entries go out ahead of the towers. Whole numbers are written
// without a decimal: 3 gives "3", while 2.36 gives "2.4".
std::string Number(float v) {
    char buf[32];
    if (v == static_cast<float>(static_cast<int>(v)))
        std::snprintf(buf, sizeof buf, "%d", static_cast<int>(v));
    else
        std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

// "min - max", or one number when they agree.
std::string Range(float lo, float hi) {
    return lo == hi ? Number(lo) : Number(lo) + " - " + Number(hi);
}

} // namespace

std::vector<EncyclopediaEntry> BuildEncyclopedia(World& world,
                                                 const std::vector<const LevelDataGroup_SO*>& groups) {
    std::vector<EncyclopediaEntry> out, towerEntries;
    auto* content = world.getSystem<GameContent>();
    const TemplateLibrary* templates = content ? content->templates() : nullptr;
    // Without templates there is nothing to list, so the result is empty. Without progress the
    // entries are still built, all of them unknown.
    if (!templates) return out;
    auto* progress = GameDataManager::Instance();

    // Towers: every template with a build card, once per kind.
    std::vector<std::pair<const TowerData_SO*, TemplateRef>> towers;
    std::set<std::string> seen;
    for (const std::string& name : templates->names()) {
        TemplateRef ref{name};
        const TowerData_SO* data = TowerCatalog::DataOf(world, ref);
        // The insert stands last so that a template rejected by the earlier tests does not use up
        // its tower name. Of several templates with one name, the first in the library's order is
        // kept.
        if (!data || data->tilemapType.empty() || data->towerNameKey.empty() ||
            !seen.insert(data->towerName).second)
            continue;
        towers.push_back({data, ref});
    }
    // Tech level 1 at cost 90 comes before level 2 at cost 50, as cost only breaks ties. Towers
    // equal in both keep the library's order.
    std::stable_sort(towers.begin(), towers.end(), [](const auto& a, const auto& b) {
        return a.first->techLevel != b.first->techLevel ? a.first->techLevel < b.first->techLevel
                                                        : a.first->buildCost < b.first->buildCost;
    });
    for (const auto& [data, ref] : towers) {
        EncyclopediaEntry e;
        e.tower = true;
        e.id = data->towerName;
        // Ownership is matched by the reference of the template kept above, not by the tower's
        // name.
        e.known = progress && std::find(progress->playerTowers.begin(), progress->playerTowers.end(), ref) !=
                                  progress->playerTowers.end();
        e.shape = data->iconSprite.empty() ? "Hexagon" : data->iconSprite;
        e.color = TowerIconColor(world, ref, Color{0.31f, 0.94f, 1, 1});
        e.nameKey = data->towerNameKey;
        e.describeKey = data->towerDetailDescribeKey;
        e.numbers.push_back({"UI_Codex_Cost", Number(static_cast<float>(data->buildCost))});
        e.numbers.push_back({"UI_Codex_Health", Number(static_cast<float>(data->maxHealth))});
        if (data->canAttack && data->attackPower > 0) {
            e.numbers.push_back({"UI_Codex_Damage", Number(static_cast<float>(data->attackPower))});
            e.numbers.push_back({"UI_Codex_Range", Number(data->attackRange)});
        }
        const UpgradeDatas_SO* upgrades = TowerCatalog::UpgradesOf(world, ref);
        e.numbers.push_back(
            {"UI_Codex_Upgrades", Number(static_cast<float>(upgrades ? upgrades->upgradeList.size() : 0))});
        towerEntries.push_back(std::move(e));
    }

    // Enemy families met: those that the cleared levels' spawn lists send.
    std::set<std::string> met;
    for (const LevelDataGroup_SO* group : groups) {
        if (!group || !progress) continue;
        for (size_t i = 0; i < group->levelDatas.size(); ++i) {
            // The index in the group also serves as the challenge number, so each challenge counts
            // on its own: clearing only challenge 0 reveals the families in its spawn list, not
            // those that only challenge 1 sends.
            if (!progress->IsChallengeCleared(group->levelNameText, static_cast<int>(i))) continue;
            for (const auto& spawn : group->levelDatas[i].enemySpawnDataList)
                if (const EnemyData_SO* d = EnemyDataOfTemplate(*templates, spawn.enemyTemplate.name))
                    met.insert(d->enemyType);
        }
    }
    // Every enemy kind's numbers, by family.
    struct Span {
        // The lows start very high and the highs at 0, so the first enemy sets both ends: health
        // 40 gives 40 and 40, and a second enemy with 120 makes it 40 and 120.
        float healthLo = 1e9f, healthHi = 0, speedLo = 1e9f, speedHi = 0, damageLo = 1e9f, damageHi = 0;
        bool any = false;
    };
    std::vector<std::pair<std::string, Span>> spans;
    for (const std::string& name : templates->names()) {
        // A backward search from position 0 can match only at the start, which makes this a prefix
        // test.
        if (name.rfind("enemies/", 0) != 0) continue;
        const EnemyData_SO* d = EnemyDataOfTemplate(*templates, name);
        // A wall that rides on an enemy is no kind of its own.
        if (!d || d->baseMaxHealth <= 0 || d->maxSpeed <= 0) continue;
        auto it = std::find_if(spans.begin(), spans.end(), [&](auto& s) { return s.first == d->enemyType; });
        // Growing the vector can invalidate the old iterator, so the one returned by insert is
        // used from here on.
        if (it == spans.end()) it = spans.insert(spans.end(), {d->enemyType, Span{}});
        Span& s = it->second;
        s.any = true;
        s.healthLo = std::min(s.healthLo, static_cast<float>(d->baseMaxHealth));
        s.healthHi = std::max(s.healthHi, static_cast<float>(d->baseMaxHealth));
        s.speedLo = std::min(s.speedLo, d->maxSpeed);
        s.speedHi = std::max(s.speedHi, d->maxSpeed);
        s.damageLo = std::min(s.damageLo, static_cast<float>(d->attackPower));
        s.damageHi = std::max(s.damageHi, static_cast<float>(d->attackPower));
    }
    for (const EnemyTypeData& type : EnemyConstConfig::Current().enemyTypeDataList) {
        EncyclopediaEntry e;
        e.id = type.typeName;
        e.known = met.count(type.typeName) > 0;
        e.shape = type.sprite.empty() ? "Circle" : type.sprite;
        e.color = Color{1, 0.35f, 0.47f, 1};
        e.nameKey = type.typeNameKey;
        e.describeKey = type.typeDescribeKey;
        // A configured family without a usable template is listed with no numbers, and a family
        // found only in the templates is not listed at all.
        for (const auto& [family, s] : spans)
            if (family == type.typeName && s.any) {
                e.numbers.push_back({"UI_Codex_Health", Range(s.healthLo, s.healthHi)});
                e.numbers.push_back({"UI_Codex_Speed", Range(s.speedLo, s.speedHi)});
                e.numbers.push_back({"UI_Codex_Damage", Range(s.damageLo, s.damageHi)});
            }
        out.push_back(std::move(e));
    }
    for (auto& e : towerEntries)
        out.push_back(std::move(e));
    return out;
}

} // namespace hs::game
