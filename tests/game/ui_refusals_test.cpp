// Refusals of a running level explain themselves: build cards out of use carry their mark and name the
// reason when pressed, a refused build flashes its cell, build mode marks every cell the card can use, an
// upgrade that waits for the sun tower is locked and points the sun tower out once, prices show only the
// parts they have, and the notice itself never takes a touch and fades in real time.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "game/level/level_buff_manager.h"
#include "game/map/map_data_manager.h"
#include "game/map/map_tower_manager.h"
#include "game/services/camera_controller.h"
#include "game/towers/tower.h"
#include "game/towers/tower_data_so.h"
#include "game/towers/tower_shop.h"
#include "game/ui/build_spots_renderer.h"
#include "game/ui/refusal_notice.h"
#include "game/ui/tower_preview_controller.h"
#include "game/ui/upgrade_button.h"
#include "game/ui/upgrade_panel_controller.h"
#include "tests/game/ui_fixture.h"

namespace hs::game {
namespace {

class UiRefusals : public test::UiLevelTest {
  protected:
    void Start(std::vector<TemplateRef> cards = {{"towers/ArrowTower"}, {"towers/Cannon"}}) {
        progress->currentTowerList = std::move(cards);
        StartLevel("Level 1-1", "levels/chapter1/maps/1-1");
        camera = CameraController::FindMainCamera(world());
        ASSERT_NE(camera, nullptr);
        camera->setScreenSize({static_cast<float>(width), static_cast<float>(height)});
        Frame();
        RefusalNotice::ClearShown();
    }
    Vec2 Cell(int row, int column) { return TowerShop::CellCenter(row, column); }
    void TapCell(int row, int column) { TapAt(camera->worldToScreen(Cell(row, column))); }
    bool Active(Transform* t) { return t && t->gameObject().activeInHierarchy(); }
    BuildSpotsRenderer& Spots() { return *ui->towerPreviewController->Spots(); }
    UpgradeButton& Upgrade(int i) { return *ui->upgradePanelController->upgradeButtonList.at(i); }
    Tower& Sun() { return *Level().sunnyTowerList.front(); }
    Tower* BuildArrow(int row, int column) {
        GameObject* go = TowerShop::Build({"towers/ArrowTower"}, Cell(row, column));
        return go ? go->getComponent<Tower>() : nullptr;
    }

