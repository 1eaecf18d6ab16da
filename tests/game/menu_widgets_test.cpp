// Menu widgets: the fading text queue, sliding panels without a fade, and the in-level menu's pause.
#include <gtest/gtest.h>

#include "engine/tween/tween_system.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"
#include "game/services/popup_text_manager.h"
#include "game/ui/menus/fade_text.h"
#include "game/ui/menus/fit_canvas.h"
#include "game/ui/menus/level_menu_controller.h"
#include "game/ui/menus/move_panel.h"
#include "tests/game/game_fixture.h"

namespace hs::game::test {
namespace {

// Drives menu widgets in a small game world by ticking simulated time and reading their public
// state between ticks. Most tests build an object, add its component, advance frames and compare
// what it shows with the time that has passed. Line supplies text queues that are not tied to the
// popup manager, while the popup tests set up their lines by hand, because the line's name must be
// set before the object becomes active. The menu tests share the world's time scale and the level
// state singleton, so the order of their calls matters.
class MenuTest : public GameTest {
  protected:
    FadeText& Line(const char* name) {
        GameObject& go = world->createObject(name);
        go.addComponent<Text>();
        return go.addComponent<FadeText>();
    }
    void Run(double seconds) {
        // The condition never holds, so the run ends only at its time limit and the whole span is
        // played.
        RunUntil([] { return false; }, seconds);
    }
};

TEST_F(MenuTest, DescribeTextsFollowOneAnotherWhileATitleRunsBesideThem) {
    FadeText& describe = Line("Describe");
    FadeText& title = Line("Title");
    world->frame(kFrame);
    // The durations add up to 2 s a text, so 1 s falls inside the first, 2.5 s inside the second,
    // and 5 s is past both.
    describe.AddFade("first", 0.5f, 1, 0.5f, 0);
    describe.AddFade("second", 0.5f, 1, 0.5f, 0);
    title.AddFade("title", 0.5f, 1, 0.5f, 0);
    Run(1);
    EXPECT_EQ(describe.Shown(), "first");
    EXPECT_EQ(title.Shown(), "title");
    EXPECT_GT(title.Alpha(), 0.9f);
    Run(1.5);
    EXPECT_EQ(describe.Shown(), "second");
    Run(2.5);
    EXPECT_FALSE(describe.IsFading());
    EXPECT_FLOAT_EQ(describe.Alpha(), 0);
}

TEST_F(MenuTest, APopupLineShowsTheTitlesQueuedOnTheFloatingTextManagerFromItsCreationOn) {
    auto* popups = PopupTextManager::Instance();
    ASSERT_NE(popups, nullptr);
    // Queued while no title line exists yet; it must be gone by the time one registers.
    popups->CreateTitleText("before the line", 0, 1, 0, 0);
    GameObject& go = world->createObject("TitleLine");
    // The object stays inactive until popupLine is set, so the line already knows its name when
    // activation registers it with the manager.
    go.setActive(false);
    go.addComponent<Text>();
    auto& line = go.addComponent<FadeText>();
    line.popupLine = "title";
    go.setActive(true);
    EXPECT_EQ(popups->titleFadeText, &line);
    popups->CreateTitleText("Last day", 0.5f, 1, 0.5f, 0);
    popups->CreateDescribeText("not this line", 0.5f, 1, 0.5f, 0);
    Run(1);
    EXPECT_EQ(line.Shown(), "Last day");
    EXPECT_GT(line.Alpha(), 0.9f);
    Run(1.5);
    // At 2.5 s the one 2 s text is over. A replay of the earlier text would have added its 1 s and
    // kept the line busy until 3 s.
    EXPECT_FALSE(line.IsFading()) << "the text before the line was not replayed";
}

// The manager hands its texts straight to its lines: a line switched off is switched on again, and a
// line under a hidden panel keeps the texts until the panel shows.
TEST_F(MenuTest, TheFloatingTextManagerWakesItsLinesAndAHiddenPanelKeepsTheirTexts) {
    auto* popups = PopupTextManager::Instance();
    ASSERT_NE(popups, nullptr);
    GameObject& panel = world->createObject("Lines");
    // Builds a line in the same order as above: inactive first, then parent, components and name,
    // and only then switched on. A null parent leaves it at the top level.
    auto popupLine = [&](const char* name, const char* line, Transform* parent) -> FadeText& {
        GameObject& go = world->createObject(name);
        go.setActive(false);
        go.transform().setParent(parent);
        go.addComponent<Text>();
        auto& text = go.addComponent<FadeText>();
        text.popupLine = line;
        go.setActive(true);
        return text;
    };
    FadeText& title = popupLine("TitleLine", "title", nullptr);
    FadeText& describe = popupLine("DescribeLine", "describe", &panel.transform());
    ASSERT_EQ(popups->titleFadeText, &title);
    ASSERT_EQ(popups->describeFadeText, &describe);

    title.gameObject().setActive(false);
    popups->CreateTitleText("Day 3", 0.5f, 1, 0.5f, 0);
    EXPECT_TRUE(title.gameObject().activeSelf());
    // Here the line's own switch stays on and only its parent is off, so waking the line cannot
    // make it visible.
    panel.setActive(false);
    popups->CreateDescribeText("Snow ahead", 0.5f, 1, 0.5f, 0);
    Run(1);
    EXPECT_EQ(title.Shown(), "Day 3");
    EXPECT_GT(title.Alpha(), 0.9f);
    // A full second has passed and the text is still waiting: time under a hidden panel does not
    // use it up.
    EXPECT_EQ(describe.Queued(), 1u);
    EXPECT_FLOAT_EQ(describe.Alpha(), 0);
    panel.setActive(true);
    Run(1);
    EXPECT_EQ(describe.Shown(), "Snow ahead");
    EXPECT_GT(describe.Alpha(), 0.9f);
}

TEST_F(MenuTest, FitCanvasMatchesHeightOnWideScreensWidthOnNarrowOnesAndFollowsAResize) {
    auto& events = world->system<EventSystem>();
    events.setScreenSize({1920, 1080});
    GameObject& go = world->createObject("Canvas");
    auto& scaler = go.addComponent<CanvasScaler>();
    go.addComponent<FitCanvas>();
    world->frame(kFrame);
    // Exactly 16:9 (1920 / 1080 = 1.78) already counts as wide. The match is either 0 or 1 with no
    // blend between, hence the exact comparison.
    EXPECT_EQ(scaler.matchWidthOrHeight, 1.0f);
    events.setScreenSize({1024, 768});
    world->frame(kFrame);
    EXPECT_EQ(scaler.matchWidthOrHeight, 0.0f) << "a 4:3 window keeps the fit it had at 16:9";
    events.setScreenSize({2560, 1080});
    world->frame(kFrame);
    EXPECT_EQ(scaler.matchWidthOrHeight, 1.0f);
}

TEST_F(MenuTest, MovePanelSlidesBackWithoutReportingAFadeWhenItDoesNotFade) {
    GameObject& go = world->createObject("Weather");
    go.transform().setLocalPosition({100, 50, 0});
    auto& panel = go.addComponent<MovePanel>();
    panel.deltaX = 400;
    world->frame(kFrame);
    int done = 0;
    panel.MoveIn(1, 1, [&] { ++done; });
    // The move starts by jumping to the offset place, 100 + 400 = 500, before any frame runs, and
    // then slides home to 100.
    EXPECT_FLOAT_EQ(go.transform().localPosition().x, 500);
    Run(1.2);
    EXPECT_NEAR(go.transform().localPosition().x, 100, 0.01);
    panel.useFade = true;
    panel.MoveOut(1, 1, [&] { ++done; });
    Run(1.2);
    EXPECT_NEAR(go.transform().localPosition().x, 500, 0.01);
    // Both moves share this counter, so 1 also shows that the faded move reported once and not
    // twice.
    EXPECT_EQ(done, 1); // only the faded move reports
}

TEST_F(MenuTest, LevelMenuPausesAFightAndRestoresNormalSpeedUnlessAutoPauseIsOff) {
    auto& menu = world->createObject("LevelMenu").addComponent<LevelMenuController>();
    world->frame(kFrame);
    auto* state = LevelStateManager::Instance();
    state->CurrentLevelState(LevelState::Fight);
    state->SetTimeScale(2);
    menu.OpenPanel();
    EXPECT_FLOAT_EQ(world->time().timeScale(), 0);
    menu.ClosePanel();
    // Closing goes back to 1, not to the 2 that was set before the menu opened.
    EXPECT_FLOAT_EQ(world->time().timeScale(), 1);

    state->SetTimeScale(2);
    state->CurrentLevelState(LevelState::Preparation); // preparing: the speed is left alone
    menu.OpenPanel();
    EXPECT_FLOAT_EQ(world->time().timeScale(), 2);
    menu.ClosePanel();

    state->CurrentLevelState(LevelState::Fight);
    menu.DisableAutoPause();
    menu.OpenPanel();
    // Nothing sets the speed again after the Preparation part, so this 2 also shows that closing
    // the menu there left it alone.
    EXPECT_FLOAT_EQ(world->time().timeScale(), 2);
}

TEST_F(MenuTest, RestartFromTheMenuAsksFirstThenLeavesAsADefeatAndLoadsAgain) {
    auto& menu = world->createObject("LevelMenu").addComponent<LevelMenuController>();
    std::function<void()> yes;
    std::string asked;
    // Stands in for the confirm dialog: it keeps the question and the action, so the test can look
    // at the state between the click and the answer.
    menu.askConfirm = [&](const std::string& q, std::function<void()> y) {
        asked = q;
        yes = std::move(y);
    };
    world->frame(kFrame);
    std::vector<std::pair<bool, bool>> over;
    LevelEventHander::LevelOverEventList().Subscribe(this, this, [&](bool victory, bool selfKill) {
        over.push_back({victory, selfKill});
    });
    menu.ClickRestartButton();
    EXPECT_EQ(asked, menu.restartDescribeKey);
    // The click alone must not end the level; only the stored answer may.
    EXPECT_TRUE(over.empty());
    ASSERT_TRUE(yes);
    yes();
    // A single entry, no victory and selfKill set: the event is raised exactly once.
    EXPECT_EQ(over, (std::vector<std::pair<bool, bool>>{{false, true}}));
}

} // namespace
} // namespace hs::game::test
