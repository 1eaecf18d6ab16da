// Draws the tile layer on its object in the map's neon look, chosen by each tile's name: dark ground,
// gold and crystal marks, raised bright-edged hills, deep glowing sea, cracked broken ground and
// pulsing spawners. Only the cells the camera sees are drawn. The first layer of a map also makes the
// field beyond the map's edge (the "render/backdrops/MapBackdrop" template) and keeps it clear of the map.
#pragma once

#include "engine/render/renderable.h"

namespace hs {
class BackdropRenderer;
}

namespace hs::game {

class Tilemap;

class TilemapRenderer final : public Renderable {
  public:
    const char* typeName() const override { return "TilemapRenderer"; }
    void reflect(Reflector& r) override { reflectSorting(r); }
    void start() override;
    void lateUpdate() override;
    // The field's hole follows the map once a frame, paused or not.
    bool updatesOnRealTime() const override { return true; }

    bool worldBounds(Rect& out) const override;
    void draw(const RenderContext& ctx) override;
    // The sea's halo, under every body of the same draw order.
    bool hasGlow() const override { return true; }
    void drawGlow(const RenderContext& ctx) override;
    // The cells and the sea's halo are still while the camera and the tiles are; waves and pulses move.
    bool stillKey(const RenderContext& ctx, uint64_t& key) override;

  private:
    Tilemap* tilemap() const;
    // The backdrop beside this layer (a sibling, so it goes with the map), when this is the first layer.
    BackdropRenderer* siblingBackdrop(Rect& mapArea) const;
};

} // namespace hs::game
