// The player's actions in a level as a level script.
#include "tools/action_recorder.h"

#include <utility>

#include "engine/core/world.h"
#include "engine/io/file_system.h"
#include "engine/io/json_writer.h"
#include "game/core/cursor_event_hander.h"
#include "game/core/level_event_hander.h"
#include "game/map/map_data_manager.h"
#include "game/towers/tower.h"
#include "game/towers/tower_data_so.h"
#include "game/towers/tower_shop.h"

namespace hs::tools {

using namespace hs::game;

ActionRecorder::ActionRecorder(World& world, std::string level, int challenge, std::string map)
    : world_(world), level_(std::move(level)), map_(std::move(map)), challenge_(challenge) {
    LevelEventHander::AddEnableUIEvent(this, &ActionRecorder::OnEnableUIEvent);
    LevelEventHander::AddEndSelectTowerEvent(this, &ActionRecorder::OnEndSelectTowerEvent);
    CursorEventHander::AddTowerSellEvent(this, &ActionRecorder::OnTowerSellEvent);
    CursorEventHander::AddTowerDegradeEvent(this, &ActionRecorder::OnTowerDegradeEvent);
    TowerShop::onBought = [this](const Tower& tower, int option) { OnBought(tower, option); };
}

ActionRecorder::~ActionRecorder() {
    LevelEventHander::RemoveEnableUIEvent(this, &ActionRecorder::OnEnableUIEvent);
    LevelEventHander::RemoveEndSelectTowerEvent(this, &ActionRecorder::OnEndSelectTowerEvent);
    CursorEventHander::RemoveTowerSellEvent(this, &ActionRecorder::OnTowerSellEvent);
    CursorEventHander::RemoveTowerDegradeEvent(this, &ActionRecorder::OnTowerDegradeEvent);
    TowerShop::onBought = nullptr;
}

void ActionRecorder::OnEnableUIEvent(const LevelData_SO*) {
    if (started_) return;
    // The script's steps begin after the frame in which the interface came up (a level script's load
    // runs until then).
    started_ = true;
    lastFrame_ = world_.time().frameCount();
}

void ActionRecorder::Add(Json step, bool pausedStep) {
    if (!started_) return;
    long long now = world_.time().frameCount();
    if (now > lastFrame_) {
        Json wait = Json::object();
        wait["wait"] = static_cast<double>(now - lastFrame_) / 60.0;
        steps_.push_back(std::move(wait));
    }
    steps_.push_back(std::move(step));
    // The replayed step runs a frame of its own. While the game is paused (a preparation, the start
    // press) frames pass no game time, so the next wait counts from this one; during the fight the
    // frames that steps of the same moment took are made up by the next wait.
    bool paused = world_.time().timeScale() <= 0 || pausedStep;
    lastFrame_ = (paused ? now : std::max(now, lastFrame_)) + 1;
}

Json ActionRecorder::Cell(const Tower& tower) const {
    auto* map = MapDataManager::Instance();
    Vector2Int at = map ? map->WorldToArrayPos(tower.transform().position()) : Vector2Int{};
    return Json::array({at.y, at.x});
}

void ActionRecorder::OnEndSelectTowerEvent(bool) {
    Json step = Json::object();
    step["start"] = true;
    Add(std::move(step), true);
}

void ActionRecorder::OnTowerSellEvent(Tower* tower) {
    if (!tower) return;
    Json step = Json::object();
    step["sell"] = Cell(*tower);
    Add(std::move(step));
}

void ActionRecorder::OnTowerDegradeEvent(Tower* tower) {
    if (!tower) return;
    Json step = Json::object();
    step["degrade"] = Cell(*tower);
    Add(std::move(step));
}

void ActionRecorder::OnBought(const Tower& tower, int upgradeOption) {
    Json step = Json::object();
    if (upgradeOption < 0) {
        step["build"] = tower.Data().towerName;
        step["cell"] = Cell(tower);
    } else {
        step["upgrade"] = Cell(tower);
        step["option"] = upgradeOption;
    }
    Add(std::move(step));
}

Json ActionRecorder::Script() const {
    Json out = Json::object();
    out["level"] = level_;
    out["challenge"] = challenge_;
    if (!map_.empty()) out["map"] = map_;
    out["steps"] = steps_;
    return out;
}

bool ActionRecorder::Write(const std::string& path, std::string& error) const {
    JsonWriteOptions options;
    options.indent = -1;
    // One step a line: a recording is read and edited by people too.
    std::string text =
        "{\"level\": " + writeJson(Json(level_), options) + ", \"challenge\": " + std::to_string(challenge_);
    if (!map_.empty()) text += ", \"map\": " + writeJson(Json(map_), options);
    text += ", \"steps\": [\n";
    for (size_t i = 0; i < steps_.size(); ++i)
        text += "  " + writeJson(steps_[i], options) + (i + 1 < steps_.size() ? ",\n" : "\n");
    text += "]}\n";
    IoResult r = FileSystem::writeFileAtomic(path, text);
    if (!r.ok) error = r.message;
    return r.ok;
}

} // namespace hs::tools
