// What a world renderable needs to draw itself through a camera.
#pragma once

#include <cstdint>

#include "engine/render/render_types.h"

namespace hs {

class Renderer;
class Camera;

// Which part of itself a renderable at the still back of the frame draws (see Renderable::stillKey):
// everything, only what stands still (into the back picture), or only what moves (on top of it).
enum class DrawPart : uint8_t { Whole, Still, Moving };

struct RenderContext {
    Renderer& renderer;
    const Camera& camera;
    Affine2 worldToScreen; // world units (y up) to screen pixels (y down)
    float pixelsPerUnit = 1;
    Rect worldView; // what the camera sees, in world units (x, y = lower left)
    DrawPart part = DrawPart::Whole;
    bool drawsStill() const { return part != DrawPart::Moving; }
    bool drawsMoving() const { return part != DrawPart::Still; }
};

} // namespace hs
