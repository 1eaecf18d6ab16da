// Key presses reach the keyboard hub in key-list order, filtered while a full-screen panel is open.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "game/core/key_board_event_hander.h"
#include "game/services/key_board_manager.h"
#include "tests/game/game_fixture.h"

namespace hs::game {
namespace {

using test::GameTest;
using Keys = std::vector<std::string>;

class KeyboardTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        keyboard = &world->findObjectOfType<GameManager>()->gameObject().addComponent<KeyBoardManager>();
        KeyBoardEventHander::KeyPressedEventList().Subscribe(
            this, &heard, [this](const std::string& k) { heard.push_back(k); });
    }
    // Presses the keys together in one frame and returns what the hub heard.
    Keys Press(const Keys& keys) {
        heard.clear();
        for (auto& k : keys)
            world->system<Input>().injectKey(k);
        world->frame(kFrame);
        Keys out = heard;
        world->frame(kFrame); // the keys come up again
        return out;
    }
    KeyBoardManager* keyboard = nullptr;
    Keys heard;
};

TEST_F(KeyboardTest, KeysOfOneFrameArriveInKeyListOrderAndFilterWhileIgnoring) {
    // SDL's key list puts letters before Escape and Escape before the function keys.
    const Keys pressed{"F2", "escape", "R", "Tab"};
    const Keys all{"R", "Escape", "Tab", "F2"};
    struct Case {
        bool ignoreInput, ignoreESC;
        Keys expected;
    } cases[] = {{false, false, all}, {false, true, all}, {true, false, {"Escape"}}, {true, true, {}}};
    for (const Case& c : cases) {
        keyboard->IgnoreInput(c.ignoreInput);
        keyboard->IgnoreESC(c.ignoreESC);
        EXPECT_EQ(Press(pressed), c.expected) << c.ignoreInput << c.ignoreESC;
    }
    keyboard->IgnoreInput(false);
    keyboard->IgnoreESC(false);
    EXPECT_EQ(Press({}), Keys{});
    // A held key is reported once, on the frame it went down.
    world->system<Input>().injectKeyDown("Space");
    world->frame(kFrame);
    world->frame(kFrame);
    EXPECT_EQ(heard, Keys{"Space"});
}

} // namespace
} // namespace hs::game
