// Build cards on a real level: one per card of the list, cost colour and availability, taps at the
// cards' screen rectangles, build mode selection and the cooldown after a build.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/const_manager.h"
#include "game/core/cursor_event_hander.h"
#include "game/core/money_text.h"
#include "game/map/map_data_manager.h"
#include "game/map/map_tower_manager.h"
#include "game/services/camera_controller.h"
#include "game/towers/tower.h"
#include "game/towers/tower_catalog.h"
#include "game/towers/tower_data_so.h"
#include "game/towers/tower_shop.h"
#include "game/ui/tower_info_panel_controller.h"
#include "game/ui/tower_preview_controller.h"
#include "game/ui/upgrade_panel_controller.h"
#include "tests/game/ui_fixture.h"

namespace hs::game {
namespace {

using test::UiLevelTest;

// Drives the build cards of a loaded level and checks what they show and when they can be used.
// ClickLog listens to the cursor events, noting the template name of a picked card and whether
// build mode ended with a build. The tests set the tower list before StartLevel, since the cards
// are made from it while the level loads, and then act through taps, keys or direct events. Most
// of them start the fight and wait for the opening cooldowns to run out, because a card that is
// still cooling down is not available.
struct ClickLog {
    std::vector<std::string> picked;
    std::vector<bool> exits;
    void OnClick(const TemplateRef& t) { picked.push_back(t.name); }
    void OnExit(bool hasbuild) { exits.push_back(hasbuild); }
};

class UiBuildPanel : public UiLevelTest {
  protected:
    void SetUp() override {
        UiLevelTest::SetUp();
        CursorEventHander::AddClickBuildButtonEvent(&log, &ClickLog::OnClick);
        CursorEventHander::AddExitBuildModeEvent(&log, &ClickLog::OnExit);
    }
    // Card looks the index up with at(), so an index past the list throws instead of giving a null
    // card.
    Text* CostLabel(int i) { return Card(i)->costText.get(*Card(i)); }
    ClickLog log;
};

TEST_F(UiBuildPanel, OneCardPerTowerOfTheListWithItsCostInTheThousandsForm) {
    progress->currentTowerList = {
        {"towers/ArrowTower"}, {"towers/Cannon"}, {"towers/GoldMine"}, {"towers/Wall"}};
    StartLevel();
    auto& cards = ui->buildPanelController->buildButtonList;
    // Stops here on a wrong count, because the loops below index four cards.
    ASSERT_EQ(cards.size(), 4u);
    const char* names[] = {"ArrowTower", "Cannon", "GoldMine", "Wall"};
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(Card(i)->Tower(), nullptr);
        EXPECT_EQ(Card(i)->Tower()->towerName, names[i]);
        EXPECT_EQ(CostLabel(i)->text(), MoneyToText(Card(i)->BuildCost()));
        // Keys count from 1 while cards count from 0: card 0 answers to "1" and card 3 to "4".
        EXPECT_EQ(Card(i)->shortcutKey, std::to_string(i + 1));
    }
    // The cards sit in a row along the bottom edge, left to right, inside the screen.
    for (int i = 0; i < 4; ++i) {
        Rect r = ui->BuildCardScreenRect(i);
        EXPECT_GE(r.x, 0);
        EXPECT_LE(r.right(), width);
        // Screen y grows downwards, so the top edge must lie in the lowest 30 percent: below 504
        // on a screen 720 high.
        EXPECT_GT(r.y, height * 0.7f);
        EXPECT_LE(r.bottom(), height);
        if (i) {
            EXPECT_GT(r.x, ui->BuildCardScreenRect(i - 1).right());
        }
    }
    // One past the last card gives an empty rectangle, which Tap reports as a failure instead of
    // touching some other place.
    EXPECT_TRUE(ui->BuildCardScreenRect(4).empty());
}

TEST_F(UiBuildPanel, CostColourTellsAffordabilityAndAvailabilityAddsCooldownTechAndPreparation) {
    StartLevel();
    StartFight();
    // Let the fight's opening cooldowns run out.
    ASSERT_TRUE(RunUntil([&] { return Card(0)->cdTime <= 0 && Card(2)->cdTime <= 0; }, 200));
    Color green = ConstManager::Instance()->UIGreen, red = ConstManager::Instance()->UIRed;
    BuildButton* arrow = Card(0);
    int cost = arrow->BuildCost();
    // Exactly the cost is enough. With a cost of 100 the rows hold 100, 99 and 600, so the label
    // has to turn red and then green again.
    struct Case {
        int money;
        Color colour;
        bool available;
    } cases[] = {{cost, green, true}, {cost - 1, red, false}, {cost + 500, green, true}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.money);
        // GainMoney adds to the balance, so the difference is passed, negative when money must go
        // down, to land exactly on the row's value.
        Level().GainMoney(c.money - Level().Money());
        EXPECT_EQ(CostLabel(0)->color(), c.colour);
        EXPECT_EQ(arrow->Available(), c.available);
    }
    // Affordable but cooling down: green and not available.
    arrow->SetCooldown();
    EXPECT_EQ(CostLabel(0)->color(), green);
    EXPECT_FALSE(arrow->Available());
    // Affordable, above the tech level: green and not available.
    BuildButton* cannon = Card(1);
    // If the content ever lowered the cannon's tech level, the test would stop here and not at a
    // puzzling availability check.
    ASSERT_GT(cannon->Tower()->techLevel, Level().TechLevel());
    Level().GainMoney(1000);
    EXPECT_EQ(CostLabel(1)->color(), green);
    EXPECT_FALSE(cannon->Available());
}

