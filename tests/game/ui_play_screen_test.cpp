// The play screen's readable texts on a real level at 1280 x 720: the tower panel lists what each sort of
// tower uses, with units, and docks away from the tower; actions that cannot apply are hidden or say why;
// day labels take their word order from the term; and no text is drawn below the legible floor.
//
// The floor: 13 screen pixels. The interface is authored at 1920 x 1080 and drawn at 2/3 of that on a
// 1280 x 720 screen, so 13 px is 19.5 reference pixels, and the smallest authored size is 20. Below
// about 13 px the strokes of the Chinese glyphs run together. The pictures of the tower panels are checked
// like the other screenshots and kept in $HS_UI_SHOTS when it is set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

#include "engine/i18n/localization.h"
#include "engine/render/camera.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/cursor_event_hander.h"
#include "game/core/level_event_hander.h"
#include "game/level/enemy_spawnpoint.h"
#include "game/map/map_data_manager.h"
#include "game/map/map_tower_manager.h"
#include "game/progress/level_info/level_info_panel.h"
#include "game/progress/level_info/stage_info_controller.h"
#include "game/services/camera_controller.h"
#include "game/towers/tower.h"
#include "game/towers/tower_shop.h"
#include "game/ui/degrade_button.h"
#include "game/ui/describe.h"
#include "game/ui/refusal_notice.h"
#include "game/ui/sell_button.h"
#include "game/ui/time_panel_controller.h"
#include "game/ui/tower_element_info.h"
#include "game/ui/tower_info_panel_controller.h"
#include "game/ui/upgrade_button.h"
#include "game/ui/upgrade_panel_controller.h"
#include "tests/game/screenshot_fixture.h"
#include "tests/game/ui_fixture.h"

namespace hs::game {
namespace {

constexpr float kFloorPixels = 13;

class UiPlayScreen : public test::UiLevelTest {
  protected:
    void SetUp() override {
        UiLevelTest::SetUp();
        // The battle scene's level menu carries the stage line.
        menu = session.assets().templates().instantiate("ui/menus/LevelMenu", world());
        ASSERT_NE(menu, nullptr);
    }

