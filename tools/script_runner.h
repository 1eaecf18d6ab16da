// Scenario scripts: a JSON list of player actions, waits and expectations played against a headless
// level, plus the level driver that the script runner, the bot and the level screenshot share.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "tools/script_language.h"

namespace hs {
class Camera;
class GameObject;
class World;
} // namespace hs

namespace hs::game {
struct LevelDataGroup_SO;
struct LevelData_SO;
class Tower;
} // namespace hs::game

namespace hs::tools {

class GameSession;
class ScriptWatch;

// Loads one level group into a started session and runs it frame by frame the way the in-level interface
// would: game time stands still during a preparation (the player thinks), runs at the chosen speed in a
// fight. Nothing presses start by itself; the owner calls start().
class LevelRun {
  public:
    explicit LevelRun(GameSession& session);
    ~LevelRun();
    LevelRun(const LevelRun&) = delete;
    LevelRun& operator=(const LevelRun&) = delete;

    // Loads the level and runs frames until its interface appears (the player may act). False with a
    // reason when the group has no such challenge or the level never became ready. A mapTemplate
    // ("levels/chapter1/maps/1-1") replaces the level's map object for this run.
    bool load(const game::LevelDataGroup_SO& group, int challenge, std::string& error,
              const std::string& mapTemplate = "");
    // One frame of 1/60 s.
    void frame();
    // Ends the current preparation (the start button).
    void start();
    // The fight's time scale (the speed buttons); applied at once outside a preparation.
    void setSpeed(float scale);

    bool preparing() const { return preparing_; }
    bool firstPreparation() const { return firstSelect_; }
    bool levelOver() const { return over_; }
    bool victory() const { return victory_; }
    bool unloaded() const { return unloaded_; }
    GameSession& session() { return session_; }

    // Hub listeners (public for the hubs' member-pointer subscriptions).
    void OnStartSelectTowerEvent(bool first);
    void OnEnableUIEvent(const game::LevelData_SO* level);
    void OnEndSelectTowerEvent(bool first);
    void OnDisableUIEvent(bool isVictory);
    void OnLevelOverEvent(bool isVictory, bool selfKill);
    void OnLevelUnloadEvent();

  private:
    GameSession& session_;
    bool ready_ = false;
    bool preparing_ = false;
    bool firstSelect_ = true;
    bool over_ = false;
    bool victory_ = false;
    bool unloaded_ = false;
    float speed_ = 1;
};

// Makes the in-level interface (ui/game/InLevelUI) when the session has none, at the given window size.
// False when the template is missing.
bool EnsureLevelInterface(GameSession& session, int width, int height);

struct ScriptRunOptions {
    const game::LevelDataGroup_SO* group = nullptr;
    int challenge = 0;
    std::string mapTemplate; // see LevelRun::load
    // After the last step: keep playing until the level is over (pressing start at every preparation).
    bool runToEnd = false;
    // A wait or a run to the end gives up after this much game time (counted from the level's start).
    double maxGameSeconds = 7200;
    // What the expectations events and log look back on; null: from the first step on.
    const ScriptWatch* watch = nullptr;
};

struct ScriptResult {
    // 0 every step passed; 1 an expectation or an action failed; 2 the script or the level is unusable.
    int exitCode = 0;
    std::string message; // what failed, with the file and the step index
    int stepsRun = 0;
    bool levelOver = false;
    bool victory = false;
};

// Plays the script against the level in a started session. The session's difficulty is whatever the
// progress holds (set GameDataManager::levelDifficulty first).
ScriptResult runScript(GameSession& session, const Script& script, const ScriptRunOptions& options);
// The same on a level the caller has loaded (options.group is not used); the level stays loaded.
ScriptResult runScriptOn(LevelRun& run, const Script& script, const ScriptRunOptions& options);

// What expectations look back on: how many times each hub event was raised and every game log line
// written while the watch stands. The event log of the tool (if any) still sees every raise.
class ScriptWatch {
  public:
    ScriptWatch();
    ~ScriptWatch();
    ScriptWatch(const ScriptWatch&) = delete;
    ScriptWatch& operator=(const ScriptWatch&) = delete;

    int Raised(const std::string& event) const;
    bool Logged(const std::string& part) const;

  private:
    std::map<std::string, int> raised_;
    std::vector<std::string> lines_;
    int sink_ = -1;
    std::function<void(const char*, const Json&)> previous_;
};

// Checks the members of an expect step against the world; empty when all hold, else "expected ..." per
// mismatch. `scene` is the active scene of a whole-game run (-1 in a level script).
std::string CheckExpectations(World& world, const ScriptStep& step, int scene, const ScriptWatch* watch);

// The shown element of that name or path (buttons and toggles first: names repeat across panels, the
// shown one wins), or null.
GameObject* FindShownElement(World& world, const std::string& name);

// A tap position of a script (a point of the 1920 x 1080 picture) on a window of that size.
Vec2 TapOnScreen(Vec2 point, int width, int height);

// The tower standing on a cell of the playable area, or null.
game::Tower* TowerAtCell(CellRC cell);

// The main camera; when the session has none (headless sessions have no camera yet), one framing the
// whole map as the level's opening view does.
Camera& EnsureLevelCamera(World& world);

// The tower template of a tower name among all the game's towers; none when the game has no tower of
// that name.
std::optional<TemplateRef> FindTowerTemplate(GameSession& session, const std::string& towerName);

// Sandbox: the build cards become these towers in this order (the player owns them from then on) and a
// running level's build panel shows them. An error names a tower the game does not have.
std::string SetHand(GameSession& session, const std::vector<std::string>& towerNames);

} // namespace hs::tools
