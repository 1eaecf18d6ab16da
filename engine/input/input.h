// Touches, keys, the wheel and the quit request, read from SDL events or injected by tests and the
// headless tool through the same queue.
//
// The window loop feeds every SDL event to handleEvent (or turns on setPollSdl) and calls setScreenSize on
// start and on every resize; mouse clicks arrive as the first touch because the window sets
// SDL_HINT_MOUSE_TOUCH_EVENTS=1 and SDL_HINT_TOUCH_MOUSE_EVENTS=0. Queued events take effect in the next
// earlyUpdate, so a whole frame sees one consistent state. A touch that begins and ends between two frames
// is seen as Began in one frame and Ended in the next, never lost.
#pragma once

#include <SDL2/SDL_events.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/system.h"

namespace hs {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int64_t id = 0;     // small numbers, the lowest free one first; reused after the touch ends
    Vec2 position;      // window pixels, origin top left, y down
    Vec2 delta;         // moved since the previous frame
    Vec2 startPosition; // where it began
    TouchPhase phase = TouchPhase::Began;
};

class Input final : public System {
  public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    // First of the early systems: everything after it sees this frame's input.
    int order() const override { return -100; }
    // Ended and cancelled touches of the last frame go, the rest become Stationary, per-frame keys and wheel
    // clear; then the queued events apply.
    void earlyUpdate() override;

    // --- feeding ---
    void handleEvent(const SDL_Event& event);
    // Window size in pixels, for turning SDL's 0..1 finger coordinates into pixels.
    void setScreenSize(int width, int height);
    // earlyUpdate drains SDL's event queue itself (only when SDL's event subsystem is running).
    void setPollSdl(bool on) { pollSdl_ = on; }
    // Same rules as SDL fingers; the id is used as given.
    void injectTouch(int64_t id, TouchPhase phase, Vec2 position);
    // A press: down (and held) in the next frame, released in the one after.
    void injectKey(std::string_view name);
    void injectKeyDown(std::string_view name);
    void injectKeyUp(std::string_view name);
    // Wheel steps; positive y is away from the user (zoom in).
    void injectWheel(Vec2 delta);
    void injectWheel(float y) { injectWheel(Vec2{0, y}); }

    // --- this frame ---
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // In the order they began; touch(0) is the pointer.
    const Touch& touch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    const std::vector<Touch>& touches() const { return touches_; }
    const Touch* findTouch(int64_t id) const;

    // Key names are SDL's ("Escape", "R", "Tab", "F2", "Space", "Left Shift"); lookups accept any case
    // SDL understands ("escape").
    bool keyDown(std::string_view name) const;
    bool keyHeld(std::string_view name) const;
    bool keyUp(std::string_view name) const;
    // Keys that went down this frame, in the order of SDL's key list (scancodes), unknown names last.
    const std::vector<std::string>& keysDown() const { return keysDown_; }
    bool anyKeyDown() const { return !keysDown_.empty(); }
    bool shift() const;
    bool ctrl() const;
    bool alt() const;

    Vec2 wheelDelta() const { return wheel_; }
    // The window was asked to close (sticky until cleared).
    bool quitRequested() const { return quit_; }
    void clearQuitRequest() { quit_ = false; }

    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }
    Vec2 screenSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // "1280x720"
    std::string screenSizeText() const;

    // SDL's spelling of a key name ("escape" -> "Escape"); unknown names come back unchanged.
    static std::string canonicalKeyName(std::string_view name);

  private:
    struct Event {
        enum class Kind { Touch, KeyDown, KeyUp, Wheel, FocusLost } kind = Kind::Touch;
        int64_t id = 0;
        TouchPhase phase = TouchPhase::Began;
        Vec2 value;
        std::string key;
        bool nextFrame = false; // held back one frame when applied
    };

    void apply(Event& event);
    void applyTouch(Event& event);
    Touch* touchById(int64_t id);
    int64_t fingerId(int64_t device, int64_t finger, bool begin);
    Vec2 fingerPosition(float x, float y) const;

    std::vector<Touch> touches_;
    std::vector<std::string> keysDown_, keysUp_, held_;
    Vec2 wheel_;
    std::vector<Event> pending_;                    // for the next earlyUpdate
    std::vector<Event> carry_;                      // held back while applying, for the one after
    std::unordered_map<uint64_t, int64_t> fingers_; // (SDL touch device, finger) -> touch id
    int width_ = kDefaultWidth, height_ = kDefaultHeight;
    bool pollSdl_ = false;
    bool quit_ = false;
};

} // namespace hs
