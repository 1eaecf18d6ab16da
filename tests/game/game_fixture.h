// Shared set-up of the game tests: a fresh world with every manager of the game spine, a configuration
// owned by the test, clean event hubs and a temporary data folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/io/file_system.h"
#include "engine/routine/routine_system.h"
#include "game/core/const_manager.h"
#include "game/core/event_hubs.h"
#include "game/core/game_const_config.h"
#include "game/core/game_manager.h"
#include "game/core/level_manager.h"
#include "game/core/level_state_manager.h"
#include "game/level/level_buff_event_manager.h"
#include "game/level/level_buff_manager.h"
#include "game/level/level_data_group_so.h"
#include "game/level/level_data_manager.h"
#include "game/level/level_event_manager.h"
#include "game/level/level_spawn_manager.h"
#include "game/level/level_time_manager.h"
#include "game/map/map_data_manager.h"
#include "game/map/map_tower_manager.h"
#include "game/progress/game_data_manager.h"
#include "game/progress/save_load_manager.h"
#include "game/services/audio_manager.h"
#include "game/services/pool_manager.h"
#include "game/services/popup_text_manager.h"
#include "game/services/screen_vfx_manager.h"

namespace hs::game::test {

// A folder under the system's temporary folder, removed with the object.
class TempDir {
  public:
    // create_directories returns true only when it made a new folder, so a name that already
    // exists makes the loop try the next counter value. Other failures throw instead of looping.
    TempDir() {
        auto base = std::filesystem::temp_directory_path();
        for (int i = 0;; ++i) {
            path_ = base /
                    ("heliostat-game-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
            if (std::filesystem::create_directories(path_)) break;
        }
    }
    ~TempDir() {
        // The error_code overload reports a failed removal through ec, so nothing is thrown out of
        // the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string str() const { return path_.string(); }
    std::filesystem::path path() const { return path_; }

  private:
    // One counter serves all objects of the process, so two tests run in the same process get
    // different folder names. The process id in the name separates test programs that run in
    // parallel.
    static int& counter() {
        static int c = 0;
        return c;
    }
    std::filesystem::path path_;
};

// Four difficulties with coin rates 1, 1.5, 2, 3 and extra mornings 0; both game modes.
inline GameConstConfig MakeConfig() {
    GameConstConfig c;
    c.baseTowerSelectCount = 6;
    c.baseTowers = {{"towers/Cannon"}, {"towers/Arrow"}, {"towers/GoldMine"}};
    c.hideTowers = {{"towers/SecretTower"}};
    float rates[4] = {1.0f, 1.5f, 2.0f, 3.0f};
    for (int i = 0; i < 4; ++i) {
        DifficultyConfig d;
        // The loop index becomes the enum value, so the order of rates must follow the order of
        // the enum: index 1 is Hard and gets 1.5.
        d.difficulty = static_cast<Difficulty>(i);
        d.coinRate = rates[i];
        c.difficultyConfigs.push_back(d);
    }
    c.gameModeDatas = {{GameMode::Classic, "M_C", "M_C_D", "Mission_Classic"},
                       {GameMode::LockTower, "M_L", "M_L_D", "Mission_Lock"}};
    return c;
}

// A level of n days of `daySecond` seconds each with no extra morning.
inline LevelData_SO MakeLevel(int days, int daySecond = 220, float maxBoundsTime = 0) {
    LevelData_SO l;
    l.levelTemplate = {"game/maps/Test"};
    l.playerStartMoney = 300;
    l.playerStartRock = 10;
    l.maxBoundsTime = maxBoundsTime;
    // Only the length is set on each day, so days = 0 gives an empty day list.
    for (int i = 0; i < days; ++i) {
        DayData d;
        d.daySecond = daySecond;
        l.dayDataList.push_back(d);
    }
    return l;
}

// The managers are given the addresses of config and sounds, so both have to outlive the world.
// TearDown destroys the world explicitly, which also ends it before the members of a derived
// fixture go.
class GameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetAllEventHubs();
        // This has to come before the first frame, because the progress is loaded in that frame
        // and has to come from the temporary folder.
        FileSystem::setDataDirOverride(dataDir.str());
        world = std::make_unique<World>();
        world->addSystem<RoutineSystem>();
        config = MakeConfig();
        GameObject& root = world->createObject("Managers");
        auto& constManager = root.addComponent<ConstManager>();
        constManager.gameConstConfig.ptr = &config;
        root.addComponent<SaveLoadManager>();
        root.addComponent<GameDataManager>().startData.gameVersion = 1.0f;
        // The member is read once, here. A test that wants another value after SetUp has to set it
        // on the GameManager instance, as the level text test does.
        root.addComponent<GameManager>().passMenu = passMenu;
        // The address is handed over while the clip names are still unset; they are filled in
        // below, before the first frame.
        root.addComponent<AudioManager>().SetSounds(&sounds);
        root.addComponent<PoolManager>();
        root.addComponent<ScreenVFXManager>();
        root.addComponent<PopupTextManager>();
        root.addComponent<LevelManager>();
        root.addComponent<LevelDataManager>();
        root.addComponent<LevelTimeManager>();
        root.addComponent<LevelStateManager>();
        root.addComponent<LevelSpawnManager>();
        root.addComponent<LevelEventManager>();
        root.addComponent<LevelBuffEventManager>();
        root.addComponent<LevelBuffManager>();
        root.addComponent<MapDataManager>();
        root.addComponent<MapTowerManager>();
        sounds.levelWin = "win";
        sounds.levelDeath = "lose";
        sounds.levelLoaded = "level_loaded";
        sounds.levelStarted = "fight_start";
        sounds.mapBGM = "map";
        world->frame(kFrame); // starts every manager (the progress loads)
    }
    void TearDown() override {
        // The world goes first, while the hubs and the temporary folder are still in place for
        // whatever its components do on the way out. Resetting the hubs afterwards drops the
        // subscriptions that point into the test object.
        world.reset();
        ResetAllEventHubs();
        FileSystem::setDataDirOverride("");
    }

    // Runs frames until the predicate holds or the game-time limit passes; true when it held.
    template <class P> bool RunUntil(P predicate, double maxSeconds = 5000) {
        // The limit becomes a number of frames: 10 seconds give about 600, and the ten extra
        // frames make up for the rounding down. The predicate is asked before each frame, so a
        // condition that already holds costs no game time.
        for (int i = 0; i < static_cast<int>(maxSeconds / kFrame) + 10; ++i) {
            if (predicate()) return true;
            world->frame(kFrame);
        }
        // The last frame of the loop may have made the condition true, so it is asked once more.
        return predicate();
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    bool passMenu = true;
    TempDir dataDir;
    GameConstConfig config;
    AudioConfig sounds;
    std::unique_ptr<World> world;
};

} // namespace hs::game::test
