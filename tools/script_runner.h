// Scenario scripts: a JSON list of player actions, waits and expectations played against a headless
// level, plus the level driver that the script runner, the bot and the level screenshot share.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"

namespace hs {
class Camera;
class World;
} // namespace hs

namespace hs::game {
struct LevelDataGroup_SO;
struct LevelData_SO;
class Tower;
} // namespace hs::game

namespace hs::tools {

class GameSession;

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

// The (row, column) of a cell, row 0 at the top of the map.
struct CellRC {
    int row = 0;
    int column = 0;
};

// One parsed step. Fields that the kind does not use keep their defaults.
struct ScriptStep {
    enum class Kind {
        Wait,
        Build,
        Upgrade,
        Degrade,
        Sell,
        Start,
        Speed,
        Tap,
        Key,
        TapCard,
        TapCell,
        TapUi,
        WaitFor,
        Expect
    };
    Kind kind = Kind::Wait;
    double seconds = 0;
    std::string name; // tower name of a build, key name of a key
    CellRC cell;
    int option = 0; // upgrade option, speed, card index
    Vec2 point;     // tap position in screen pixels
    // A refusal the step expects ("WrongTile"); empty: the action must go through.
    std::string refused;
    Json expect; // the members of an expect step, checked when it runs
    // tapUi: the target, one of start, select (the preparation's two buttons), owned and slot (an owned
    // tower and a card slot of the card selection), done (closes it), card, upgrade, sell, degrade, speed,
    // message (the message's close button), yes and no (the confirmation dialog), or else a path below the
    // interface root ("Hud/TimeScalePanel/Pause"); a tower name that picks among owned towers, slots and
    // cards instead of `option`; and whether a target that is not on screen is skipped, not a failure.
    // waitFor waits up to `seconds` for the same kind of target to be on screen and take a tap.
    std::string target;
    std::string tower;
    bool optional = false;
};

struct Script {
    std::string file; // for messages
    // Optional members of a script object: the level it is written for, and a map object to play it on.
    std::string level;
    int challenge = 0;
    std::string map;
    // Plays the level under the in-level interface (made if the session has none), so that taps reach
    // its panels as a player's would; the window size the taps are measured in.
    bool interface = false;
    int screenWidth = 1280, screenHeight = 720;
    std::vector<ScriptStep> steps;
};

// Makes the in-level interface (ui/game/InLevelUI) when the session has none, at the given window size.
// False when the template is missing.
bool EnsureLevelInterface(GameSession& session, int width, int height);

// Parses a script document. False with "file: step i: what is wrong" (or "file: ..." for the whole
// document) in error.
bool parseScript(const Json& document, const std::string& file, Script& out, std::string& error);
// Reads and parses a script file.
bool loadScript(const std::string& path, Script& out, std::string& error);

struct ScriptRunOptions {
    const game::LevelDataGroup_SO* group = nullptr;
    int challenge = 0;
    std::string mapTemplate; // see LevelRun::load
    // After the last step: keep playing until the level is over (pressing start at every preparation).
    bool runToEnd = false;
    // A wait or a run to the end gives up after this much game time (counted from the level's start).
    double maxGameSeconds = 7200;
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

// The tower standing on a cell of the playable area, or null.
game::Tower* TowerAtCell(CellRC cell);

// The main camera; when the session has none (headless sessions have no camera yet), one framing the
// whole map as the level's opening view does.
Camera& EnsureLevelCamera(World& world);

// The tower template of a tower name among all the game's towers; none when the game has no tower of
// that name.
std::optional<TemplateRef> FindTowerTemplate(GameSession& session, const std::string& towerName);

} // namespace hs::tools
