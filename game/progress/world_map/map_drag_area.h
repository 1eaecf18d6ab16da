// The world map's page follows a finger (or the mouse) dragged over the map: the map manager's content
// moves with it, held so that the view never leaves the shown chapter page (its level nodes with a margin,
// and the view the page opens on). Drags that begin on a panel above the map are not the map's.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/ui/pointer_event.h"

namespace hs::game {

class MapUIManager;

class MapDragArea final : public Component,
                          public IBeginDragHandler,
                          public IDragHandler,
                          public IEndDragHandler {
  public:
    const char* typeName() const override { return "MapDragArea"; }

    // Room around the outermost level nodes of a page, in interface units.
    float margin = 260;
    // Elements of the map's ground (paths below this object) from which a drag moves the page, besides
    // everything on the page itself.
    std::vector<std::string> groundPaths = {"Ground", "Field"};

    void reflect(Reflector& r) override {
        r.field("margin", margin, {.min = 0});
        r.field("groundPaths", groundPaths);
    }

    void onBeginDrag(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onEndDrag(const PointerEvent& e) override;
    bool Dragging() const { return dragging_; }

    // The area of the shown page in the content's own units (y up): its level nodes grown by the margin,
    // joined with the view the page opens on. Empty (w 0) without a map.
    struct Area {
        float left = 0, bottom = 0, right = 0, top = 0;
    };
    Area PageArea() const;
    // The content position nearest to p that keeps a view of halfView (half width, half height, centred
    // on this object's origin) inside the area; an area smaller than the view on an axis keeps the
    // opening position on it.
    static Vec2 Clamp(Vec2 p, const Area& area, Vec2 halfView, Vec2 opening);
    // Moves the content to p, held inside the shown page.
    void MoveContentTo(Vec2 p);

  private:
    MapUIManager* Map() const;
    bool BeganOnTheMap(const PointerEvent& e) const;
    Vec2 HalfView() const;

    bool dragging_ = false;
    Vec2 pointerStart_{};
    Vec2 contentStart_{};
};

} // namespace hs::game
