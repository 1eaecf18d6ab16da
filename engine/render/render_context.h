// What a world renderable needs to draw itself through a camera.
#pragma once

#include "engine/render/render_types.h"

namespace hs {

class Renderer;
class Camera;

struct RenderContext {
    Renderer& renderer;
    const Camera& camera;
    Affine2 worldToScreen; // world units (y up) to screen pixels (y down)
    float pixelsPerUnit = 1;
    Rect worldView; // what the camera sees, in world units (x, y = lower left)
};

} // namespace hs