    Camera* camera = nullptr;
};

TEST_F(UiRefusals, ACardOutOfUseShowsItsMarkAndNamesTheReasonWhenPressed) {
    Start();
    BuildButton* arrow = Card(0);
    BuildButton* cannon = Card(1);
    // The cannon needs a level 2 sun tower: a lock, and a press says so with the level.
    EXPECT_TRUE(Active(cannon->lockMark.get(*cannon)));
    EXPECT_FALSE(Active(arrow->lockMark.get(*arrow)));
    Tap(ui->BuildCardScreenRect(1));
    EXPECT_EQ(RefusalNotice::CurrentTerm(), "UI_Refuse_TechLevel");
    EXPECT_FALSE(ui->buildPanelController->buildMode);
    Text* label = FindPart<Text>(RefusalNotice::Instance()->gameObject(), "Pill/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Needs a level 2 sun tower");

    // A kind that waits for the fight: the play mark while the preparation lasts.
    auto* data = const_cast<TowerData_SO*>(arrow->Tower());
    data->buildInPrepare = false;
    arrow->CheckCondition(false);
    EXPECT_TRUE(Active(arrow->waitMark.get(*arrow)));
    Tap(ui->BuildCardScreenRect(0));
    EXPECT_EQ(RefusalNotice::CurrentTerm(), "UI_Refuse_NotInPrepare");
    data->buildInPrepare = true;

    // A card on cooldown: the clock, and the press names it.
    StartFight();
    EXPECT_FALSE(Active(arrow->waitMark.get(*arrow)));
    ASSERT_NE(BuildArrow(3, 3), nullptr);
    arrow->SetCooldown();
    EXPECT_TRUE(Active(arrow->clockMark.get(*arrow)));
    Tap(ui->BuildCardScreenRect(0));
    EXPECT_EQ(RefusalNotice::CurrentTerm(), "UI_Refuse_Cooldown");
    // The clock goes with the cooldown; money short of the price leaves only the red price to say it.
    arrow->RefreshCoolDown();
    EXPECT_FALSE(Active(arrow->clockMark.get(*arrow)));
    Level().GainMoney(-Level().Money());
    EXPECT_EQ(arrow->costText.get(*arrow)->color(), ConstManager::Instance()->UIRed);
    Tap(ui->BuildCardScreenRect(0));
    EXPECT_EQ(RefusalNotice::CurrentTerm(), "UI_Refuse_NotEnoughMoney");
    // Its shortcut key explains itself the same way.
    RefusalNotice::ClearShown();
    Key(arrow->shortcutKey);
    EXPECT_EQ(RefusalNotice::ShownTerms(), std::vector<std::string>{"UI_Refuse_NotEnoughMoney"});
}

TEST_F(UiRefusals, ARefusedBuildFlashesItsCellSaysWhyAndCostsNothing) {
    Start();
    struct Case {
        int row, column;
        const char* term;
    };
    const Case cases[] = {
        {0, 0, "UI_Refuse_WrongTile"},   // the sea
        {5, 2, "UI_Refuse_Occupied"},    // the sun tower
        {8, -1, "UI_Refuse_OutsideArea"} // left of the map
    };
    int money = Level().Money();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        Tap(ui->BuildCardScreenRect(0));
        ASSERT_TRUE(ui->buildPanelController->buildMode);
        TapCell(c.row, c.column);
        EXPECT_FALSE(ui->buildPanelController->buildMode);
        EXPECT_EQ(RefusalNotice::CurrentTerm(), c.term);
        EXPECT_TRUE(Spots().Flashing());
        EXPECT_EQ(Spots().FlashedCell(), Cell(c.row, c.column));
        EXPECT_EQ(Level().Money(), money);
    }
    // The flash is short and runs on real time, paused game or not.
    Seconds(Spots().flashDuration + 0.1f);
    EXPECT_FALSE(Spots().Flashing());
}

TEST_F(UiRefusals, BuildModeMarksExactlyTheCellsTheCardCanUseAndClearsThemOnExit) {
    Start();
    EXPECT_TRUE(Spots().Spots().empty());
    Tap(ui->BuildCardScreenRect(0));
    auto* map = MapDataManager::Instance();
    size_t free = 0;
    for (int r = 0; r < map->Height(); ++r)
        for (int c = 0; c < map->Width(); ++c)
            free += TowerShop::CheckBuild({"towers/ArrowTower"}, Cell(r, c)) == ShopRefusal::None;
    ASSERT_GT(free, 0u);
    EXPECT_EQ(Spots().Spots().size(), free);
    for (Vec2 p : Spots().Spots())
        EXPECT_EQ(TowerShop::CheckBuild({"towers/ArrowTower"}, p), ShopRefusal::None);
    // A tower that appears meanwhile takes its cell out at the next re-read.
    ASSERT_NE(BuildArrow(3, 3), nullptr);
    Seconds(Spots().refreshInterval + 0.05f);
    EXPECT_EQ(Spots().Spots().size(), free - 1);
    Tap(ui->BuildCardScreenRect(0)); // the selected card again: build mode ends
    EXPECT_TRUE(Spots().Spots().empty());
}

TEST_F(UiRefusals, AnUpgradeWaitingForTheSunTowerIsLockedAndPointsTheSunTowerOutOnce) {
    Start();
    StartFight();
    Level().GainMoney(5000);
    Tower* arrow = BuildArrow(3, 3);
    ASSERT_NE(arrow, nullptr);
    CursorEventHander::CallClickTowerEvent(arrow);
    Seconds(0.5f);
    UpgradeButton& b = Upgrade(0);
    EXPECT_FALSE(b.Available());
    EXPECT_TRUE(Active(b.lockMark.get(b)));
    Text* reason = b.reasonText.get(b);
    ASSERT_TRUE(reason && reason->gameObject().activeInHierarchy());
    EXPECT_EQ(reason->text(), "Upgrade the sun tower first");

    UpgradePanelController& panel = *ui->upgradePanelController;
    Tap(ui->UpgradeButtonScreenRect(0));
    EXPECT_EQ(RefusalNotice::CurrentTerm(), "UI_Refuse_UpgradeSunFirst");
    EXPECT_EQ(arrow->Level(), 1);
    GameObject* hint = panel.SunTowerHintObject();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->transform().position().xy(), Sun().transform().position().xy());
    // The sun tower's panel: the marker goes, the sun tower's own upgrade pulses.
    CursorEventHander::CallClickTowerEvent(&Sun());
    Seconds(0.2f);
    EXPECT_EQ(panel.SunTowerHintObject(), nullptr);
    EXPECT_TRUE(Upgrade(0).PointedOut());
    EXPECT_FALSE(Active(Upgrade(0).lockMark.get(Upgrade(0)))); // the sun tower waits for nobody
    // A second refusal in the same level only speaks.
    CursorEventHander::CallClickTowerEvent(arrow);
    Seconds(0.5f);
    RefusalNotice::ClearShown();
    Tap(ui->UpgradeButtonScreenRect(0));
    EXPECT_EQ(RefusalNotice::ShownTerms(), std::vector<std::string>{"UI_Refuse_UpgradeSunFirst"});
    EXPECT_EQ(panel.SunTowerHintObject(), nullptr);
    // When the tech level rises the lock and the line go.
    Level().OnTechUpgradeEvent(2);
    LevelEventHander::CallTechUpgradeEvent(2);
    EXPECT_TRUE(Upgrade(0).Available());
    EXPECT_FALSE(Active(Upgrade(0).lockMark.get(Upgrade(0))));
    EXPECT_FALSE(Upgrade(0).reasonText.get(Upgrade(0))->gameObject().activeInHierarchy());
}

