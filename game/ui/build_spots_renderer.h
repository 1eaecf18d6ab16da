// The map's answer to "where can this card go?": while a card is selected, a soft marker on every cell
// where its tower can stand now; and a short red flash on a cell where a tap was refused. One renderable
// for the whole map, drawing only the cells the camera sees as batched atlas quads, so the big maps cost
// no more than a few hundred quads. A world object beside the tower ghost.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/render/renderable.h"

namespace hs::game {

struct TowerData_SO;

class BuildSpotsRenderer final : public Renderable {
  public:
    const char* typeName() const override { return "BuildSpotsRenderer"; }
    void reflect(Reflector& r) override;

    Color spotColor{0.35f, 1.0f, 0.55f, 0.16f};
    Color spotOutline{0.35f, 1.0f, 0.55f, 0.55f};
    // Side of a marker, in cells.
    float spotSize = 0.62f;
    Color flashColor{1.0f, 0.29f, 0.33f, 0.55f};
    Color flashOutline{1.0f, 0.45f, 0.45f, 1.0f};
    // Real seconds of the refused-cell flash (it blinks twice, then fades).
    float flashDuration = 0.9f;
    // Real seconds between re-reads of the free cells (towers come and go, borders move).
    float refreshInterval = 0.25f;

    // Marks the cells where this kind can stand; null clears the marks.
    void ShowSpots(const TowerData_SO* tower);
    void HideSpots() { ShowSpots(nullptr); }
    void FlashCell(Vec2 cellCenter);

    // For tests and screenshots.
    const std::vector<Vec2>& Spots() const { return spots_; }
    bool Flashing() const;
    Vec2 FlashedCell() const { return flashAt_; }

    void draw(const RenderContext& ctx) override;

  protected:
    void update() override;
    bool updatesOnRealTime() const override { return true; }

  private:
    void Collect();
    // 0..1 strength of the flash now; 0 once it is over.
    float FlashStrength() const;

    const TowerData_SO* tower_ = nullptr;
    std::vector<Vec2> spots_;
    double collectedAt_ = -1;
    double flashStart_ = -1;
    Vec2 flashAt_{};
};

} // namespace hs::game
