// Pointer events from injected touches: hit order, touches passing through, enter/exit, drags and the
// element list under a point.
#include <functional>

#include "engine/ui/canvas_group.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace hs::test {
namespace {

using EventsTest = UiFixture;

TEST_F(EventsTest, ClickReachesTheTopmostButtonThroughOverlappingPanels) {
    RectTransform& back = panel(root(), "Back", {0, 0}, {800, 600});
    button(back, "Lower", {0, 0}, {300, 100});
    RectTransform& front = panel(root(), "Front", {200, 0}, {600, 400}); // x -100..500, drawn later
    button(front, "Upper", {-100, 0}, {200, 100});                       // x 0..200

    tap(screen({50, 0}));   // both buttons are here: the later one is on top
    tap(screen({-130, 0})); // only the lower button
    tap(screen({-50, 0}));  // the front panel covers the lower button here and takes the touch
    front.setAsFirstSibling();
    tap(screen({50, 0})); // now the back panel is drawn over the front one
    EXPECT_EQ(clicks, (std::vector<std::string>{"Upper", "Lower", "Lower"}));
}

TEST_F(EventsTest, CanvasesStackBySortingOrderNotCreationOrder) {
    button(root(), "Main", {0, 0});
    GameObject& overlay = world.createObject("Overlay");
    auto& second = overlay.addComponent<Canvas>();
    overlay.addComponent<CanvasScaler>();
    button(second.rectTransform(), "Overlay", {0, 0});
    second.setSortingOrder(-1); // made later but sorted below
    tap(screen({0, 0}));
    second.setSortingOrder(1);
    tap(screen({0, 0}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Main", "Overlay"}));
}

TEST_F(EventsTest, DisabledButtonsAndNonBlockingGroupsLetTheTouchThrough) {
    struct Case {
        const char* name;
        std::function<void(GameObject& group, Button& upper)> setup;
        const char* expected; // button clicked, or "" for none
    };
    const Case cases[] = {
        {"both usable", [](GameObject&, Button&) {}, "Upper"},
        {"not clickable", [](GameObject&, Button& b) { b.setInteractable(false); }, "Lower"},
        {"zero alpha, not blocking",
         [](GameObject& g, Button&) {
             auto& cg = g.addComponent<CanvasGroup>();
             cg.alpha = 0;
             cg.blocksRaycasts = false;
         },
         "Lower"},
        {"zero alpha but blocking", [](GameObject& g, Button&) { g.addComponent<CanvasGroup>().alpha = 0; },
         "Upper"},
        {"group not interactable",
         [](GameObject& g, Button&) { g.addComponent<CanvasGroup>().interactable = false; }, "Lower"},
        {"no raycast target", [](GameObject&, Button& b) { b.targetGraphic()->setRaycastTarget(false); },
         "Lower"},
        {"inactive", [](GameObject& g, Button&) { g.setActive(false); }, "Lower"},
    };
    for (const Case& c : cases) {
        clicks.clear();
        button(root(), "Lower", {0, 0});
        RectTransform& group = rect(root(), "Group", {0, 0}, {400, 200}); // no image of its own
        Button& upper = button(group, "Upper", {0, 0});
        c.setup(group.gameObject(), upper);
        tap(screen({0, 0}));
        EXPECT_EQ(clicks, c.expected[0] ? std::vector<std::string>{c.expected} : std::vector<std::string>{})
            << c.name;
        for (auto* t : std::vector<Transform*>(root().children()))
            world.destroy(t->gameObject());
        frame();
    }
}

TEST_F(EventsTest, EnterAndExitPairUpWhileAFingerSlidesAcross) {
    std::vector<std::string> log;
    auto watch = [&](RectTransform& rt) {
        auto& pe = rt.gameObject().addComponent<PointerEvents>();
        std::string name = rt.gameObject().name();
        pe.onEnter.add([&log, name](const PointerEvent&) { log.push_back("+" + name); });
        pe.onExit.add([&log, name](const PointerEvent&) { log.push_back("-" + name); });
    };
    RectTransform& a = panel(root(), "A", {-300, 0}, {250, 100});
    RectTransform& b = panel(root(), "B", {0, 0}, {250, 100});
    RectTransform& icon = panel(b, "Icon", {0, 0}, {60, 60});
    RectTransform& c = panel(root(), "C", {300, 0}, {250, 100});
    for (RectTransform* rt : {&a, &b, &icon, &c})
        watch(*rt);

    slide(screen({-300, 0}), screen({300, 0}), 24);
    // Moving onto B's child keeps B entered; lifting the finger leaves C.
    EXPECT_EQ(log, (std::vector<std::string>{"+A", "-A", "+B", "+Icon", "-Icon", "-B", "+C", "-C"}));
}

class ScrollTest : public UiFixture {
  protected:
    void SetUp() override {
        RectTransform& view = panel(root(), "View", {0, 0}, {400, 300});
        scroll = &view.gameObject().addComponent<ScrollRect>();
        scroll->content.setPath("Content");
        content = &rect(view, "Content", {0, 0}, {400, 10}, {0, 1}, {1, 1});
        content->setPivot({0.5f, 1});
        content->setSizeDelta({0, 10});
        content->setAnchoredPosition({0, 0});
        auto& column = content->gameObject().addComponent<VerticalLayoutGroup>();
        column.controlChildWidth = true;
        column.fitContent = true;
        for (int i = 0; i < 10; ++i)
            button(*content, "Item " + std::to_string(i), {}, {10, 80});
        frame();
    }
    // Window point at the middle of item i while the content has not moved.
    Vec2 itemPoint(int i) { return screen({0, 150 - 40 - 80.0f * static_cast<float>(i)}); }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollTest, ADragScrollsAndDoesNotClickButAStillTapDoes) {
    Button* pressed = content->find("Item 1")->gameObject().getComponent<Button>();
    touch(TouchPhase::Began, itemPoint(1));
    EXPECT_TRUE(pressed->isPointerDown());
    for (int i = 1; i <= 6; ++i)
        touch(TouchPhase::Moved, itemPoint(1) - Vec2{0, 20 * kScale * static_cast<float>(i)});
    EXPECT_FALSE(pressed->isPointerDown()); // the scroll area took the drag from the button
    // The content follows the finger from where the drag began (the first step, past the threshold).
    EXPECT_NEAR(content->anchoredPosition().y, 100, 0.01f);
    touch(TouchPhase::Ended, itemPoint(1) - Vec2{0, 120 * kScale});
    EXPECT_TRUE(clicks.empty());

    scroll->stopMovement();
    Vec2 at = screen({0, 150 - 40 - 80.0f * 4 + content->anchoredPosition().y}); // item 4, wherever it glided
    touch(TouchPhase::Began, at);
    touch(TouchPhase::Moved, at + Vec2{3, 3}); // a finger's wobble, under the threshold
    touch(TouchPhase::Ended, at + Vec2{3, 3});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Item 4"}));
}

TEST_F(ScrollTest, AFlingGlidesThenSettlesInsideTheView) {
    // A fast flick towards the end of the list.
    touch(TouchPhase::Began, itemPoint(2));
    for (int i = 1; i <= 4; ++i)
        touch(TouchPhase::Moved, itemPoint(2) - Vec2{0, 60 * kScale * static_cast<float>(i)});
    touch(TouchPhase::Ended, itemPoint(2) - Vec2{0, 240 * kScale});
    float released = content->anchoredPosition().y;
    EXPECT_GT(scroll->velocity().y, 1000);
    frame(5);
    EXPECT_GT(content->anchoredPosition().y, released); // it glides on
    frame(240);
    // 800 of content in a 300 view: the scroll ends with the last item at the bottom edge.
    EXPECT_NEAR(content->anchoredPosition().y, 500, 0.5f);
    EXPECT_EQ(scroll->velocity().y, 0);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0, 1e-3f);
}

TEST_F(EventsTest, ElementListUnderAPointIsTopmostFirst) {
    RectTransform& back = panel(root(), "Back", {0, 0}, {800, 600});
    RectTransform& front = panel(back, "Front", {0, 0}, {400, 300});
    RectTransform& label = rect(front, "Label", {0, 0}, {200, 50});
    label.gameObject().addComponent<Text>().setRaycastTarget(true);
    rect(front, "Quiet", {0, 0}, {200, 50})
        .gameObject()
        .addComponent<Text>(); // labels take no touches by default
    panel(front, "Hidden", {0, 0}, {200, 50}).gameObject().setActive(false);
    // A mask cuts off the part of its content that pokes out.
    RectTransform& window = panel(root(), "Window", {0, -250}, {200, 40});
    window.gameObject().addComponent<RectMask>();
    panel(window, "Overflow", {0, 0}, {600, 40});

    auto names = [&](Vec2 p) {
        std::vector<std::string> out;
        for (auto& r : events.raycastAll(p))
            out.push_back(r.gameObject->name());
        return out;
    };
    EXPECT_EQ(names(screen({0, 0})), (std::vector<std::string>{"Label", "Front", "Back"}));
    EXPECT_EQ(names(screen({0, -250})), (std::vector<std::string>{"Overflow", "Window", "Back"}));
    EXPECT_EQ(names(screen({250, -250})), (std::vector<std::string>{"Back"})); // overflow outside the mask
    EXPECT_TRUE(names(screen({700, 0})).empty());
    EXPECT_TRUE(events.isOver(screen({0, 0}), front.gameObject()));
    EXPECT_FALSE(events.isOver(screen({300, 0}), front.gameObject()));
}

TEST_F(EventsTest, SmallButtonsGetAFortyEightPixelTarget) {
    button(root(), "Tiny", {0, 0}, {20, 20});
    button(root(), "Wide", {0, -200}, {160, 20});
    tap(screen({22, 0}));    // inside the grown 48 x 48 square
    tap(screen({26, 0}));    // outside it
    tap(screen({70, -200})); // wide enough already: its own width counts
    tap(screen({0, -222}));  // its height grows to 48
    tap(screen({90, -200})); // beyond its width
    EXPECT_EQ(clicks, (std::vector<std::string>{"Tiny", "Wide", "Wide"}));
}

} // namespace
} // namespace hs::test
