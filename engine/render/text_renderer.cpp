// World text through the camera.
#include "engine/render/text_renderer.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/reflect.h"
#include "engine/render/render_reflect.h"
#include "engine/render/renderer.h"

namespace hs {

void TextRenderer::reflect(Reflector& r) {
    r.field("text", text_);
    r.field("fontSize", fontSize_, {.min = 0});
    r.field("color", color_);
    reflectAlign(r, "align", align_);
    reflectAlign(r, "valign", valign_);
    r.field("wrapWidth", wrapWidth_, {.min = 0});
    r.field("richText", richText_);
    reflectSorting(r);
}

bool TextRenderer::worldBounds(Rect& out) const {
    // Generous: a line of text rarely runs past 40 ems; exact bounds would need a layout per frame.
    Vec3 s = transform().lossyScale();
    // The absolute scale keeps a mirrored object from getting a negative reach. With fontSize 0.5,
    // scale 1 and no wrapping, reach is 40 * 0.5 + 0.5 = 20.5, so the box is 41 units square
    // around the object.
    float em = fontSize_ * std::fabs(s.y);
    float reach = (wrapWidth_ > 0 ? wrapWidth_ : 40 * em) + em;
    Vec2 p = transform().position2D();
    out = {p.x - reach, p.y - reach, 2 * reach, 2 * reach};
    return true;
}

void TextRenderer::draw(const RenderContext& ctx) {
    if (text_.empty() || fontSize_ <= 0 || color_.a <= 0) return;
    Vec3 s = transform().lossyScale();
    float scale = std::fabs(s.y);
    TextStyle st;
    // World units to pixels: 0.5 at scale 2 with 100 pixels per unit is 100 pixels. Text that
    // comes out under one pixel is not drawn.
    st.size = fontSize_ * scale * ctx.pixelsPerUnit;
    if (st.size < 1) return;
    st.color = color_;
    st.align = align_;
    st.valign = valign_;
    // 0 stays 0 here, which means no wrapping.
    st.wrapWidth = wrapWidth_ * scale * ctx.pixelsPerUnit;
    st.richText = richText_;
    ctx.renderer.drawText(text_, ctx.worldToScreen.apply(transform().position2D()), st);
}

} // namespace hs
