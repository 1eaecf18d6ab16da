// A headless game: the content loaded through the asset database, a world with the engine systems the
// game needs (timed sequences, scenes, localization) and every manager created once. The play, levels and
// config commands use it, and so do the game's tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_database.h"
#include "engine/audio/audio_device.h"
#include "engine/core/diagnostics.h"
#include "engine/core/world.h"
#include "tools/commands.h"

namespace hs::game {
struct LevelDataGroup_SO;
struct GameConstConfig;
class AudioBridge;
} // namespace hs::game

namespace hs::tools {

struct GameSetupOptions {
    std::string contentDir; // content/ of the source tree when empty
    std::string dataDir;    // the per-user data folder override; the platform's when empty
    // With no dataDir: a fresh temporary folder, removed with the session, so tool runs never touch
    // the player's own progress.
    bool scratchDataDir = false;
    uint64_t seed = 1;
    std::string managersTemplate = "game/Managers";
    bool headlessAudio = true; // the null audio backend: everything but the output
    // Whether loading a scene builds its objects (the menus, the world map, the in-level interface). Off,
    // every scene number loads an empty scene: headless levels run without an interface, so nothing
    // waits for a tap (an information message would hold the fight paused).
    bool sceneObjects = false;
    // Templates made once after the managers and before the first frame, kept for the whole run (the
    // screen cover of the window game, whose splash the game manager starts).
    std::vector<std::string> startupTemplates;
};

class GameSession {
  public:
    GameSession();
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Loads all content (problems go to diag), then makes the world and the managers and runs one frame
    // so that every manager has started (the progress is loaded then). False when the game configuration
    // or the manager template is unusable.
    bool start(const GameSetupOptions& options, Diagnostics& diag);

    World& world() { return *world_; }
    AudioDevice& audio() { return device_; }
    AssetDatabase& assets() { return db_; }
    const game::GameConstConfig* config() const;
    // Every level group, sorted by file path.
    std::vector<const game::LevelDataGroup_SO*> levelGroups() const;
    const game::LevelDataGroup_SO* findLevelGroup(const std::string& levelNameText) const;

    // One frame of 1/60 s, the game's fixed frame time for headless runs.
    static constexpr float kFrameTime = 1.0f / 60.0f;
    void frame() { world_->frame(kFrameTime); }

  private:
    AssetDatabase db_;
    AudioDevice device_;
    std::unique_ptr<game::AudioBridge> bridge_;
    std::unique_ptr<World> world_;
    bool ownsDataDir_ = false;
    std::string scratchDir_; // removed with the session
};

// Where the game's content is, in this order: an installed tree (the program in <prefix>/games, the
// content in <prefix>/share/games/heliostat, found relative to the program so a moved tree still works),
// a content/ folder beside the program, then the source tree it was built from. When none holds the
// game, says so once on stderr, naming the places looked at, and answers the source tree's.
std::string defaultContentDir();
// The places looked at, in that order.
std::vector<std::string> contentDirCandidates();

// Only the content, for the commands that print it. False on any error (reported in diag).
bool loadGameContent(AssetDatabase& db, const std::string& contentDir, Diagnostics& diag);

// heliostat-sim play / levels / config
int play(const Args& args);
int levels(const Args& args);
int config(const Args& args);

} // namespace hs::tools
