// Draws the tile layer on its object in the map's neon look, chosen by each tile's name: dark ground,
// gold and crystal marks, raised bright-edged hills, deep glowing sea, cracked broken ground and
// pulsing spawners. Only the cells the camera sees are drawn.
#pragma once

#include "engine/render/renderable.h"

namespace hs::game {

class Tilemap;

class TilemapRenderer final : public Renderable {
public:
    const char* typeName() const override { return "TilemapRenderer"; }
    void reflect(Reflector& r) override { reflectSorting(r); }

    bool worldBounds(Rect& out) const override;
    void draw(const RenderContext& ctx) override;
    // The sea's halo, under every body of the same draw order.
    bool hasGlow() const override { return true; }
    void drawGlow(const RenderContext& ctx) override;

private:
    Tilemap* tilemap() const;
};

} // namespace hs::game
