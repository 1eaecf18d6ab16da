// Input: touch phases from injected and SDL finger events, key names and order, modifiers, wheel, quit.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace hs {
namespace {

// SDL gives finger positions as fractions of the window from 0 to 1, so x and y here are not
// pixels.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The repeat flag marks the key-down events that the system sends while a key stays pressed.
SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

TEST(InputTest, InjectedTouchGoesThroughEveryPhase) {
    Input in;
    in.injectTouch(7, TouchPhase::Began, {10, 10});
    // Injected events wait until earlyUpdate, and each call to it stands for one frame. The checks
    // after it see that frame's state.
    in.earlyUpdate();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.touch(0).id, 7);
    in.earlyUpdate();
    // A touch without an event in the frame stays in the list and turns Stationary.
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);
    in.injectTouch(7, TouchPhase::Moved, {13, 10});
    in.injectTouch(7, TouchPhase::Moved, {15, 14}); // two moves in one frame add up
    in.earlyUpdate();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
    // From (10, 10) the moves go to (13, 10) and then (15, 14), so the steps (3, 0) and (2, 4) sum
    // to (5, 4).
    EXPECT_EQ(in.touch(0).delta, Vec2(5, 4));
    in.injectTouch(7, TouchPhase::Ended, {15, 14});
    in.earlyUpdate();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in.touch(0).delta, Vec2(0, 0));
    EXPECT_EQ(in.touch(0).startPosition, Vec2(10, 10));
    EXPECT_EQ(in.touch(0).position, Vec2(15, 14));
    // An ended touch can be read for one frame and is gone in the next.
    in.earlyUpdate();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputTest, TapWithinOneFrameIsSeenToBeginThenToEnd) {
    Input in;
    in.injectTouch(0, TouchPhase::Began, {5, 5});
    // Began and Ended arrive before the same frame. The end is held back one frame, otherwise a
    // reader that polls once per frame would miss the start of a quick tap.
    in.injectTouch(0, TouchPhase::Ended, {5, 5});
    in.injectTouch(1, TouchPhase::Began, {50, 5});
    in.earlyUpdate();
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
    in.injectTouch(1, TouchPhase::Canceled, {50, 5});
    in.earlyUpdate();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in.touch(1).phase, TouchPhase::Canceled);
    in.earlyUpdate();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputTest, SdlFingerEventsBecomePixelTouchesWithSmallReusedIds) {
    Input in;
    in.setScreenSize(800, 600);
    in.handleEvent(finger(SDL_FINGERDOWN, 1001, 0.5f, 0.25f));
    in.handleEvent(finger(SDL_FINGERDOWN, 1002, 0.1f, 0.1f));
    in.handleEvent(finger(SDL_FINGERMOTION, 4242, 0.9f, 0.9f)); // a finger we never saw go down
    in.earlyUpdate();
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.touch(0).id, 0);
    // Fractions are multiplied by the screen size set above: 0.5 of 800 is 400 and 0.25 of 600 is
    // 150.
    EXPECT_EQ(in.touch(0).position, Vec2(400, 150));
    EXPECT_EQ(in.touch(1).id, 1);

    in.handleEvent(finger(SDL_FINGERMOTION, 1001, 0.5f, 0.5f));
    in.handleEvent(finger(SDL_FINGERUP, 1001, 0.5f, 0.5f));
    in.handleEvent(finger(SDL_FINGERDOWN, 1003, 0.2f, 0.2f)); // id 0 is still on screen this frame
    in.earlyUpdate();
    ASSERT_EQ(in.touchCount(), 3);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in.touch(0).position, Vec2(400, 300));
    // The motion and the lift fall into one frame, so the ended touch still carries the movement
    // from y 150 to y 300.
    EXPECT_EQ(in.touch(0).delta, Vec2(0, 150));
    EXPECT_EQ(in.touch(1).phase, TouchPhase::Stationary);
    EXPECT_EQ(in.touch(2).id, 2);
    EXPECT_EQ(in.touch(2).phase, TouchPhase::Began);

    in.handleEvent(finger(SDL_FINGERDOWN, 1004, 0.3f, 0.3f));
    in.earlyUpdate();
    // The first finger has left the list by now, which frees id 0. The list keeps the order of
    // arrival, not of ids, so the newest touch is last although its id is the lowest.
    ASSERT_EQ(in.touchCount(), 3);
    EXPECT_EQ(in.touch(2).id, 0); // the lowest free number again
}

