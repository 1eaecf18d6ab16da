// The greedy bot: plays a headless level as a sensible player would, through the same shop calls as the
// in-level interface (cards, builds near the routes, a gold mine, upgrades).
#pragma once

#include <set>
#include <string>

namespace hs::game {
struct LevelDataGroup_SO;
}

namespace hs::tools {

class GameSession;
class LevelRun;

struct BotOptions {
    const game::LevelDataGroup_SO* group = nullptr;
    int challenge = 0;
    std::string mapTemplate;      // see LevelRun::load
    double maxGameSeconds = 7200; // from when the bot takes the level (a run plays several on one clock)
    // Stop once this much game time has passed (0: play to the end); screenshots use it.
    double stopAtGameSeconds = 0;
    // Game seconds between two decisions during a fight.
    double thinkInterval = 0.5;
};

struct BotResult {
    bool ok = false;   // the level loaded and ran
    std::string error; // why not
    bool levelOver = false;
    bool victory = false;
    bool timedOut = false;
    int towersBuilt = 0;
    int upgrades = 0;
    double gameSeconds = 0;
    // The kinds (data names) of which this call built towers, the bot's own purchases and what they left.
    std::set<std::string> kindsBuilt;
};

// Plays the level in a started session until it is over and unloaded (or the time limit). The
// difficulty is whatever the progress holds (set GameDataManager::levelDifficulty first).
BotResult runGreedyBot(GameSession& session, const BotOptions& options);

// The same on a level already loaded by the caller's LevelRun, so a screenshot can stop mid-level and
// keep the scene. Returns when the level is unloaded, the time limit or stopAtGameSeconds is reached.
// Called again on the same level it goes on with the towers standing there; the counts of the result
// are those of this call.
BotResult playGreedy(LevelRun& run, const BotOptions& options);

} // namespace hs::tools
