// A dim neon field for the world beyond the play area: a lattice of faint hexagons with a few slow
// twinkling stars, drawn through the camera everywhere except inside a hole (the map), and fading
// with the distance from the hole so it never competes with the play. Each mark is one quad from the
// shape atlas, so a full screen of it costs little on the software renderer.
//
// Template fields: "spacing" (world units between lattice nodes), "hexSize", "hexColor", "outlineWidth",
// "starEvery" (one node in so many carries a star), "starSize", "starColor", "twinkleSeconds" (period of
// the slow pulse), "fadeDistance" (world units over which the field fades out away from the hole),
// "nearAlpha"/"farAlpha" (the alpha multiplier at the hole's edge and far from it), "margin" (kept clear
// around the hole), "sortingLayer", "orderInLayer".
#pragma once

#include "engine/render/renderable.h"

namespace hs {

class BackdropRenderer final : public Renderable {
  public:
    const char* typeName() const override { return "BackdropRenderer"; }
    void reflect(Reflector& r) override;

    // The part of the world it leaves empty (world units, x, y = lower left); empty = none.
    void setHole(const Rect& hole) { hole_ = hole; }
    const Rect& hole() const { return hole_; }
    float spacing() const { return spacing_; }

    void draw(const RenderContext& ctx) override;
    // The lattice is still while the camera and the hole are; the stars twinkle on top.
    bool stillKey(const RenderContext& ctx, uint64_t& key) override;

  private:
    float spacing_ = 1.1f;
    float hexSize_ = 0.9f;
    Color hexColor_ = Color::fromRgba(0x2A4C9A66);
    float outlineWidth_ = 0.035f;
    int starEvery_ = 9;
    float starSize_ = 0.09f;
    Color starColor_ = Color::fromRgba(0x8FD8FFCC);
    float twinkleSeconds_ = 7;
    float fadeDistance_ = 9;
    float nearAlpha_ = 1;
    float farAlpha_ = 0.35f;
    float margin_ = 0.6f;
    Rect hole_;
};

} // namespace hs
