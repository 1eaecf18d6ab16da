// Light value types of the renderer: rectangles, transforms, shape kinds, blend modes and draw styles.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/shape_kind.h"

struct SDL_Texture;

namespace hs {

// Axis-aligned rectangle; in screen space x grows right and y grows down (pixels).
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), w(w_), h(h_) {}
    constexpr float right() const { return x + w; }
    constexpr float bottom() const { return y + h; }
    constexpr Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    constexpr Vec2 size() const { return {w, h}; }
    constexpr bool empty() const { return w <= 0 || h <= 0; }
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    constexpr bool overlaps(const Rect& o) const {
        return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
    }
    // The common part; empty (w or h 0) when they do not meet.
    constexpr Rect intersect(const Rect& o) const {
        float l = x > o.x ? x : o.x, t = y > o.y ? y : o.y;
        float r = right() < o.right() ? right() : o.right(),
              b = bottom() < o.bottom() ? bottom() : o.bottom();
        return {l, t, r > l ? r - l : 0, b > t ? b - t : 0};
    }
    constexpr bool operator==(const Rect&) const = default;
};

// 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    constexpr float determinant() const { return a * d - b * c; }
    // (this * o)(p) = this(o(p)).
    constexpr Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // Scale, then rotate (degrees, counter-clockwise in a y-up space), then move.
    static Affine2 trs(Vec2 translation, float rotationDegrees, Vec2 scale);
};

enum class BlendMode : uint8_t {
    Alpha,    // normal transparency
    Additive, // adds light: glows, sparks, neon
};

bool blendFromName(std::string_view name, BlendMode& out); // "Alpha", "Additive"
const char* blendName(BlendMode mode);

enum class HAlign : uint8_t { Left, Center, Right };
enum class VAlign : uint8_t { Top, Middle, Bottom };

// How much of an image or rectangle is drawn (progress bars, cooldown wipes).
enum class FillMethod : uint8_t {
    None,       // whole
    Horizontal, // from the left edge (or the right, with fillFromEnd)
    Vertical,   // from the bottom edge (or the top, with fillFromEnd)
    Radial360, // a sweep about the centre starting at the top, clockwise (counter-clockwise with fillFromEnd)
};

// Style of a filled shape. Widths and radii are in the pixels of the space being drawn (screen pixels
// for the interface; the world pass converts world units to pixels).
struct ShapeStyle {
    Color fill = Color::white();    // alpha 0 draws no body (outline or glow only)
    Color outline = Color::clear(); // band of outlineWidth just inside the edge
    float outlineWidth = 0;
    Color glow = Color::clear(); // halo colour; alpha 0 means "the outline colour, else the fill colour"
    float glowRadius = 0;        // how far the additive halo reaches beyond the edge; 0 = no glow
    float glowIntensity = 1;     // halo brightness at the edge (multiplies the glow alpha)
    BlendMode blend = BlendMode::Alpha; // of the body and outline; the glow is always additive
    float cornerRadius = 0;             // RoundedRect only, in pixels
};

// A polyline: width in pixels, colour blended from the first point to the last.
struct LineStyle {
    float width = 2;
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool closed = false; // joins the last point back to the first
    BlendMode blend = BlendMode::Alpha;
};

class Image;

struct ImageStyle {
    Color tint = Color::white();
    BlendMode blend = BlendMode::Alpha;
    FillMethod fill = FillMethod::None;
    float fillAmount = 1; // 0..1
    bool fillFromEnd = false;
    Rect source{0, 0, 1, 1}; // part of the image in texture fractions
    float rotation = 0;      // degrees clockwise on screen, about the rectangle's centre
};

struct TextStyle {
    float size = 24;              // pixel height of the em square
    Color color = Color::white(); // base colour; <color> tags replace the RGB and multiply the alpha
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Top;
    // Wrap at this width; with drawText into a rectangle, <= 0 means the rectangle's width when wrap is on.
    float wrapWidth = 0;
    bool wrap = true;      // drawText into a rectangle wraps at its width unless this is off
    bool richText = true;  // parse <color=...> and <size=...> tags
    float lineSpacing = 1; // multiplies the font's line height
    BlendMode blend = BlendMode::Alpha;
};

// Counters of the current frame (also kept by the null renderer, which draws nothing).
struct RenderStats {
    int drawCalls = 0; // SDL_RenderGeometry calls
    int triangles = 0;
    int vertices = 0;
    int commands = 0;        // draw requests (shapes, images, lines, text runs)
    int culled = 0;          // world objects skipped because the camera cannot see them
    int atlasQuads = 0;      // shapes (or their halos) drawn as one quad from the shape atlas
    int atlasBakes = 0;      // cells drawn into the atlas this frame
    int64_t atlasPixels = 0; // screen pixels the atlas quads cover
    int cachedCopies = 0;    // cached pictures copied (see Renderer::drawCached)
    int cachedPaints = 0;    // cached pictures painted anew
};

// A loaded image (PNG through SDL2_image), cached by the renderer by path.
class Image {
  public:
    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& path() const { return path_; }
    SDL_Texture* texture() const { return texture_; }

  private:
    friend class Renderer;
    std::string path_;
    int width_ = 0, height_ = 0;
    SDL_Texture* texture_ = nullptr;
};

} // namespace hs