TEST(InputTest, KeysByNameInKeyListOrderForOneFrame) {
    Input in;
    in.injectKey("Tab");
    in.injectKey("r");
    in.injectKey("escape");
    in.injectKey("F2");
    in.earlyUpdate();
    // The keys come back in the fixed order of the key list, not in the order they were injected,
    // and "r" and "escape" are reported under their listed spelling.
    EXPECT_EQ(in.keysDown(), (std::vector<std::string>{"R", "Escape", "Tab", "F2"}));
    EXPECT_TRUE(in.keyDown("Escape"));
    EXPECT_TRUE(in.keyDown("ESCAPE"));
    EXPECT_TRUE(in.keyHeld("R"));
    // injectKey lasts one frame: the key is down and held in the first, up in the second, and has
    // no state left in the third.
    in.earlyUpdate();
    EXPECT_FALSE(in.anyKeyDown());
    EXPECT_FALSE(in.keyHeld("R"));
    EXPECT_TRUE(in.keyUp("R"));
    in.earlyUpdate();
    EXPECT_FALSE(in.keyUp("R"));
}

TEST(InputTest, SdlKeysHoldUntilReleasedAndRepeatsAreNotPresses) {
    Input in;
    in.handleEvent(key(SDL_KEYDOWN, SDLK_LSHIFT));
    in.handleEvent(key(SDL_KEYDOWN, SDLK_k));
    in.earlyUpdate();
    EXPECT_TRUE(in.keyDown("K"));
    EXPECT_TRUE(in.keyDown("Left Shift"));
    EXPECT_TRUE(in.shift());
    EXPECT_FALSE(in.ctrl());
    // A repeat leaves K held but must not count as a new press, or holding a key would trigger its
    // action again and again.
    in.handleEvent(key(SDL_KEYDOWN, SDLK_k, true));
    in.handleEvent(key(SDL_KEYUP, SDLK_LSHIFT));
    in.earlyUpdate();
    EXPECT_FALSE(in.keyDown("K"));
    EXPECT_TRUE(in.keyHeld("K"));
    EXPECT_FALSE(in.shift());
    in.handleEvent(key(SDL_KEYDOWN, SDLK_SPACE));
    in.handleEvent(key(SDL_KEYUP, SDLK_SPACE)); // down and up between two frames still counts
    in.earlyUpdate();
    // K is still held here but missing from the list, because keysDown covers presses that began
    // in this frame.
    EXPECT_EQ(in.keysDown(), (std::vector<std::string>{"Space"}));
    // Unlike a key from injectKey, one released by SDL before the frame starts counts as pressed
    // but not as held.
    EXPECT_FALSE(in.keyHeld("Space"));
}

TEST(InputTest, WheelQuitAndLostFocus) {
    Input in;
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    wheel.wheel.preciseY = 2;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    in.handleEvent(wheel);
    in.injectWheel(0.5f);
    in.earlyUpdate();
    // The flipped direction turns the 2 into -2, and the injected 0.5 is added to it, giving -1.5.
    // The sum starts again from zero each frame.
    EXPECT_EQ(in.wheelDelta(), Vec2(0, -1.5f));
    in.earlyUpdate();
    EXPECT_EQ(in.wheelDelta(), Vec2(0, 0));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    in.handleEvent(quit);
    // The quit request is visible at once, without waiting for earlyUpdate.
    EXPECT_TRUE(in.quitRequested());

    in.injectTouch(0, TouchPhase::Began, {1, 1});
    in.injectKeyDown("Left Ctrl");
    in.earlyUpdate();
    SDL_Event focus{};
    // Once focus is lost, the release of a key or finger may never reach this window. Touches are
    // therefore canceled and held keys let go, so nothing stays stuck.
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    in.handleEvent(focus);
    in.earlyUpdate();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Canceled);
    EXPECT_FALSE(in.ctrl());
    // No size was set in this test, so this is the default.
    EXPECT_EQ(in.screenSizeText(), "1280x720");
}

// Whatever reads the frame's input runs on real time, once per frame, so no touch falls between ticks.
struct TouchReader : Component {
    // Must be set before the first frame, because update reads through it without a check.
    Input* input = nullptr;
    std::vector<TouchPhase> seen;
    bool updatesOnRealTime() const override { return true; }
    void update() override {
        // Frames without a touch record nothing, so the length of the list shows how many frames
        // had one.
        if (input->touchCount() > 0) seen.push_back(input->touch(0).phase);
    }
};

// The world has to update Input before its components, so that a touch injected ahead of a frame
// is read within that same frame. The third frame proves that the ended touch is not seen twice.
TEST(InputTest, ComponentsSeeTheFrameInputInTheirUpdate) {
    World world;
    Input& in = world.system<Input>();
    TouchReader& reader = world.createObject("reader").addComponent<TouchReader>();
    reader.input = &in;
    in.injectTouch(0, TouchPhase::Began, {1, 1});
    world.frame(1 / 60.0f);
    in.injectTouch(0, TouchPhase::Ended, {1, 1});
    world.frame(1 / 60.0f);
    world.frame(1 / 60.0f);
    EXPECT_EQ(reader.seen, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
}

} // namespace
} // namespace hs
