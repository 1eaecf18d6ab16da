// Draws the grid lines of the whole map as one polyline that walks every grid line once.
#pragma once

#include "game/core/singleton.h"

namespace hs {
class LineRenderer;
}

namespace hs::game {

struct LevelData_SO;

class MapGirdManager final : public Singleton<MapGirdManager> {
  public:
    const char* typeName() const override { return "MapGirdManager"; }

    // Taken from this object when it is created (one with the built-in look is added if it has none).
    LineRenderer* lineRenderer = nullptr;

    void OnLevelLoadedEvent(const LevelData_SO*) { DrawSquare(); }
    // 2 x (width + 1) + 2 x (height + 1) points: the vertical lines, then the horizontal ones.
    void DrawSquare();
    void ClearSquare();

  protected:
    void Awake() override;
};

} // namespace hs::game
