// The preparation panel and its card selection on a real level: the card limit, taking cards off the
// list, the slot shortcut labels, closing with Escape (the build cards follow the new list), the start
// button, and the LockTower mode without a selection.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/level_event_hander.h"
#include "game/level/level_data_so.h"
#include "game/services/key_board_manager.h"
#include "game/ui/prepare_panel_controller.h"
#include "game/ui/tower_hold_button.h"
#include "game/ui/tower_select_button.h"
#include "tests/game/ui_fixture.h"

namespace hs::game {
namespace {

// Drives the preparation panel with screen taps and keys, then checks the outcome on two sides:
// the player's card list in progress and the button lists the panel holds. Card lists and the
// level's mode are set before StartLevel, and the selection must be open before its buttons can be
// looked up. RefreshCount stands in as a listener, so a test can tell how often the build cards
// were told to refresh.
struct RefreshCount {
    int count = 0;
    void On() { ++count; }
};

class UiPreparePanel : public test::UiLevelTest {
  protected:
    PreparePanelController& Prepare() { return *ui->preparePanelController; }
    // Gives short names, "Cannon" for "towers/Cannon", in list order, so comparing the result
    // checks the order of the cards too.
    std::vector<std::string> CardNames() {
        std::vector<std::string> out;
        for (auto& t : progress->CurrentTowerList())
            out.push_back(GameDataManager::TowerNameOf(t));
        return out;
    }
    // Returns null when no button carries the name; the tests use the result directly, so they
    // must ask for a tower that has one.
    TowerSelectButton* Owned(const std::string& name) {
        for (auto* b : Prepare().towerSelectButtons)
            if (b->TowerName() == name) return b;
        return nullptr;
    }
    Rect RectOf(Component* c) { return ScreenRectOf(&c->gameObject()); }
    // A failed ASSERT here ends only this helper; the calling test records the failure and runs
    // on.
    void OpenSelection() {
        Tap(ui->SelectButtonScreenRect());
        Seconds(0.6f);
        ASSERT_TRUE(Prepare().panelExsit);
    }
};

TEST_F(UiPreparePanel, TheSelectionHoldsAtMostMaxSelectTowerCardsAndMarksTheChosenOnes) {
    progress->currentTowerList = {
        {"towers/ArrowTower"}, {"towers/Cannon"}, {"towers/GoldMine"}, {"towers/Wall"}, {"towers/Crossbow"}};
    StartLevel();
    OpenSelection();
    int max = progress->MaxSelectTower();
    // There is a hold button for each slot, filled or not: five cards are chosen here, yet six
    // buttons exist.
    ASSERT_EQ(static_cast<int>(Prepare().towerHoldButtons.size()), max);
    ASSERT_EQ(Prepare().towerSelectButtons.size(), progress->playerTowers.size());
    EXPECT_TRUE(Owned("Cannon")->IsSelected());
    EXPECT_FALSE(Owned("CrystalMine")->IsSelected());
    EXPECT_TRUE(KeyBoardManager::Instance()->IgnoreInput());

    // Filling the list, then one too many: nothing changes.
    ASSERT_EQ(max, 6);
    Tap(RectOf(Owned("CrystalMine")));
    EXPECT_EQ(CardNames().size(), 6u);
    EXPECT_TRUE(Owned("CrystalMine")->IsSelected());
    progress->playerTowers.push_back({"towers/SunTower"});
    // SunTower joins playerTowers after the selection opened, and the handler is called directly
    // instead of through a tap. With 6 of 6 slots taken the list must stay at 6.
    Prepare().ClickSelectTowerButton("SunTower", true);
    EXPECT_EQ(CardNames().size(), 6u);

    // A chosen tower tapped again leaves the list.
    Tap(RectOf(Owned("Cannon")));
    // The rest keep their order, with CrystalMine last because it was added last.
    EXPECT_EQ(CardNames(),
              (std::vector<std::string>{"ArrowTower", "GoldMine", "Wall", "Crossbow", "CrystalMine"}));
    EXPECT_FALSE(Owned("Cannon")->IsSelected());
}

TEST_F(UiPreparePanel, TappingTheSecondCardMovesTheLaterOnesUp) {
    progress->currentTowerList = {
        {"towers/ArrowTower"}, {"towers/Cannon"}, {"towers/GoldMine"}, {"towers/Wall"}, {"towers/Crossbow"}};
    StartLevel();
    OpenSelection();
    Tap(RectOf(Prepare().towerHoldButtons[1]));
    EXPECT_EQ(CardNames(), (std::vector<std::string>{"ArrowTower", "GoldMine", "Wall", "Crossbow"}));
    // Removing index 1 of five moves GoldMine from slot 2 to 1; the four cards left fill slots 0
    // to 3, so slot 4 turns empty.
    EXPECT_EQ(Prepare().towerHoldButtons[1]->CurrentTower().name, "towers/GoldMine");
    EXPECT_TRUE(Prepare().towerHoldButtons[4]->CurrentTower().empty());
    // An empty slot is not a target.
    EXPECT_FALSE(Prepare().towerHoldButtons[4]->button.get(*Prepare().towerHoldButtons[4])->interactable());
}

TEST(UiPrepareSlots, ShortcutsRunFromOneToNineThenZeroMinusAndEquals) {
    const char* expected[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "-", "="};
    for (int i = 0; i < 12; ++i)
        EXPECT_STREQ(TowerHoldButton::ShortcutLabel(i), expected[i]) << i;
}

TEST_F(UiPreparePanel, EscapeClosesTheSelectionAndTheBuildCardsFollowTheNewList) {
    StartLevel();
    RefreshCount refresh;
    // Registered before the selection opens, so the single refresh expected below covers opening,
    // the tap on Wall and Escape together: changing a card must not raise one by itself.
    LevelEventHander::AddRefreshBuildButtonEvent(&refresh, &RefreshCount::On);
    OpenSelection();
    Tap(RectOf(Owned("Wall")));
    Key("Escape");
    EXPECT_EQ(refresh.count, 1);
    // Keyboard input is given back at once, while the panel itself is checked as gone only after
    // the wait.
    EXPECT_FALSE(KeyBoardManager::Instance()->IgnoreInput());
    Seconds(2.5f);
    EXPECT_FALSE(Prepare().panelExsit);
    EXPECT_TRUE(Prepare().towerHoldButtons.empty());
    auto& cards = ui->buildPanelController->buildButtonList;
    ASSERT_EQ(cards.size(), 4u);
    // A newly chosen card goes to the end, so Wall is the fourth of four.
    EXPECT_EQ(cards[3]->BuildTowerTemplate().name, "towers/Wall");
    // The event was given the address of a local, so it has to be removed before refresh goes out
    // of scope.
    LevelEventHander::RemoveRefreshBuildButtonEvent(&refresh, &RefreshCount::On);
}

TEST_F(UiPreparePanel, TheStartButtonStartsTheFightAndThePanelLeaves) {
    StartLevel();
    Rect start = ui->StartButtonScreenRect();
    ASSERT_FALSE(start.empty());
    Tap(start);
    // Qualified because plain LevelState names the fixture's method here.
    EXPECT_EQ(LevelState(), game::LevelState::Fight);
    Button* button = Prepare().startButton.get(Prepare());
    // The button stops reacting at once but is inactive only after the wait.
    EXPECT_FALSE(button->interactable());
    Seconds(1.5f);
    EXPECT_FALSE(button->gameObject().activeSelf());
    EXPECT_TRUE(ui->StartButtonScreenRect().empty());
}

TEST_F(UiPreparePanel, LockTowerLevelsOfferNoCardSelection) {
    const LevelDataGroup_SO* group = session.findLevelGroup("Level 1-1");
    ASSERT_NE(group, nullptr);
    // Changes the session's own level data, so it must come before StartLevel.
    const_cast<LevelDataGroup_SO*>(group)->levelDatas[0].levelGameMode = GameMode::LockTower;
    StartLevel();
    EXPECT_FALSE(ui->StartButtonScreenRect().empty());
    EXPECT_TRUE(ui->SelectButtonScreenRect().empty());
    EXPECT_FALSE(Prepare().selectButton.get(Prepare())->interactable());
}

} // namespace
} // namespace hs::game
