// What the event system tells interface components about the pointer (the first touch), and the
// handler interfaces they implement to hear it.
//
// A component receives an event by deriving from the handler interface as well as from Component:
//
//   class BuildButton final : public Component, public IPointerEnterHandler, public IPointerDownHandler {
//       void onPointerEnter(const PointerEvent& e) override;
//       void onPointerDown(const PointerEvent& e) override;
//   };
//
// Down, up, click and the drag events go to the nearest object, from the element under the pointer up
// through its ancestors, that has an active, enabled component implementing the interface (every such
// component on that object hears it). Enter and exit go to each object of the hovered chain that the
// pointer entered or left.
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace hs {

class GameObject;

struct PointerEvent {
    int pointerId = 0;
    Vec2 position;      // window pixels, y down
    Vec2 delta;         // since the previous event of this touch
    Vec2 pressPosition; // where the touch began
    // Valid only during the call (look objects up by id to keep them).
    GameObject* pointerEnter = nullptr;    // deepest element under the pointer now
    GameObject* pointerPress = nullptr;    // the object that took the press (down handler)
    GameObject* rawPointerPress = nullptr; // the element first hit by the press
    GameObject* pointerDrag = nullptr;     // the drag handler, if any
    bool dragging = false;
    // Still a click candidate: the touch has not moved past the drag threshold.
    bool eligibleForClick = true;
    // A drag handler may clear this in onInitializePotentialDrag to be dragged from the first movement.
    mutable bool useDragThreshold = true;
    // Set by a handler to tell later handlers the event was taken care of.
    mutable bool used = false;
    void use() const { used = true; }
};

struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void onPointerEnter(const PointerEvent& e) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void onPointerExit(const PointerEvent& e) = 0;
};
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void onPointerDown(const PointerEvent& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void onPointerUp(const PointerEvent& e) = 0;
};
// Down and up on the same handler, without moving past the drag threshold.
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void onPointerClick(const PointerEvent& e) = 0;
};
// Sent to the drag handler at the press, before any movement (a scroll area stops its glide here).
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void onInitializePotentialDrag(const PointerEvent& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void onBeginDrag(const PointerEvent& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void onDrag(const PointerEvent& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void onEndDrag(const PointerEvent& e) = 0;
};

} // namespace hs
