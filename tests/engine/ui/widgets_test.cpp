// Widget behaviour under injected touches: button transitions, toggles in groups, sliders, drop-down
// lists, and labels bound to localization terms.
#include "engine/i18n/localization.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_tree.h"
#include "tests/engine/ui/ui_fixture.h"

namespace hs::test {
namespace {

using WidgetsTest = UiFixture;

TEST_F(WidgetsTest, ButtonsBrightenWhilePressedAndGreyOutWhenDisabled) {
    Button& b = button(root(), "B", {0, 0});
    Graphic& g = *b.targetGraphic();
    frame();
    EXPECT_EQ(b.state(), Selectable::State::Normal);
    touch(TouchPhase::Began, screen({0, 0}));
    frame(20);
    EXPECT_EQ(b.state(), Selectable::State::Pressed);
    EXPECT_NEAR(g.brighten(), b.pressedBrighten, 1e-3f);
    touch(TouchPhase::Ended, screen({0, 0}));
    frame(20);
    EXPECT_NEAR(g.brighten(), 0, 1e-3f);

    // Greyed by its own flag or by an alpha group above it; the grey covers its children too.
    RectTransform& label = rect(b.transform(), "Label", {}, {100, 30});
    label.gameObject().addComponent<Text>();
    b.setInteractable(false);
    frame(20);
    EXPECT_EQ(b.state(), Selectable::State::Disabled);
    EXPECT_NEAR(UiTree::stateOf(label, events.registry()).grey, b.disabledGrey, 1e-3f);
    b.setInteractable(true);
    canvasObject.addComponent<CanvasGroup>().interactable = false;
    frame(20);
    EXPECT_EQ(b.state(), Selectable::State::Disabled);
    clicks.clear();
    tap(screen({0, 0}));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(WidgetsTest, TogglesInAGroupKeepOneOn) {
    GameObject& tabs = rect(root(), "Tabs", {0, 0}, {900, 100}).gameObject();
    auto& group = tabs.addComponent<ToggleGroup>();
    std::vector<std::string> changes;
    Toggle* t[3];
    for (int i = 0; i < 3; ++i) {
        RectTransform& rt =
            panel(tabs.transform(), "Tab" + std::to_string(i), {-300.0f + 300 * i, 0}, {200, 80});
        RectTransform& check = panel(rt, "Check", {}, {40, 40});
        check.gameObject().getComponent<UiImage>()->setRaycastTarget(false);
        t[i] = &rt.gameObject().addComponent<Toggle>();
        t[i]->setGraphic(check.gameObject().getComponent<UiImage>());
        t[i]->setGroup(&group);
        t[i]->onValueChanged.add(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
    }
    t[0]->setIsOnWithoutNotify(true);

    tap(screen({0, 0}));   // second tab
    tap(screen({0, 0}));   // again: the only one on stays on
    tap(screen({300, 0})); // third tab
    // The one going off is told first.
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "1+", "1-", "2+"}));
    EXPECT_EQ(group.activeToggle(), t[2]);
    EXPECT_TRUE(t[2]->graphic()->enabled());
    EXPECT_FALSE(t[0]->graphic()->enabled());

