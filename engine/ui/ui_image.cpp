// Drawing of interface images: shapes with outline and glow, pictures, and partial fills.
#include "engine/ui/ui_image.h"

#include <algorithm>

#include "engine/core/reflect.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_reflect.h"

namespace hs {

namespace {
// Draws an image component either as a picture, when a sprite path is set, or as a shape with
// outline and glow. draw() works in screen space: it takes the box, leaves early when nothing
// would show, and then picks one route. Pictures pass their fill settings to the renderer, radial
// shapes become an arc or a radial image, and bars are whole shapes seen through a clip. The
// picture is loaded on the first draw that needs it and kept until the path changes or the fields
// are read again.
constexpr const char* kFillNames[] = {"None", "Horizontal", "Vertical", "Radial360"};
constexpr const char* kBlendNames[] = {"Alpha", "Additive"};
} // namespace

void UiImage::reflect(Reflector& r) {
    Graphic::reflect(r);
    r.picture("sprite", sprite_);
    if (r.reading()) {
        pictureLoaded_ = false;
        // A missing key leaves the current shape as it is, and so does an unknown name, which is
        // also reported. "Rect" or an empty name means no shape.
        if (r.has("shape")) {
            std::string name;
            r.field("shape", name);
            ShapeKind kind;
            if (name.empty() || name == "Rect") {
                hasShape_ = false;
            } else if (shapeFromName(name, kind)) {
                setShape(kind);
            } else {
                r.error(r.pointer() + "/shape",
                        "unknown shape '" + name + "' (expected Rect or one of: " + shapeNameList() + ")");
            }
        }
    } else {
        std::string name = hasShape_ ? shapeName(shape_) : "Rect";
        r.field("shape", name);
    }
    r.field("cornerRadius", cornerRadius, {.min = 0});
    r.field("outlineColor", outlineColor);
    r.field("outlineWidth", outlineWidth, {.min = 0});
    r.field("glowColor", glowColor);
    r.field("glowRadius", glowRadius, {.min = 0});
    r.field("glowIntensity", glowIntensity, {.min = 0});
    reflectEnumName(r, "blend", blend, kBlendNames);
    r.field("preserveAspect", preserveAspect);
    reflectEnumName(r, "fillMethod", fillMethod_, kFillNames);
    r.field("fillAmount", fillAmount_, {.min = 0, .max = 1});
    r.field("fillFromEnd", fillFromEnd);
}

void UiImage::setSprite(std::string path) {
    // Setting the same path again keeps the loaded picture. A new path only clears it, since
    // loading needs the renderer that draw() receives.
    if (path == sprite_) return;
    sprite_ = std::move(path);
    picture_ = nullptr;
    pictureLoaded_ = false;
}

void UiImage::draw(Renderer& renderer, const UiElementState& state) {
    ScreenBox sb = screenBox();
    Rect box = sb.box;
    if (box.empty()) return;
    // A fill amount of 1 counts as complete and takes the ordinary route without a clip.
    bool partial = fillMethod_ != FillMethod::None && fillAmount_ < 1;
    if (partial && fillAmount_ <= 0) return;
    Color fill = drawColor(state);
    float px = sb.pixelScale;

    if (!sprite_.empty()) {
        if (!pictureLoaded_) {
            picture_ = renderer.loadImage(sprite_);
            // Set whatever loadImage returned, so a path that gives no picture is not tried again
            // on every draw.
            pictureLoaded_ = true;
        }
        Rect dst = box;
        if (preserveAspect && picture_ && picture_->width() > 0 && picture_->height() > 0) {
            float aspect = static_cast<float>(picture_->width()) / static_cast<float>(picture_->height());
            // Fits the picture inside the box and centres it. A square picture in a 200 by 100 box
            // gets w = min(200, 100) = 100 and h = 100.
            float w = std::min(box.w, box.h * aspect), h = w / aspect;
            dst = {box.center().x - w * 0.5f, box.center().y - h * 0.5f, w, h};
        }
        ImageStyle style;
        style.tint = fill;
        style.blend = blend;
        style.fill = fillMethod_;
        style.fillAmount = fillAmount_;
        style.fillFromEnd = fillFromEnd;
        style.rotation = sb.rotation;
        renderer.drawImage(picture_, dst, style);
        return;
    }

    ShapeStyle style;
    style.fill = fill;
    style.outline = applyState(outlineColor, state);
    // Widths and radii are stored in local units, so they are scaled to screen pixels like the
    // box.
    style.outlineWidth = outlineWidth * px;
    style.glow = glowColor.a > 0 ? applyState(glowColor, state) : Color::clear();
    style.glowRadius = glowRadius * px;
    style.glowIntensity = glowIntensity * clamp01(state.alpha);
    style.blend = blend;
    style.cornerRadius = cornerRadius * px;

    if (partial && fillMethod_ == FillMethod::Radial360) {
        // An amount of 0.25 sweeps 90 degrees, or -90 when filling from the end.
        float sweep = 360.0f * fillAmount_ * (fillFromEnd ? -1.0f : 1.0f);
        if (hasShape_ && shape_ == ShapeKind::Circle) {
            float radius = std::min(box.w, box.h) * 0.5f;
            renderer.drawArc(box.center(), radius, radius, 0, sweep, fill, blend);
        } else {
            ImageStyle is;
            is.tint = fill;
            is.blend = blend;
            is.fill = FillMethod::Radial360;
            is.fillAmount = fillAmount_;
            is.fillFromEnd = fillFromEnd;
            renderer.drawImage(nullptr, box, is);
        }
        return;
    }

    // Bars: the whole shape drawn through a clip of the filled part.
    bool clip = partial;
    if (clip) {
        // Only the clip shrinks; the shape keeps the full box, so its corners and outline are cut
        // off rather than squashed. At 0.25 a bar 200 wide shows 50, at the left or, from the end,
        // at the right.
        Rect part = box;
        if (fillMethod_ == FillMethod::Horizontal) {
            part.w = box.w * fillAmount_;
            if (fillFromEnd) part.x = box.right() - part.w;
        } else {
            part.h = box.h * fillAmount_;
            // Vertical bars grow from the bottom edge by default, and from the top when
            // fillFromEnd is set.
            if (!fillFromEnd) part.y = box.bottom() - part.h;
        }
        renderer.pushClip(part);
    }
    bool plain = !hasShape_ || shape_ == ShapeKind::Square;
    bool decorated = style.outlineWidth > 0 || style.glowRadius > 0;
    // fillRect takes no rotation, outline or glow, so this short route is limited to boxes that
    // have none of them.
    if (plain && !decorated && sb.rotation == 0) {
        renderer.fillRect(box, fill, blend);
    } else if (hasShape_ && shape_ == ShapeKind::RoundedRect) {
        renderer.drawRoundedRect(box, style.cornerRadius, style);
    } else {
        renderer.drawShape(hasShape_ ? shape_ : ShapeKind::Square, box, style, sb.rotation);
    }
    // Must match the push above, so nothing between the two may return early.
    if (clip) renderer.popClip();
}

} // namespace hs