TEST_F(UiRefusals, PricesShowTheCoinAndTheCrystalOnlyForPartsThatAreThere) {
    Start();
    StartFight();
    CursorEventHander::CallClickTowerEvent(&Sun());
    Seconds(0.5f);
    UpgradeButton& sun = Upgrade(0);
    ASSERT_GT(sun.RockPrice(), 0);
    EXPECT_TRUE(sun.ShowsMoneyPrice());
    EXPECT_TRUE(sun.ShowsRockPrice());
    EXPECT_EQ(sun.rockText.get(sun)->text(), std::to_string(sun.RockPrice()));
    // Without rock in stock the tap names the rock.
    ASSERT_GE(Level().Money(), sun.MoneyPrice());
    Tap(ui->UpgradeButtonScreenRect(0));
    EXPECT_EQ(RefusalNotice::CurrentTerm(), "UI_Refuse_NotEnoughRock");

    // Money for free (a cost rate of 0): only the crystal part is left.
    LevelBuffManager::Instance()->moneyCostRate = 0;
    CursorEventHander::CallClickTowerEvent(&Sun());
    Seconds(0.5f);
    EXPECT_FALSE(Upgrade(0).ShowsMoneyPrice());
    EXPECT_TRUE(Upgrade(0).ShowsRockPrice());
    // The arrow's upgrade costs no rock: no crystal, no "+0".
    LevelBuffManager::Instance()->moneyCostRate = 1;
    Tower* arrow = BuildArrow(3, 3);
    ASSERT_NE(arrow, nullptr);
    CursorEventHander::CallClickTowerEvent(arrow);
    Seconds(0.5f);
    EXPECT_TRUE(Upgrade(0).ShowsMoneyPrice());
    EXPECT_FALSE(Upgrade(0).ShowsRockPrice());
}

TEST_F(UiRefusals, TheNoticeNeverTakesATouchAndFadesInRealTimeWhilePaused) {
    Start();
    Rect card = ui->BuildCardScreenRect(1);
    Tap(card);
    ASSERT_EQ(RefusalNotice::CurrentTerm(), "UI_Refuse_TechLevel");
    Seconds(0.3f);
    // It sits above the card it speaks of and lets a finger through to what lies below.
    GameObject* pill = resolveUiPath(RefusalNotice::Instance()->gameObject(), "Pill");
    Rect at = ScreenRectOf(pill);
    ASSERT_FALSE(at.empty());
    EXPECT_LE(at.bottom(), card.y);
    EXPECT_LT(std::abs(at.center().x - card.center().x), 2.0f);
    GameObject* top = events->raycastTop(at.center());
    EXPECT_TRUE(!top || !top->transform().isChildOf(pill->transform())) << uiObjectPath(*top);
    // The preparation holds game time still; the notice goes all the same.
    ASSERT_EQ(world().time().timeScale(), 0);
    RefusalNotice& n = *RefusalNotice::Instance();
    Seconds(n.fadeInDuration + n.holdDuration + n.fadeOutDuration + 0.2f);
    EXPECT_EQ(RefusalNotice::CurrentTerm(), "");
    EXPECT_EQ(RefusalNotice::ShownTerms(), std::vector<std::string>{"UI_Refuse_TechLevel"});
}

} // namespace
} // namespace hs::game