    void Language(const std::string& lang) { GameManager::Instance()->SetLanguage(lang); }
    Camera* MainCamera() {
        Camera* camera = CameraController::FindMainCamera(world());
        if (camera) camera->setScreenSize({static_cast<float>(width), static_cast<float>(height)});
        return camera;
    }
    // Free cells where the kind stands now, sorted from the left of the map to its right.
    std::vector<Vec2> Spots(const TemplateRef& tower) {
        auto* map = MapDataManager::Instance();
        std::vector<Vec2> out;
        for (int r = 0; r < map->Height(); ++r)
            for (int c = 0; c < map->Width(); ++c) {
                Vec2 p = map->ArrayToWorldPos(r, c);
                if (TowerShop::CheckBuild(tower, p) == ShopRefusal::None) out.push_back(p);
            }
        std::sort(out.begin(), out.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
        return out;
    }
    // A tower of the kind at the free cell leftmost (or rightmost) in the camera's view.
    Tower* BuildAtSide(const TemplateRef& tower, bool right) {
        Level().GainMoney(5000);
        Camera* camera = MainCamera();
        std::vector<Vec2> spots = Spots(tower);
        Rect view = camera ? camera->worldView() : Rect{};
        std::vector<Vec2> seen;
        for (Vec2 p : spots)
            if (view.w <= 0 || (p.x > view.x + 1 && p.x < view.x + view.w - 1 && p.y > view.y + 1 &&
                                p.y < view.y + view.h - 1))
                seen.push_back(p);
        if (seen.empty()) return nullptr;
        GameObject* go = TowerShop::Build(tower, right ? seen.back() : seen.front());
        return go ? go->getComponent<Tower>() : nullptr;
    }
    Tower* Sun() {
        auto& suns = MapTowerManager::Instance()->GetTowerByType("SunTower");
        return suns.empty() ? nullptr : suns.front();
    }
    TowerInfoPanelController& Panel() { return *ui->towerInfoPanelController; }
    void Select(Tower* tower) {
        CursorEventHander::CallClickTowerEvent(tower);
        Seconds(1);
    }
    // The attribute lines now shown: name term and value label.
    std::vector<std::pair<std::string, std::string>> Lines() {
        std::vector<std::pair<std::string, std::string>> out;
        for (uint64_t id : Panel().currentElement) {
            GameObject* go = world().findById(id);
            if (!go) continue;
            auto* line = go->getComponent<TowerElementInfo>();
            auto* describe = go->getComponent<Describe>();
            out.push_back({describe ? describe->titleTextKey : "", line->leftText.get(*line)->text()});
        }
        return out;
    }
    static std::string Names(const std::vector<std::pair<std::string, std::string>>& lines) {
        std::string s;
        for (auto& [name, value] : lines)
            s += name.substr(name.rfind('_') + 1) + " ";
        return s;
    }

    // Every text on screen in both interface trees is drawn at or above the floor, the sizes of its
    // <size=N> tags included.
    void CheckFloor(const std::string& state) {
        SCOPED_TRACE(state);
        Frame(2);
        int checked = 0;
        static const std::regex sizeTag("<size=([0-9.]+)>");
        for (GameObject* tree : {root, menu}) {
            std::vector<Text*> labels;
            tree->getComponentsInChildren(labels);
            for (Text* t : labels) {
                if (t->text().empty() || t->text() == " " || !t->gameObject().activeInHierarchy()) continue;
                float scale = std::fabs(t->rectTransform().lossyScale().y);
                std::string name = uiObjectPath(t->gameObject()) + " \"" + t->text() + "\"";
                EXPECT_GE(t->fontSize * scale, kFloorPixels) << name;
                for (std::sregex_iterator m(t->text().begin(), t->text().end(), sizeTag), end; m != end; ++m)
                    EXPECT_GE(std::stof((*m)[1].str()) * scale, kFloorPixels) << name << " (a size tag)";
                ++checked;
            }
        }
        EXPECT_GT(checked, 8);
    }

    GameObject* menu = nullptr;
};

TEST_F(UiPlayScreen, EachSortOfTowerListsTheAttributesItUsesWithUnits) {
    StartLevel("Level 1-1", "levels/chapter1/maps/1-1");
    StartFight();
    struct Case {
        const char* tower;
        std::vector<std::string> expected; // name term endings, in the panel's order
        std::vector<std::string> absent;
        const char* unitOf; // the line whose value carries the unit
        const char* unit;
    } cases[] = {
        {"towers/GoldMine",
         {"MaxHealthName", "MoneyProductionName"},
         {"AttackTimeName", "AttackRangeName"},
         "MoneyProductionName",
         " / 12 s"},
        {"towers/Wall",
         {"MaxHealthName", "HealthRecoverName"},
         {"AttackRangeName", "AttackTimeName"},
         "HealthRecoverName",
         " /s"},
        // One volley of one arrow: no volley pause, no spread.
        {"towers/ArrowTower",
         {"MaxHealthName", "AttackPowerName", "AttackTimeName", "AttackRangeName"},
         {"ComboTimeName", "BulletIntervalAngleName"},
         "AttackRangeName",
         " cells"},
        // Towers that attack without a target still show what they have: a bomb its blast's power, a
        // thermal tower its cycle and reach.
        {"towers/Bomb",
         {"MaxHealthName", "AttackPowerName", "ExplotionRadioName"},
         {"AttackTimeName", "AttackRangeName"},
         "ExplotionRadioName",
         " cells"},
        {"towers/ThermalTower",
         {"MaxHealthName", "AttackTimeName", "AttackRangeName"},
         {"AttackPowerName"},
         "AttackTimeName",
         " s"},
        {"",
         {"MaxHealthName", "MoneyProductionName", "RockProductionName"},
         {"AttackTimeName"},
         "RockProductionName",
         " / 10 s"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(*c.tower ? c.tower : "the sun tower");
        Tower* tower = *c.tower ? BuildAtSide({c.tower}, false) : Sun();
        ASSERT_NE(tower, nullptr);
        Select(tower);
        auto lines = Lines();
        std::string names = Names(lines);
        size_t at = 0;
        for (const std::string& e : c.expected) {
            size_t found = names.find(e, at);
            EXPECT_NE(found, std::string::npos) << e << " missing or out of order in " << names;
            if (found != std::string::npos) at = found;
        }
        for (const std::string& a : c.absent)
            EXPECT_EQ(names.find(a), std::string::npos) << a << " listed in " << names;
        for (auto& [name, value] : lines)
            if (name.find(c.unitOf) != std::string::npos) {
                EXPECT_NE(value.find(c.unit), std::string::npos) << value;
            }
    }
    // In Chinese the units are Chinese too.
    Language("zh-CN");
    Select(BuildAtSide({"towers/GoldMine"}, false));
    bool seen = false;
    for (auto& [name, value] : Lines())
        if (name.find("MoneyProductionName") != std::string::npos)
            seen = value.find(" / 12秒") != std::string::npos;
    EXPECT_TRUE(seen);
}

TEST_F(UiPlayScreen, ActionsThatCannotApplyAreHiddenOrSayWhy) {
    StartLevel("Level 1-1", "levels/chapter1/maps/1-1");
    StartFight();
    SellButton& sell = *Panel().sellButton.get(Panel());
    DegradeButton& degrade = *Panel().degradeButton.get(Panel());

    // The sun tower is neither sold nor degraded: neither button is shown.
    Tower* sun = Sun();
    ASSERT_NE(sun, nullptr);
    Select(sun);
    EXPECT_FALSE(sell.gameObject().activeInHierarchy());
    EXPECT_FALSE(degrade.gameObject().activeInHierarchy());

    // A tower without upgrades shows degrade greyed; a tap and its key say why, and nothing is paid.
    Tower* arrow = BuildAtSide({"towers/ArrowTower"}, false);
    ASSERT_NE(arrow, nullptr);
    Select(arrow);
    EXPECT_TRUE(sell.gameObject().activeInHierarchy());
    ASSERT_TRUE(degrade.gameObject().activeInHierarchy());
    EXPECT_FALSE(degrade.Available());
    RefusalNotice::ClearShown();
    int money = Level().Money();
    Tap(ui->DegradeButtonScreenRect());
    Key(degrade.shortcutKey);
    EXPECT_EQ(RefusalNotice::ShownTerms(),
              (std::vector<std::string>{"UI_Refuse_CannotDegrade", "UI_Refuse_CannotDegrade"}));
    EXPECT_EQ(Level().Money(), money);
    EXPECT_EQ(arrow->level, 1);
}

TEST_F(UiPlayScreen, ThePanelDocksAwayFromTheTowerAndCoversNeitherItNorTheNearestSpawnpoint) {
    StartLevel("Level 1-1", "levels/chapter1/maps/1-1");
    StartFight();
    Tower* left = BuildAtSide({"towers/ArrowTower"}, false);
    Tower* right = BuildAtSide({"towers/ArrowTower"}, true);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    Camera* camera = MainCamera();
    ASSERT_NE(camera, nullptr);
    auto body = [&] {
        Transform* b = Panel().towerInfoPanel.get(Panel());
        return ScreenRectOf(b ? &b->gameObject() : nullptr);
    };
    auto spawnNear = [&](Tower* t) {
        Vec2 p = t->transform().position().xy(), best{};
        float d = 1e9f;
        for (EnemySpawnpoint* s : world().findObjectsOfType<EnemySpawnpoint>())
            if (float e = Vec2::distance(s->transform().position().xy(), p); e < d) {
                d = e;
                best = s->transform().position().xy();
            }
        return camera->worldToScreen(best);
    };
    // Closed, opened on a tower, switched to the other one while open (it slides in on its new side),
    // and back.
    for (Tower* t : {left, right, left}) {
        Select(t);
        Vec2 at = camera->worldToScreen(t->transform().position().xy());
        SCOPED_TRACE(at.x < static_cast<float>(width) / 2 ? "tower on the left" : "tower on the right");
        Rect r = body();
        ASSERT_FALSE(r.empty());
        EXPECT_EQ(r.center().x < static_cast<float>(width) / 2, Panel().panelOnLeft);
        EXPECT_FALSE(r.contains(at)) << "covers its tower";
        EXPECT_FALSE(r.contains(spawnNear(t))) << "covers the nearest spawnpoint";
        EXPECT_GE(r.x, 0);
        EXPECT_LE(r.right(), static_cast<float>(width) + 0.5f);
    }
    // The tower at the right edge gets the panel on the left.
    Select(right);
    EXPECT_TRUE(Panel().panelOnLeft);
    // Closing slides it out of the screen on its own side.
    CursorEventHander::CallClickEmptyEvent();
    Seconds(1);
    Rect r = body();
    EXPECT_TRUE(r.empty() || r.right() <= 0 || r.x >= static_cast<float>(width)) << r.x;
}

// An upgrade's description unfolds beside its button on the side the tower panel leaves free.
TEST_F(UiPlayScreen, AnUpgradesDescriptionUnfoldsWhereTheTowerPanelIsNot) {
    StartLevel("Level 1-1", "levels/chapter1/maps/1-1");
    StartFight();
    Level().OnTechUpgradeEvent(3);
    Tower* left = BuildAtSide({"towers/ArrowTower"}, false);
    Tower* right = BuildAtSide({"towers/ArrowTower"}, true);
    ASSERT_TRUE(left && right);
    for (Tower* t : {left, right, left}) {
        Select(t);
        ASSERT_FALSE(ui->upgradePanelController->upgradeButtonList.empty());
        UpgradeButton& button = *ui->upgradePanelController->upgradeButtonList.front();
        button.onPointerEnter({});
        Seconds(0.5f);
        SCOPED_TRACE(Panel().panelOnLeft ? "tower panel on the left" : "tower panel on the right");
        EXPECT_EQ(button.FoldOnRight(), Panel().panelOnLeft);
        Transform* fold = button.describePanel.get(button);
        Transform* body = Panel().towerInfoPanel.get(Panel());
        Rect unfolded = ScreenRectOf(fold ? &fold->gameObject() : nullptr);
        ASSERT_FALSE(unfolded.empty());
        EXPECT_FALSE(unfolded.overlaps(ScreenRectOf(body ? &body->gameObject() : nullptr)));
        button.onPointerExit({});
        Seconds(0.5f);
    }
}

TEST_F(UiPlayScreen, DayLabelsTakeTheirWordOrderFromTheTerm) {
    StartLevel("Level 1-1", "levels/chapter1/maps/1-1");
    TimePanelController& time = *ui->timePanelController;
    Text* day = time.dayText.get(time);
    std::string number = ColorTag(time.numberColor) + "1</color>";
    EXPECT_EQ(day->text(), "Day " + number);
    Language("zh-CN");
    EXPECT_EQ(day->text(), "第" + number + "天");
    time.HideInfos();
    EXPECT_EQ(day->text(), "第" + ColorTag(time.numberColor) + "???" + "</color>天");
    // The level information's time texts, from the same kind of term.
    GameObject& holder = world().createObject("LevelInfo");
    auto& info = holder.addComponent<LevelInfoPanel>();
    EXPECT_EQ(info.CreateTimeText(0, TimeState::Morning, "", " ", ""), "第1天 早晨");
    Language("en");
    EXPECT_EQ(info.CreateTimeText(2, TimeState::Evening, "|", " ", ""), "|Day 3 Evening");
    Language("zh-CN");
    // The stage line counts the days the same way.
    LevelEventHander::CallEnableUIEvent(Level().LevelData());
    auto* stage = menu->getComponentInChildren<StageInfoController>();
    ASSERT_NE(stage, nullptr);
    EXPECT_NE(stage->Shown().find("共" + std::to_string(Level().LevelData()->TotalDay()) + "天"),
              std::string::npos)
        << stage->Shown();
}

TEST_F(UiPlayScreen, NoTextIsDrawnBelowTheLegibleFloorInEitherLanguage) {
    progress->currentTowerList = {{"towers/ArrowTower"}, {"towers/Cannon"},   {"towers/GoldMine"},
                                  {"towers/Wall"},       {"towers/Crossbow"}, {"towers/CrystalMine"}};
    for (const char* lang : {"en", "zh-CN"}) {
        SCOPED_TRACE(lang);
        Language(lang);
        StartLevel("Level 1-1", "levels/chapter1/maps/1-1");
        CheckFloor("preparation");
        Tap(ui->SelectButtonScreenRect());
        Seconds(1);
        CheckFloor("card selection");
        Key("Escape");
        Seconds(2.5f);
        StartFight();
        Level().OnTechUpgradeEvent(3);
        Tower* arrow = BuildAtSide({"towers/ArrowTower"}, false);
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(TowerShop::Upgrade(*arrow, 0), ShopRefusal::None);
        Select(arrow);
        // A finger on an attribute line brings up its tooltip.
        ASSERT_FALSE(Panel().currentElement.empty());
        Rect line = ScreenRectOf(world().findById(Panel().currentElement.front()));
        input->injectTouch(1, TouchPhase::Began, line.center());
        Seconds(0.5f);
        CheckFloor("a selected tower with an attribute's tooltip");
        input->injectTouch(1, TouchPhase::Canceled, line.center());
        Frame(2);
        Select(Sun());
        CheckFloor("the sun tower");
        GameManager::Instance()->UnloadLevel(false, true, false);
        Seconds(3);
    }
}

// Pictures: the tower panel for a mine, a wall, the sun tower and attack towers on both sides of the
// screen, in English and Chinese, with the day bar.
class UiPlayScreenShots : public UiPlayScreen, public ::testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        UiPlayScreen::SetUp();
        ASSERT_TRUE(shots.Open(world(), session, *events, width, height));
        Language(GetParam());
    }
    void TearDown() override { shots.Close(); }
    void Save(const std::string& scene, const std::vector<Rect>& shown = {}) {
        MainCamera();
        shots.Take(
            scene + "_" + GetParam(), [&] { Frame(2); }, shown);
    }