    group.allowSwitchOff = true;
    tap(screen({300, 0}));
    EXPECT_FALSE(group.anyTogglesOn());
}

TEST_F(WidgetsTest, SliderFollowsTheFingerInWholeSteps) {
    RectTransform& track = panel(root(), "Slider", {0, 0}, {600, 40});
    RectTransform& fill = panel(track, "Fill", {}, {});
    RectTransform& handle = panel(track, "Handle", {}, {40, 20});
    auto& slider = track.gameObject().addComponent<Slider>();
    slider.fillRect.setPath("Fill");
    slider.handleRect.setPath("Handle");
    slider.setRange(-7, 0);
    slider.setWholeNumbers(true);
    std::vector<float> values;
    slider.onValueChanged.add([&](float v) { values.push_back(v); });

    touch(TouchPhase::Began, screen({-300 + 600 * 0.3f, 0})); // 30% along: -4.9 rounds to -5
    EXPECT_EQ(slider.value(), -5);
    touch(TouchPhase::Moved, screen({-300 + 600 * 0.31f, 0})); // still -5: no change reported
    touch(TouchPhase::Moved, screen({500, 0}));                // past the end
    touch(TouchPhase::Ended, screen({500, 0}));
    EXPECT_EQ(values, (std::vector<float>{-5, 0}));

    slider.setValue(-7);
    frame();
    EXPECT_NEAR(fill.screenRect().w, 0, 1e-3f);
    EXPECT_NEAR(handle.screenRect().center().x, screen({-300, 0}).x, 1e-3f);
    slider.setValueWithoutNotify(-3.4f);
    EXPECT_EQ(slider.value(), -3);
    EXPECT_EQ(values.size(), 3u); // -7 was reported, the silent set was not
}

TEST_F(WidgetsTest, DropdownOpensOverEverythingAndReportsTheChoice) {
    RectTransform& box = panel(root(), "Language", {0, 200}, {400, 70});
    RectTransform& caption = rect(box, "Caption", {}, {380, 60});
    caption.gameObject().addComponent<Text>();
    auto& dd = box.gameObject().addComponent<Dropdown>();
    dd.captionText.setPath("Caption");
    dd.setOptions({{"English", ""}, {"中文", ""}, {"Deutsch", ""}});
    std::vector<int> chosen;
    dd.onValueChanged.add([&](int v) { chosen.push_back(v); });
    // A panel made later, so normally on top, right where the list opens.
    button(root(), "Under", {0, 0}, {600, 300});
    frame();
    EXPECT_EQ(caption.gameObject().getComponent<Text>()->text(), "English");

    tap(screen({0, 200}));
    ASSERT_TRUE(dd.isExpanded());
    // The list opens below the control; item 1 is its second row.
    Rect item1 = dd.list()
                     ->transform()
                     .find("Item 1")
                     ->gameObject()
                     .getComponent<UiImage>()
                     ->rectTransform()
                     .screenRect();
    GameObject* top = events.raycastTop(item1.center());
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->name(), "Item 1");
    tap(item1.center());
    frame();
    EXPECT_FALSE(dd.isExpanded());
    EXPECT_EQ(chosen, (std::vector<int>{1}));
    EXPECT_EQ(caption.gameObject().getComponent<Text>()->text(), "中文");
    EXPECT_TRUE(clicks.empty()); // the panel under the list heard nothing

    // A tap beside the open list closes it without a choice and without reaching what is there.
    tap(screen({0, 200}));
    ASSERT_TRUE(dd.isExpanded());
    tap(screen({-800, -400}));
    frame();
    EXPECT_FALSE(dd.isExpanded());
    EXPECT_EQ(chosen.size(), 1u);
}

TEST_F(WidgetsTest, LabelsBoundToTermsFollowTheLanguage) {
    auto& loc = world.system<Localization>();
    loc.loadText("term,en,zh-CN\nUI_Start,Start,开始\nUI_Day,Day {n},第{n}天\n", "terms.csv");
    auto& title = rect(root(), "Title", {}, {300, 60}).gameObject().addComponent<Text>();
    auto& day = rect(root(), "Day", {}, {300, 60}).gameObject().addComponent<Text>();
    title.setTerm("UI_Start");
    day.setTerm("UI_Day", {{"n", "3"}});
    EXPECT_EQ(title.text(), "Start");
    loc.setLanguage("zh-CN");
    EXPECT_EQ(title.text(), "开始");
    EXPECT_EQ(day.text(), "第3天");

    // Plain text drops the binding; a label enabled again catches up with a switch it missed.
    day.setText("--");
    day.gameObject().setActive(false);
    title.gameObject().setActive(false);
    loc.setLanguage("en");
    title.gameObject().setActive(true);
    day.gameObject().setActive(true);
    EXPECT_EQ(title.text(), "Start");
    EXPECT_EQ(day.text(), "--");
}

} // namespace
} // namespace hs::test
