// The one script language of heliostat-sim: `play --script` plays a level script against one level,
// `run --script` a whole-game script from the game's start-up. Both are read by this parser, strictly:
// an unknown step, member, key name or a value of the wrong type is an error naming the file, the step
// and the member before anything runs.
#pragma once

#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/math.h"

namespace hs::tools {

// Which command a script is written for. A step or expectation that only one of them can carry out is
// an error in the other.
enum class ScriptForm { Level, Game };

// The (row, column) of a cell, row 0 at the top of the map.
struct CellRC {
    int row = 0;
    int column = 0;
};

// Tap positions are points of a 1920 x 1080 picture of the window, scaled to the window's real size.
inline constexpr float kTapWidth = 1920, kTapHeight = 1080;
// The longest wait a step may ask for, in seconds: longer than any level, short of an overflow.
inline constexpr double kLongestWait = 36000;

// One parsed step. Fields that the kind does not use keep their defaults.
struct ScriptStep {
    enum class Kind {
        Wait,
        Tap,
        TapNamed,
        Key,
        Expect,
        Screenshot,
        Bot,
        BotFor,
        Build,
        Upgrade,
        Degrade,
        Sell,
        Start,
        Speed,
        TapCard,
        TapCell,
        TapUi,
        WaitFor,
        Give,
        Spawn,
        Buff,
        EndBuff,
        SkipTo,
        Hand
    };
    Kind kind = Kind::Wait;
    double seconds = 0; // wait, waitFor, botFor; the time scale of speed; the parameter of buff
    // The tower of build, the key of key, the element of tapNamed, the file of screenshot, the enemy
    // template of spawn, the BuffType of buff and endBuff, the time state of skipTo.
    std::string name;
    // The tower names of hand, in card order.
    std::vector<std::string> names;
    CellRC cell;
    bool hasCell = false; // spawn at a cell rather than a spawnpoint
    int option = 0;       // upgrade option, card index, spawn count
    int spawnpoint = 0;
    int money = 0, rock = 0; // give
    int day = 0;             // skipTo: the first day is day 1
    Vec2 point;              // tap, in the 1920 x 1080 picture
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
    ScriptForm form = ScriptForm::Level;
    // Optional members of a level script: the level it is written for, and a map object to play it on.
    std::string level;
    int challenge = 0;
    std::string map;
    // Plays the level under the in-level interface (made if the session has none), so that taps reach
    // its panels as a player's would; the window size the taps are measured in.
    bool interface = false;
    int screenWidth = 1280, screenHeight = 720;
    std::vector<ScriptStep> steps;
};

// The form a script document is written in: a level script names its level, a whole-game one does not.
ScriptForm scriptFormOf(const Json& document);

// Parses a script document of the form. False with "file: step i (kind): member: what is wrong" (or
// "file: ..." for the whole document) in error.
bool parseScript(const Json& document, const std::string& file, Script& out, std::string& error,
                 ScriptForm form = ScriptForm::Level);
// Reads and parses a script file (at most 4 MB, nested at most 64 deep).
bool loadScript(const std::string& path, Script& out, std::string& error,
                ScriptForm form = ScriptForm::Level);
// Reads a script file's document alone; false with the reason in error.
bool readScriptDocument(const std::string& path, Json& out, std::string& error);

// The step's name as scripts write it ("tapUi").
const char* StepName(ScriptStep::Kind kind);

// The shop's refusals by the names scripts give them ("WrongTile"), indexed by ShopRefusal.
const std::vector<std::string>& RefusalNames();

// A screenshot name that stays inside the screenshot folder: relative, without "..".
bool IsSafeShotName(const std::string& name);

} // namespace hs::tools
