// Dragging the world map's page.
#include "game/progress/world_map/map_drag_area.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "game/progress/world_map/level_select_button.h"
#include "game/progress/world_map/map_ui_manager.h"

namespace hs::game {

// Turns a drag over the map into a position for the map's content. onBeginDrag accepts the drag
// only if it began on the page or on a ground element, and records where pointer and content
// stood. onDrag adds the pointer's travel to that start, and onEndDrag ends the drag. Each move
// goes through MoveContentTo, which measures the shown page with PageArea and holds the position
// with Clamp.
MapUIManager* MapDragArea::Map() const {
    if (auto* here = gameObject().getComponent<MapUIManager>()) return here;
    return world().findObjectOfType<MapUIManager>();
}

Vec2 MapDragArea::HalfView() const {
    if (auto* rt = dynamic_cast<const RectTransform*>(&transform())) {
        Rect r = rt->rect();
        return {r.w / 2, r.h / 2};
    }
    // Without a RectTransform, half of a 1920 by 1080 view is assumed, in line with
    // kDefaultMapPos.
    return {960, 540};
}

bool MapDragArea::BeganOnTheMap(const PointerEvent& e) const {
    // The pressed object decides; the one under the pointer stands in only when no press target is
    // known.
    GameObject* hit = e.rawPointerPress ? e.rawPointerPress : e.pointerEnter;
    if (!hit) return false;
    MapUIManager* map = Map();
    Transform* content = map ? map->Content() : nullptr;
    if (content && (&hit->transform() == content || hit->transform().isChildOf(*content))) return true;
    // A ground element must itself be the object hit; unlike on the page, its children do not
    // count.
    for (const std::string& path : groundPaths)
        if (Transform* ground = transform().find(path); ground && ground == &hit->transform()) return true;
    return false;
}

MapDragArea::Area MapDragArea::PageArea() const {
    Area area;
    MapUIManager* map = Map();
    Transform* content = map ? map->Content() : nullptr;
    if (!content) return area;
    // The view the page opens on, in content units: the default position puts the content's origin at
    // the view's top left corner.
    Vec2 half = HalfView();
    Vec2 open{MapUIManager::kDefaultMapPos.x, MapUIManager::kDefaultMapPos.y};
    // With a half view of 960 by 540 and the opening position (-960, 540), this gives left 0,
    // bottom -1080, right 1920 and top 0.
    area = {-half.x - open.x, -half.y - open.y, half.x - open.x, half.y - open.y};
    for (auto* b : world().findObjectsOfType<LevelSelectButton>()) {
        // Nodes of hidden chapter pages are inactive, so they do not widen the area.
        if (!b->gameObject().activeInHierarchy() || !b->transform().isChildOf(*content)) continue;
        // In content units a node's place does not change with the scroll, so the area stays the
        // same during a drag.
        Vec2 p = content->inverseTransformPoint(b->transform().position().xy());
        area.left = std::min(area.left, p.x - margin);
        area.right = std::max(area.right, p.x + margin);
        area.bottom = std::min(area.bottom, p.y - margin);
        area.top = std::max(area.top, p.y + margin);
    }
    return area;
}

Vec2 MapDragArea::Clamp(Vec2 p, const Area& area, Vec2 halfView, Vec2 opening) {
    // The view spans [-halfView, halfView] around this object's origin; in content units that is
    // [-halfView - p, halfView - p], which must lie inside the area.
    auto axis = [](float v, float low, float high, float half, float open) {
        // For an x area from 0 to 2500 and a half view of 960, v must lie between -1540 and -960,
        // so -900 is held at -960.
        float lo = half - high, hi = -half - low;
        // Must come before std::clamp, whose behaviour is undefined when the low bound is above
        // the high one.
        if (lo > hi) return open;
        return std::clamp(v, lo, hi);
    };
    return {axis(p.x, area.left, area.right, halfView.x, opening.x),
            axis(p.y, area.bottom, area.top, halfView.y, opening.y)};
}

void MapDragArea::MoveContentTo(Vec2 p) {
    MapUIManager* map = Map();
    Transform* content = map ? map->Content() : nullptr;
    if (!content) return;
    Vec2 held =
        Clamp(p, PageArea(), HalfView(), {MapUIManager::kDefaultMapPos.x, MapUIManager::kDefaultMapPos.y});
    content->setLocalPosition({held.x, held.y, content->localPosition().z});
}

void MapDragArea::onBeginDrag(const PointerEvent& e) {
    // Cleared first, so a drag that is turned down cannot go on with the start of an earlier one.
    dragging_ = false;
    MapUIManager* map = Map();
    Transform* content = map ? map->Content() : nullptr;
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    if (!content || !rt || !BeganOnTheMap(e)) return;
    // The drag counts from the press, so the first movement past the threshold is not lost.
    pointerStart_ = rt->screenToLocal(e.pressPosition);
    contentStart_ = content->localPosition().xy();
    dragging_ = true;
    MoveContentTo(contentStart_ + rt->screenToLocal(e.position) - pointerStart_);
}

void MapDragArea::onDrag(const PointerEvent& e) {
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    if (!dragging_ || !rt) return;
    // Counted from the fixed start, not from the last held position: a pointer that overshoots an
    // edge has to come back by that much before the page moves again.
    MoveContentTo(contentStart_ + rt->screenToLocal(e.position) - pointerStart_);
}

void MapDragArea::onEndDrag(const PointerEvent&) {
    dragging_ = false;
}

} // namespace hs::game
