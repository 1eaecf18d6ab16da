// A real level of the first chapter with the in-level interface on top: the game's content and managers,
// the interface template, input and the interface's event system at a 16:9 screen. Tests tap through
// the input system at the rectangles the interface reports, as a player (or the headless bot) would.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "game/core/const_manager.h"
#include "game/core/event_hubs.h"
#include "game/core/game_manager.h"
#include "game/core/level_state_manager.h"
#include "game/level/level_data_group_so.h"
#include "game/level/level_data_manager.h"
#include "game/progress/game_data_manager.h"
#include "game/towers/tower_const_config.h"
#include "game/ui/build_button.h"
#include "game/ui/build_panel_controller.h"
#include "game/ui/in_level_ui_registry.h"
#include "game/ui/menus/menu_components.h"
#include "game/ui/ui_manager.h"
#include "tests/game/game_fixture.h"
#include "tools/game_setup.h"

namespace hs::game::test {

class UiLevelTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        registerMenuComponents(session.assets().components());
        registerInLevelUiComponents(session.assets().components());
        tools::GameSetupOptions options;
        options.dataDir = dataDir.str();
        options.seed = 7;
        Diagnostics diag;
        ASSERT_TRUE(session.start(options, diag));
        for (const auto& d : diag.all())
            if (d.file.rfind("ui/game/", 0) == 0) ADD_FAILURE() << d.toString();
        input = &world().system<Input>();
        input->setScreenSize(width, height);
        events = &world().system<EventSystem>();
        events->setScreenSize({static_cast<float>(width), static_cast<float>(height)});
        root = session.assets().templates().instantiate("ui/game/InLevelUI", world());
        ASSERT_NE(root, nullptr);
        ui = UIManager::Instance();
        ASSERT_NE(ui, nullptr);
        // The tower constants of the content (sell rate, tech colours, attribute lines).
        if (auto* constants = ConstManager::Instance())
            constants->towerConstConfig.ptr =
                session.assets().find<TowerConstConfig>("config/tower_const_config.json");
        progress = GameDataManager::Instance();
        ASSERT_NE(progress, nullptr);
        progress->playerTowers = {{"towers/ArrowTower"}, {"towers/Cannon"},      {"towers/Crossbow"},
                                  {"towers/GoldMine"},   {"towers/CrystalMine"}, {"towers/Wall"}};
        progress->currentTowerList = {{"towers/ArrowTower"}, {"towers/Cannon"}, {"towers/GoldMine"}};
    }

    World& world() { return session.world(); }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i)
            world().frame(kFrame);
    }
    // Real seconds of frames (interface animations run on real time).
    void Seconds(float s) { Frame(static_cast<int>(s / kFrame) + 1); }
    template <class P> bool RunUntil(P predicate, float maxSeconds = 30) {
        for (int i = 0; i < static_cast<int>(maxSeconds / kFrame); ++i) {
            if (predicate()) return true;
            Frame();
        }
        return predicate();
    }

    // Loads the group's challenge and waits until the preparation shows its cards. With realMap the level
    // is played on its Tiled map (the group's files may still name a placeholder).
    void StartLevel(const std::string& name = "Level 1-1", const std::string& realMap = "") {
        const LevelDataGroup_SO* group = session.findLevelGroup(name);
        ASSERT_NE(group, nullptr) << name;
        auto& level = const_cast<LevelDataGroup_SO*>(group)->levelDatas[0];
        if (!realMap.empty()) level.levelTemplate = {realMap};
        // The level's own messages would pause the fight at moments of their choosing.
        level.infoEventDataList.clear();
        GameManager::Instance()->LoadLevel(group, 0, false);
        ASSERT_TRUE(RunUntil([&] {
            return LevelState() == game::LevelState::Preparation && ui->buildPanelController->buttonExsit;
        }));
        Seconds(1.5f); // the panels settle
    }
    void StartFight() {
        GameManager::Instance()->ContinueGame(true);
        Frame();
    }
    game::LevelState LevelState() const {
        auto* s = LevelStateManager::Instance();
        return s ? s->CurrentLevelState() : game::LevelState::None;
    }
    BuildButton* Card(int i) { return ui->buildPanelController->buildButtonList.at(static_cast<size_t>(i)); }
    LevelDataManager& Level() { return *LevelDataManager::Instance(); }

    // A finger that goes down at the centre of the rectangle and lifts a frame later.
    void Tap(Rect r) {
        ASSERT_FALSE(r.empty()) << "nothing to tap";
        TapAt(r.center());
    }
    void TapAt(Vec2 p) {
        input->injectTouch(1, TouchPhase::Began, p);
        Frame();
        input->injectTouch(1, TouchPhase::Ended, p);
        Frame(2);
    }
    void Key(const std::string& name) {
        input->injectKey(name);
        Frame(2);
    }

    int width = 1280, height = 720;
    TempDir dataDir;
    tools::GameSession session;
    Input* input = nullptr;
    EventSystem* events = nullptr;
    GameObject* root = nullptr;
    UIManager* ui = nullptr;
    GameDataManager* progress = nullptr;
};

// The same level at a window size given as the test's parameter.
struct Screen {
    int width, height;
};

class UiScreenTest : public UiLevelTest, public ::testing::WithParamInterface<Screen> {
  protected:
    void SetUp() override {
        width = GetParam().width;
        height = GetParam().height;
        UiLevelTest::SetUp();
    }
};

// "1280x720", for the parameterised tests' names.
inline std::string ScreenName(const ::testing::TestParamInfo<Screen>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

} // namespace hs::game::test
