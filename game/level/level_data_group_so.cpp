// Checks of a level group: a name, at least the main level, every level valid, a reward that exists; and
// the link of each level to its map, which decides whether the level can be played.
#include "game/level/level_data_group_so.h"

#include "engine/assets/asset_database.h"
#include "game/map/level_map_asset.h"

namespace hs::game {

bool LevelDataGroup_SO::validate(Diagnostics& diag, const std::string& file) const {
    int before = diag.errorCount();
    if (levelNameText.empty()) diag.error(file, "/levelNameText", "a level group needs a unique name");
    if (levelDatas.empty()) diag.error(file, "/levelDatas", "a level group needs its main level");
    if (rewardType == Rewards::Tower && getTower.empty())
        diag.warning(file, "/getTower", "rewardType is Tower but no tower is given");
    if (rewardType == Rewards::Item && getItem == Items::None)
        diag.warning(file, "/getItem", "rewardType is Item but no item is given");
    for (size_t i = 0; i < levelDatas.size(); ++i)
        levelDatas[i].validate(diag, file, "/levelDatas/" + std::to_string(i));
    return diag.errorCount() == before;
}

} // namespace hs::game

namespace hs::game {

namespace {

// Follows a template and the templates it is a variant of (bounded: cycles were refused already).
template <class Visit>
void eachRootComponent(const TemplateLibrary& templates, const std::string& name, Visit visit) {
    const TemplateDef* def = templates.find(name);
    for (int hop = 0; def && hop < 16; ++hop) {
        for (auto& c : def->root.components)
            visit(c);
        def = def->root.ref.empty() ? nullptr : templates.find(def->root.ref);
    }
}

// The Tiled file the map template's LevelMap reads, or empty.
std::string MapFileOf(const TemplateLibrary& templates, const std::string& name) {
    std::string path;
    eachRootComponent(templates, name, [&](const TemplateNode::ComponentEntry& c) {
        if (path.empty() && c.type == "LevelMap" && c.fields.is_object())
            if (auto it = c.fields.find("map"); it != c.fields.end() && it->is_string())
                path = it->get<std::string>();
    });
    return path;
}

bool IsSunTower(const TemplateLibrary& templates, const std::string& name) {
    bool sun = false;
    eachRootComponent(templates, name,
                      [&](const TemplateNode::ComponentEntry& c) { sun |= c.type == "SunTower"; });
    return sun;
}

// The first error of a template's file, of the templates it is a variant of, or of a file its root
// components name (an enemy's data record, a tower's); empty when there is none.
std::string TemplateProblem(const AssetDatabase& db, const Diagnostics& diag, const std::string& name) {
    const Diagnostic* first = nullptr;
    const TemplateDef* def = db.templates().find(name);
    for (int hop = 0; def && hop < 16; ++hop) {
        if (AssetDatabase::errorsIn(diag, def->file, "", &first) > 0) return first->toString();
        for (auto& c : def->root.components) {
            if (!c.fields.is_object()) continue;
            for (auto it = c.fields.begin(); it != c.fields.end(); ++it)
                if (it->is_string() && db.exists(it->get<std::string>()) &&
                    AssetDatabase::errorsIn(diag, it->get<std::string>(), "", &first) > 0)
                    return first->toString();
        }
        def = def->root.ref.empty() ? nullptr : db.templates().find(def->root.ref);
    }
    return "";
}

} // namespace

void LevelDataGroup_SO::link(const AssetDatabase& db, Diagnostics& diag, const std::string& file) {
    for (size_t i = 0; i < levelDatas.size(); ++i) {
        LevelData_SO& level = levelDatas[i];
        std::string pointer = "/levelDatas/" + std::to_string(i);
        level.playProblem.clear();
        const Diagnostic* first = nullptr;
        if (AssetDatabase::errorsIn(diag, file, pointer, &first) > 0) {
            level.playProblem = first->toString();
            continue;
        }
        if (level.levelTemplate.empty()) continue; // validate reported it
        std::string mapFile = MapFileOf(db.templates(), level.levelTemplate.name);
        const LevelMapAsset* map = mapFile.empty() ? nullptr : db.find<LevelMapAsset>(mapFile);
        if (!map) {
            diag.error(file, pointer + "/levelTemplate",
                       "template '" + level.levelTemplate.name +
                           "' is not a level map (no LevelMap reading a Tiled map)");
            level.playProblem = diag.all().back().toString();
            continue;
        }
        if (AssetDatabase::errorsIn(diag, mapFile, "", &first) > 0) {
            level.playProblem = "its map was refused: " + first->toString();
            continue;
        }
        bool sun = false;
        for (auto& t : map->towers)
            sun |= IsSunTower(db.templates(), t.towerTemplate.name);
        if (!sun) {
            diag.error(file, pointer + "/levelTemplate",
                       "its map " + mapFile +
                           " has no sun tower (a Tower object whose template is a SunTower); "
                           "the level could never be lost");
            level.playProblem = diag.all().back().toString();
            continue;
        }
        // What the level is fought with: a refused enemy kind (one that costs nothing) or standing tower
        // would play wrong, or never end.
        for (auto& e : level.enemySpawnDataList) {
            if (!level.playProblem.empty()) break;
            if (std::string problem = TemplateProblem(db, diag, e.enemyTemplate.name); !problem.empty())
                level.playProblem = "its enemy '" + e.enemyTemplate.name + "' was refused: " + problem;
        }
        for (auto& t : map->towers) {
            if (!level.playProblem.empty()) break;
            if (std::string problem = TemplateProblem(db, diag, t.towerTemplate.name); !problem.empty())
                level.playProblem =
                    "the tower '" + t.towerTemplate.name + "' of its map was refused: " + problem;
        }
    }
}

} // namespace hs::game
