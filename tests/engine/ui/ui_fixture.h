// A world with input, an event system and a 1920x1080 reference canvas on a 1280x720 screen, plus small
// builders for interface elements. Positions given to builders are anchored positions from the canvas
// centre in reference pixels (y up); screen() turns them into window pixels for touches.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

namespace hs::test {

class UiFixture : public ::testing::Test {
  protected:
    static constexpr float kScale = 1280.0f / 1920.0f;

    World world;
    Input& input = world.system<Input>();
    EventSystem& events = world.system<EventSystem>();
    GameObject& canvasObject = world.createObject("Canvas");
    Canvas& canvas = canvasObject.addComponent<Canvas>();
    CanvasScaler& scaler = canvasObject.addComponent<CanvasScaler>();

    RectTransform& root() { return canvas.rectTransform(); }

    // An element with its anchors at the parent's centre (unless given).
    RectTransform& rect(Transform& parent, const std::string& name, Vec2 pos, Vec2 size,
                        Vec2 anchorMin = {0.5f, 0.5f}, Vec2 anchorMax = {0.5f, 0.5f}) {
        GameObject& go = world.createObject(name, &parent);
        auto& rt = go.replaceTransform<RectTransform>();
        rt.setAnchors(anchorMin, anchorMax);
        rt.setSizeDelta(size);
        rt.setAnchoredPosition(pos);
        return rt;
    }
    // A panel: an element with an image that takes touches.
    RectTransform& panel(Transform& parent, const std::string& name, Vec2 pos, Vec2 size) {
        RectTransform& rt = rect(parent, name, pos, size);
        rt.gameObject().addComponent<UiImage>();
        return rt;
    }
    // A button whose clicks are counted in clicks[name].
    Button& button(Transform& parent, const std::string& name, Vec2 pos, Vec2 size = {200, 80}) {
        RectTransform& rt = panel(parent, name, pos, size);
        auto& b = rt.gameObject().addComponent<Button>();
        b.onClick.add([this, name] { clicks.push_back(name); });
        return b;
    }

    // Window pixels of a point given like the builders' positions.
    static Vec2 screen(Vec2 anchored) { return {(960 + anchored.x) * kScale, (540 - anchored.y) * kScale}; }

    void frame(int count = 1) {
        for (int i = 0; i < count; ++i)
            world.frame(1.0f / 60.0f);
    }
    void touch(TouchPhase phase, Vec2 window, int64_t id = 0) {
        input.injectTouch(id, phase, window);
        frame();
    }
    // Down and up at one place, a frame each.
    void tap(Vec2 window) {
        touch(TouchPhase::Began, window);
        touch(TouchPhase::Ended, window);
    }
    // Down at from, moves in steps to `to`, up there.
    void slide(Vec2 from, Vec2 to, int steps = 8) {
        touch(TouchPhase::Began, from);
        for (int i = 1; i <= steps; ++i)
            touch(TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / steps));
        touch(TouchPhase::Ended, to);
    }

    std::vector<std::string> clicks;
};

} // namespace hs::test