TEST_F(UiBuildPanel, TappingCardsPicksOneAtATimeAndTheSelectedCardAgainLeavesBuildMode) {
    progress->currentTowerList = {{"towers/ArrowTower"}, {"towers/GoldMine"}};
    StartLevel();
    StartFight();
    // The limit is in seconds of simulated frames, not waiting time: 200 seconds are about 12000
    // frames.
    ASSERT_TRUE(RunUntil([&] { return Card(0)->Available() && Card(1)->Available(); }, 200));
    Level().GainMoney(1000);

    Tap(ui->BuildCardScreenRect(0));
    EXPECT_EQ(log.picked, std::vector<std::string>{"towers/ArrowTower"});
    EXPECT_TRUE(Card(0)->IsSelected());
    EXPECT_TRUE(ui->buildPanelController->buildMode);

    // Picking another card moves the selection over without leaving build mode first.
    Tap(ui->BuildCardScreenRect(1));
    EXPECT_FALSE(Card(0)->IsSelected());
    EXPECT_TRUE(Card(1)->IsSelected());

    Tap(ui->BuildCardScreenRect(1));
    // The log covers all three taps, so a single entry also shows that moving from card to card
    // did not report an exit.
    EXPECT_EQ(log.exits, std::vector<bool>{false});
    EXPECT_FALSE(Card(1)->IsSelected());
    EXPECT_FALSE(ui->buildPanelController->buildMode);
    // Leaving without a build starts no cooldown.
    EXPECT_LE(Card(1)->cdTime, 0);
    EXPECT_TRUE(Card(1)->Available());
}

TEST_F(UiBuildPanel, ABuildCoolsDownItsOwnCardOnlyAndThePreparationOnlyFlashes) {
    progress->currentTowerList = {{"towers/ArrowTower"}, {"towers/GoldMine"}};
    StartLevel();
    // In the preparation a build (the cursor's ExitBuildModeEvent(true)) starts no cooldown.
    Card(0)->OnButtonClicked();
    // Raised by hand in place of the cursor: no tower is placed, and only the panel's answer to a
    // finished build is tested.
    CursorEventHander::CallExitBuildModeEvent(true);
    EXPECT_LE(Card(0)->cdTime, 0);

    StartFight();
    ASSERT_TRUE(RunUntil([&] { return Card(0)->Available() && Card(1)->Available(); }, 200));
    Card(0)->OnButtonClicked();
    CursorEventHander::CallExitBuildModeEvent(true);
    // No frame runs between the event and this check, so the cooldown still has its full length.
    EXPECT_FLOAT_EQ(Card(0)->cdTime, Card(0)->Tower()->coolDownTime);
    EXPECT_FALSE(Card(0)->Available());
    EXPECT_LE(Card(1)->cdTime, 0);
    // The wipe runs on game time and gives the card back.
    ASSERT_TRUE(RunUntil([&] { return Card(0)->Available(); }, Card(0)->Tower()->coolDownTime + 2));
}