    test::ScreenshotWindow shots;
};

TEST_P(UiPlayScreenShots, TowerPanels) {
    StartLevel("Level 1-1", "levels/chapter1/maps/1-1");
    StartFight();
    Level().OnTechUpgradeEvent(3);
    LevelEventHander::CallEnableUIEvent(Level().LevelData());
    Tower* left = BuildAtSide({"towers/ArrowTower"}, false);
    Tower* right = BuildAtSide({"towers/Cannon"}, true);
    Tower* mine = BuildAtSide({"towers/GoldMine"}, false);
    Tower* wall = BuildAtSide({"towers/Wall"}, true);
    ASSERT_TRUE(left && right && mine && wall);
    EXPECT_EQ(TowerShop::Upgrade(*left, 0), ShopRefusal::None);
    for (auto [tower, name] :
         {std::pair{left, "panel_attack_left"}, std::pair{right, "panel_attack_right"},
          std::pair{mine, "panel_mine"}, std::pair{wall, "panel_wall"}, std::pair{Sun(), "panel_sun"}}) {
        Select(tower);
        Transform* body = Panel().towerInfoPanel.get(Panel());
        Save(name, {ScreenRectOf(body ? &body->gameObject() : nullptr)});
    }
    // A finger on an attribute line: its tooltip.
    Select(left);
    Rect line = ScreenRectOf(world().findById(Panel().currentElement.at(1)));
    input->injectTouch(1, TouchPhase::Began, line.center());
    Seconds(0.5f);
    Save("panel_tooltip");
    input->injectTouch(1, TouchPhase::Canceled, line.center());
    Frame(2);
    // A greyed degrade tapped: the notice says why.
    Select(right);
    Tap(ui->DegradeButtonScreenRect());
    Seconds(0.3f);
    Save("panel_degrade_refused");
}

INSTANTIATE_TEST_SUITE_P(Languages, UiPlayScreenShots, ::testing::Values("en", "zh-CN"),
                         [](const auto& info) {
                             return std::string(info.param) == "en" ? std::string("En") : std::string("Zh");
                         });

} // namespace
} // namespace hs::game
