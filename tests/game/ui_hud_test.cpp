// The heads-up display on a real level: the money counter, the speed buttons and their keys, the day bar
// under the hidden-time buff, the message queue and its pause, and the tooltip.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/cursor_event_hander.h"
#include "game/core/level_event_hander.h"
#include "game/core/money_text.h"
#include "game/services/key_board_manager.h"
#include "game/towers/tower_data_so.h"
#include "game/towers/upgrade_data.h"
#include "game/ui/describe_panel_controller.h"
#include "game/ui/info_panel_controller.h"
#include "game/ui/menus/fade_panel.h"
#include "game/ui/money_panel_controller.h"
#include "game/ui/select_panel_controller.h"
#include "game/ui/time_panel_controller.h"
#include "game/ui/time_scale_controller.h"
#include "tests/game/ui_fixture.h"

namespace hs::game {
namespace {

class UiHud : public test::UiLevelTest {
  protected:
    TimeScaleController& Speeds() { return *ui->timeScaleController; }
    float TimeScale() { return world().time().timeScale(); }
    bool FlashShowing(Component& panel) {
        Transform* flash = panel.transform().find("Flash");
        return flash && flash->gameObject().activeSelf();
    }
};

TEST_F(UiHud, TheMoneyCounterRollsToNewValuesAndIgnoresTheValueItShows) {
    StartLevel();
    MoneyPanelController& money = *ui->moneyPanelController;
    Text* label = money.moneyText.get(money);
    EXPECT_EQ(label->text(), MoneyToText(Level().Money()));
    Seconds(1);
    LevelEventHander::CallMoneyUpdateEvent(Level().Money());
    EXPECT_FALSE(FlashShowing(money));

    Level().GainMoney(1234567 - Level().Money());
    EXPECT_TRUE(FlashShowing(money));
    EXPECT_NE(label->text(), "1,000,000"); // still rolling
    Seconds(money.textRollDuration + 0.2f);
    EXPECT_EQ(label->text(), "1,000,000"); // the level's ceiling
    EXPECT_EQ(money.lastMoney, 1000000);
}

TEST_F(UiHud, SpeedButtonsStepWithTabAndTheShortcutTogglesThePause) {
    StartLevel();
    // The preparation holds the pause and the buttons.
    EXPECT_EQ(Speeds().SelectedIndex(), 0);
    EXPECT_FALSE(Speeds().CanClick());
    StartFight();
    EXPECT_EQ(Speeds().SelectedIndex(), 1);
    EXPECT_FLOAT_EQ(TimeScale(), 1);
    Key("Tab");
    EXPECT_EQ(Speeds().SelectedIndex(), 2);
    EXPECT_FLOAT_EQ(TimeScale(), 2);
    Key("Tab");
    Key("Tab");
    EXPECT_EQ(Speeds().SelectedIndex(), 4);
    EXPECT_FLOAT_EQ(TimeScale(), 8) << "the fast-forward beyond the three speeds";
    Key("Tab");
    EXPECT_EQ(Speeds().SelectedIndex(), 1);
    Key("Space");
    EXPECT_EQ(Speeds().SelectedIndex(), 0);
    EXPECT_FLOAT_EQ(TimeScale(), 0);
    Key("Tab"); // nothing while paused
    EXPECT_EQ(Speeds().SelectedIndex(), 0);
    Key("Space");
    EXPECT_FLOAT_EQ(TimeScale(), 1);
    // A tap on a speed button, as a finger would.
    Tap(ui->TimeScaleButtonScreenRect(3));
    EXPECT_FLOAT_EQ(TimeScale(), 3);
}

TEST_F(UiHud, LeavingALevelWhilePausedGivesGameTimeBack) {
    // The game manager's way out waits in game time: a pause left behind would hold it for ever.
    struct Case {
        const char* what;
        bool withSpeedButtons;
    } cases[] = {{"paused on the speed bar", true}, {"paused with no speed bar", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartLevel();
        StartFight();
        Tap(ui->TimeScaleButtonScreenRect(2));
        if (!c.withSpeedButtons) ui->timeScaleController = nullptr;
        LevelStateManager::Instance()->SetTimeScale(0);
        bool unloaded = false;
        LevelEventHander::LevelUnloadEventList().Subscribe(this, &unloaded, [&] { unloaded = true; });
        GameManager::Instance()->UnloadLevel(false, true, false);
        EXPECT_FLOAT_EQ(TimeScale(), 1);
        EXPECT_TRUE(RunUntil([&] { return unloaded; }, 20));
        LevelEventHander::LevelUnloadEventList().Unsubscribe(this, &unloaded);
        ui->FindPanels();
    }
}

TEST_F(UiHud, TheHiddenDayBarKeepsCountingAndShowsTheCurrentDayAtOnceWhenItReturns) {
    StartLevel();
    TimePanelController& time = *ui->timePanelController;
    Text* day = time.dayText.get(time);
    auto line = [&](const std::string& n) { return "Day " + ColorTag(time.numberColor) + n + "</color>"; };
    EXPECT_EQ(day->text(), line("1"));
    time.HideInfos();
    EXPECT_EQ(day->text(), line("???"));
    LevelEventHander::CallStartNewDayEvent(1);
    EXPECT_EQ(day->text(), line("???"));
    LevelEventHander::CallTimeUpdateEvent(30.0f);
    EXPECT_FLOAT_EQ(time.HandOffset(), 0);
    time.DisplayInfos();
    EXPECT_EQ(day->text(), line("2"));
    LevelEventHander::CallTimeUpdateEvent(0.0f);
    Seconds(1.2f);
    LevelEventHander::CallTimeUpdateEvent(30.0f);
    EXPECT_GT(time.HandOffset(), 0);
}

TEST_F(UiHud, MessagesShowOneAtATimeAndPauseTheFightWhileOnScreen) {
    StartLevel();
    InfoPanelController& info = *InfoPanelController::Instance();
    // In the preparation the speed is left alone.
    info.AddPanel("Star", "One", "First");
    EXPECT_TRUE(info.PanelExsit());
    EXPECT_EQ(Speeds().SelectedIndex(), 0);
    info.ClosePanel();
    Seconds(0.5f);
    EXPECT_FALSE(info.PanelExsit());

    StartFight();
    info.AddPanel("Star", "Two", "Second");
    info.AddPanel("Star", "Three", "Third");
    EXPECT_EQ(info.QueuedCount(), 1u);
    EXPECT_FLOAT_EQ(TimeScale(), 0);
    EXPECT_TRUE(KeyBoardManager::Instance()->IgnoreInput());
    Text* title = info.titleLabel.get(info);
    EXPECT_EQ(title->text(), "Two");
    info.ClosePanel();
    Frame();
    EXPECT_EQ(title->text(), "Two"); // the close animation runs first
    Seconds(0.5f);
    EXPECT_EQ(title->text(), "Three");
    EXPECT_FLOAT_EQ(TimeScale(), 0);
    info.ClosePanel();
    Seconds(0.5f);
    EXPECT_FALSE(info.PanelExsit());
    EXPECT_FLOAT_EQ(TimeScale(), 1);
    EXPECT_FALSE(KeyBoardManager::Instance()->IgnoreInput());

    // Closing gives back the speed the player had chosen, not the normal one.
    Speeds().OnClickButton(3);
    info.AddPanel("Star", "Four", "Fourth");
    EXPECT_FLOAT_EQ(TimeScale(), 0);
    info.ClosePanel();
    Seconds(0.5f);
    EXPECT_EQ(Speeds().SelectedIndex(), 3);
    EXPECT_FLOAT_EQ(TimeScale(), Speeds().scales[3]);
}

// What a level's ending hands in (the medal) must neither pause the ending, whose waits run on game
// time, nor show under the cover: it waits for the map.
TEST_F(UiHud, MessagesOfTheEndingWaitForTheMapAndNeverPauseIt) {
    StartLevel();
    StartFight();
    InfoPanelController& info = *InfoPanelController::Instance();
    LevelEventHander::CallLevelOverEvent(true, false);
    LevelEventHander::CallUIDisableEvent(true);
    info.AddPanel("Star", "Medal", "Won");
    EXPECT_FALSE(info.PanelExsit());
    EXPECT_EQ(info.QueuedCount(), 1u);
    EXPECT_GT(TimeScale(), 0);
    Seconds(30);
    EXPECT_FALSE(info.PanelExsit()) << "held until the map is in";

    LevelEventHander::CallLevelUnloadEvent();
    Seconds(InfoPanelController::kReleaseDelay + 0.1f);
    ASSERT_TRUE(info.PanelExsit());
    EXPECT_EQ(info.titleLabel.get(info)->text(), "Medal");
    EXPECT_GT(TimeScale(), 0);
}

TEST_F(UiHud, AFingerOnACardShowsItsTooltipAndAnEmptyDescriptionShowsNone) {
    StartLevel();
    DescribePanelController& tooltip = *ui->describePanelController;
    CursorEventHander::CallDescribePanelEnableEvent(&Card(0)->gameObject(), "Title", "", true);
    EXPECT_FALSE(tooltip.InUse());

    // A finger resting on a card that cannot be built yet (pressing an available one enters build mode
    // and puts the tooltip away).
    ASSERT_FALSE(Card(1)->Available());
    Rect card = ui->BuildCardScreenRect(1);
    input->injectTouch(1, TouchPhase::Began, card.center());
    Seconds(0.3f);
    ASSERT_TRUE(tooltip.InUse());
    Text* title = tooltip.titleText.get(tooltip);
    EXPECT_EQ(title->text().rfind(LocalizedTerm(Card(1)->Tower()->towerNameKey), 0), 0u) << title->text();
    // Beside the finger, inside the screen, not under it.
    Rect box = tooltip.describePanel.get(tooltip)->screenRect();
    EXPECT_GE(box.x, 0);
    EXPECT_GE(box.y, 0);
    EXPECT_LE(box.right(), width);
    EXPECT_LE(box.bottom(), height);
    EXPECT_FALSE(box.contains(card.center()));
    input->injectTouch(1, TouchPhase::Canceled, card.center());
    Frame(2);
    EXPECT_FALSE(tooltip.InUse());
}

TEST_F(UiHud, TheConfirmationDialogRunsTheChosenActionOnceAndTakesNoSecondTap) {
    SelectPanelController& dialog = *SelectPanelController::Instance();
    int yes = 0, no = 0;
    dialog.InitPanel(
        "Leave the level?", [&] { ++yes; }, [&] { ++no; });
    Seconds(0.5f);
    EXPECT_EQ(dialog.describeLabel.get(dialog)->text(), "Leave the level?");
    Rect button = ScreenRectOf(&dialog.yesButton.get(dialog)->gameObject());
    Tap(button);
    Tap(button); // during the fade-out
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 0);
    Seconds(0.5f);
    EXPECT_FALSE(dialog.panel.get(dialog)->IsOpen());
}

} // namespace
} // namespace hs::game