TEST_F(UiBuildPanel, TheFightOpensWithCardsThatCannotBeBuiltInThePreparationOnCooldown) {
    progress->currentTowerList = {{"towers/ArrowTower"}, {"towers/GoldMine"}, {"towers/Wall"}};
    // A kind that waits for the fight (the content's towers may all be allowed in the preparation).
    const_cast<TowerData_SO*>(TowerCatalog::DataOf(world(), {"towers/GoldMine"}))->buildInPrepare = false;
    // The flag is changed before the level loads, so the cards start out with it.
    StartLevel();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        bool prepare = Card(i)->Tower()->buildInPrepare;
        // Keeps money from being the reason a card is unavailable, leaving the preparation flag
        // and the tech level to decide.
        Level().GainMoney(1000);
        EXPECT_EQ(Card(i)->Available(), prepare && Level().TechLevel() >= Card(i)->Tower()->techLevel);
    }
    // The loop works out its expectation from the same data as the card; this fixed value proves
    // that the changed flag took effect.
    EXPECT_FALSE(Card(1)->Available());
    StartFight();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Only the gold mine starts the fight cooling down. This relies on the content allowing
        // the arrow tower and the wall in the preparation.
        EXPECT_EQ(Card(i)->cdTime > 0, i == 1);
    }
}

TEST_F(UiBuildPanel, ShortcutKeysPressTheirCardsAndCardsBeyondTheKeyListHaveNone) {
    progress->currentTowerList = {{"towers/ArrowTower"}, {"towers/GoldMine"}};
    StartLevel();
    StartFight();
    ASSERT_TRUE(RunUntil([&] { return Card(1)->Available(); }, 200));
    // One key for two cards: the second must stay in the panel and just lose its key.
    ui->buildPanelController->shortcutKeyList = {"1"};
    ui->buildPanelController->Refresh();
    Seconds(2);
    ASSERT_EQ(ui->buildPanelController->buildButtonList.size(), 2u);
    EXPECT_EQ(Card(1)->shortcutKey, "");
    // The cards are looked up and waited for again after the refresh, so nothing here relies on
    // their state before it.
    ASSERT_TRUE(RunUntil([&] { return Card(0)->Available(); }, 200));
    Key("1");
    EXPECT_TRUE(Card(0)->IsSelected());
}

TEST_F(UiBuildPanel, ACardTapThenAMapTapBuildsTheTowerAndOpensItsPanels) {
    progress->currentTowerList = {{"towers/ArrowTower"}};
    StartLevel("Level 1-1", "levels/chapter1/maps/1-1");
    Camera* camera = CameraController::FindMainCamera(world());
    ASSERT_NE(camera, nullptr);
    // The camera must use the same screen size as the input, or worldToScreen would give points
    // that a tap does not hit.
    camera->setScreenSize({static_cast<float>(width), static_cast<float>(height)});
    Frame();
    // A free cell the arrow tower can stand on, on screen and clear of the panels.
    auto* map = MapDataManager::Instance();
    Vec2 cell, at;
    bool found = false;
    // Both loops stop on found; if either went on, cell and at would be overwritten with a later
    // position.
    for (int r = 0; r < map->Height() && !found; ++r)
        for (int c = 0; c < map->Width() && !found; ++c) {
            cell = map->ArrayToWorldPos(r, c);
            at = camera->worldToScreen(cell);
            // The tap has to reach the map, so the cell must be buildable, project inside the
            // screen and not lie under the interface, which would take the touch.
            found = TowerShop::CheckBuild({"towers/ArrowTower"}, cell) == ShopRefusal::None && at.x > 0 &&
                    at.y > 0 && at.x < width && at.y < height && !events->isPointerOverUi(at);
        }
    ASSERT_TRUE(found);
    int money = Level().Money();
    Tap(ui->BuildCardScreenRect(0));
    ASSERT_TRUE(ui->buildPanelController->buildMode);
    TapAt(at);
    // True marks an exit with a build, in contrast to the false logged when a card is tapped
    // again.
    EXPECT_EQ(log.exits, std::vector<bool>{true});
    Tower* built = MapTowerManager::Instance()->GetTower(cell);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(Level().Money(), money - Card(0)->BuildCost());
    // Both panels follow the new tower without a further tap on it.
    EXPECT_TRUE(ui->towerInfoPanelController->currentTower.Is(built));
    EXPECT_TRUE(ui->upgradePanelController->lastTower.Is(built));
    EXPECT_FALSE(ui->towerPreviewController->UsePreview());
}

} // namespace
} // namespace hs::game
