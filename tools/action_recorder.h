// The player's actions in a level as a level script (the one script language): builds, upgrades,
// degrades, sells and the start presses, each after a wait of the frames that passed since the last, so
// that `heliostat-sim play --script` plays the level again the same way. Each replayed step runs one
// frame of its own, which the next wait leaves out; actions taken within the same frame (the bot buying
// several towers at once) follow one another a frame apart in the replay.
#pragma once

#include <string>

#include "engine/core/json.h"

namespace hs {
class World;
}

namespace hs::game {
struct LevelData_SO;
class Tower;
} // namespace hs::game

namespace hs::tools {

class ActionRecorder {
  public:
    // Records from now until destroyed; `map` is the map template played on ("" for the level's own).
    ActionRecorder(World& world, std::string level, int challenge, std::string map);
    ~ActionRecorder();
    ActionRecorder(const ActionRecorder&) = delete;
    ActionRecorder& operator=(const ActionRecorder&) = delete;

    // {"level", "challenge", ["map"], "steps": [...]}
    Json Script() const;
    // Writes the script (the folder must exist); false with the reason in `error`.
    bool Write(const std::string& path, std::string& error) const;

    void OnEnableUIEvent(const game::LevelData_SO* level);
    void OnEndSelectTowerEvent(bool first);
    void OnTowerSellEvent(game::Tower* tower);
    void OnTowerDegradeEvent(game::Tower* tower);
    void OnBought(const game::Tower& tower, int upgradeOption);

  private:
    void Add(Json step, bool pausedStep = false);
    Json Cell(const game::Tower& tower) const;

    World& world_;
    std::string level_, map_;
    int challenge_ = 0;
    bool started_ = false; // the level's interface is up: the script's steps begin there
    long long lastFrame_ = 0;
    Json steps_ = Json::array();
};

} // namespace hs::tools
