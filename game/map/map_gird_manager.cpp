// The grid polyline: vertical lines top-down and bottom-up in turn, then the horizontal ones.
#include "game/map/map_gird_manager.h"

#include <vector>

#include "engine/render/line_renderer.h"
#include "game/map/map_data_manager.h"
#include "game/map/map_style.h"

namespace hs::game {

// Shows the map's grid through a single LineRenderer working in world coordinates. Awake finds or
// adds that renderer, and DrawSquare fills it with points computed from the bounds and size held
// by MapDataManager. Those must therefore be set for the level before DrawSquare runs.
void MapGirdManager::Awake() {
    lineRenderer = gameObject().getComponent<LineRenderer>();
    if (!lineRenderer) {
        lineRenderer = &gameObject().addComponent<LineRenderer>();
        lineRenderer->setWidth(map_style::kGridLineWidth);
        lineRenderer->setColors(map_style::kGridLine, map_style::kGridLine);
        lineRenderer->setGlow(map_style::kGridGlow, 0.5f);
        lineRenderer->setSortingLayer(map_style::kLayerMap);
        lineRenderer->setOrderInLayer(map_style::kOrderGrid);
    }
    lineRenderer->setWorldSpace(true);
}

void MapGirdManager::ClearSquare() {
    if (lineRenderer) lineRenderer->setPoints({});
}

void MapGirdManager::DrawSquare() {
    ClearSquare();
    auto* map = MapDataManager::Instance();
    if (!map || !lineRenderer) return;
    float left = static_cast<float>(map->LeftBound()), top = static_cast<float>(map->UpBound());
    int w = map->Width(), h = map->Height();
    std::vector<Vec2> points;
    points.reserve(static_cast<size_t>(2 * (w + 1) + 2 * (h + 1)));
    bool flag = true; // true: this line runs top to bottom (or left to right)
    for (int c = 0; c <= w; ++c) {
        float x = left + static_cast<float>(c);
        points.push_back({x, flag ? top : top - h});
        points.push_back({x, flag ? top - h : top});
        flag = !flag;
    }
    // flag carries over from the vertical lines, which keeps the joining segment on a grid line.
    // An even width ends at the bottom right and climbs the right edge to begin there; an odd one
    // ends at the top right and returns along the top edge.
    for (int r = 0; r <= h; ++r) {
        float y = top - static_cast<float>(r);
        points.push_back({flag ? left : left + w, y});
        points.push_back({flag ? left + w : left, y});
        flag = !flag;
    }
    lineRenderer->setPoints(std::move(points));
}

} // namespace hs::game
