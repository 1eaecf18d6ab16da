// The interface's frame service: keeps the canvases, lays them out, hit-tests them and turns the first
// touch into pointer events (enter, exit, down, up, click, drag) for the element under it.
//
// Hit testing walks the elements from the topmost drawn down: a graphic is hit when its raycastTarget is
// on, its object is active, every alpha group above blocks raycasts, no disabled widget above lets
// touches through, and the point lies inside every mask above it. Widgets get touch targets of at least
// their minTouchSize (48 x 48 reference pixels by default), centred.
//
// A touch that moves more than dragThreshold reference pixels from where it began is no longer a click;
// the nearest drag handler above the pressed element (a scroll area, a slider) gets the drag, and a
// widget that was pressed hears its pointer up then.
//
// Every frame (earlyUpdate, after the input system) it reads the input system's touches, so tests drive
// it by injecting touches into Input.
#pragma once

#include <span>
#include <vector>

#include "engine/core/system.h"
#include "engine/input/input.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_registry.h"
#include "engine/ui/ui_tree.h"

namespace hs {

class Renderer;
class RenderSystem;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    int depth = 0; // position in draw order (higher is drawn later, so on top)
};

class EventSystem : public System {
  public:
    EventSystem() = default;
    int order() const override { return 100; } // after the input system's poll
    void earlyUpdate() override;

    // ---- canvases ----
    void registerCanvas(Canvas& canvas);
    void unregisterCanvas(Canvas& canvas);
    // Root canvases and override canvases that are active, by rising sorting order (ties: enabling order).
    std::vector<Canvas*> sortingRoots() const;

    // The interface components of each object (their onEnable and onDisable keep it).
    UiRegistry& registry() { return registry_; }
    const UiRegistry& registry() const { return registry_; }

    // ---- screen ----
    // The window size in pixels: the size set here, else the renderer's output (the one given here, else
    // the render system's), else the input system's screen size, else 1920 x 1080.
    Vec2 screenSize() const;
    void setScreenSize(Vec2 size) { screenSize_ = size; }
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* renderer() const { return renderer_; }
    // Lays out every canvas now (hit tests and drawing do it themselves).
    void refreshLayout();

    // ---- hit testing ----
    // Every element under the window point that takes touches, topmost first.
    std::vector<RaycastResult> raycastAll(Vec2 windowPoint);
    // The topmost of those, or null.
    GameObject* raycastTop(Vec2 windowPoint);
    bool isPointerOverUi(Vec2 windowPoint) { return raycastTop(windowPoint) != nullptr; }
    // Whether an element under the point is this object or lies inside it.
    bool isOver(Vec2 windowPoint, const GameObject& element);

    // ---- pointer ----
    float dragThreshold = 10; // reference pixels
    // When false, earlyUpdate leaves the input system alone (the caller feeds processTouches).
    bool readInput = true;
    // Handles one frame of touches (earlyUpdate passes the input system's).
    void processTouches(std::span<const Touch> touches);
    bool isTracking() const { return tracking_; }
    int64_t trackedTouch() const { return tracking_ ? pointerId_ : -1; }
    // Whether the tracked touch began on an interface element (it then belongs to the interface).
    bool pressedOnUi() const { return tracking_ && pressedOnUi_; }
    // Deepest element under the tracked touch, or null.
    GameObject* hovered() const;

    // ---- drawing ----
    // Draws every canvas in sorting order (after the world).
    void draw(Renderer& renderer);

  private:
    void raycastInto(Vec2 p, std::vector<RaycastResult>& out, bool firstOnly);
    void press(Vec2 p);
    void move(Vec2 p);
    void release(Vec2 p, bool allowClick);
    void updateHover(GameObject* target);
    PointerEvent event() const;
    GameObject* object(uint64_t id) const;

    UiRegistry registry_;
    std::vector<Canvas*> canvases_;
    std::vector<UiDrawItem> items_;
    Vec2 screenSize_{};
    Renderer* renderer_ = nullptr;
    RenderSystem* renderSystem_ = nullptr;
    int overlayId_ = 0;

    // The tracked touch.
    bool tracking_ = false;
    int64_t pointerId_ = 0;
    bool pressedOnUi_ = false;
    Vec2 position_, pressPosition_, delta_;
    float thresholdPixels_ = 10;
    bool eligibleForClick_ = false;
    bool useDragThreshold_ = true;
    bool dragging_ = false;
    uint64_t rawPressId_ = 0, pressId_ = 0, clickId_ = 0, dragId_ = 0;
    std::vector<uint64_t> hovered_; // deepest first
};

} // namespace hs
