// A fading ribbon behind a moving object: points are dropped as the object moves and expire after
// `time` game seconds; width and colour go from start (at the object) to end (the oldest point).
// Template fields: "time", "minVertexDistance", "startWidth", "endWidth", "startColor", "endColor",
// "maxPoints", "emitting", "blend", "sortingLayer", "orderInLayer".
#pragma once

#include <vector>

#include "engine/render/render_types.h"
#include "engine/render/renderable.h"

namespace hs {

class TrailRenderer : public Renderable {
  public:
    const char* typeName() const override { return "TrailRenderer"; }
    void reflect(Reflector& r) override;

    float time() const { return time_; }
    void setTime(float seconds) { time_ = seconds; }
    void setWidths(float start, float end) {
        startWidth_ = start;
        endWidth_ = end;
    }
    void setColors(Color start, Color end) {
        startColor_ = start;
        endColor_ = end;
    }
    void setMinVertexDistance(float d) { minVertexDistance_ = d; }
    bool emitting() const { return emitting_; }
    void setEmitting(bool on) { emitting_ = on; }
    // Forget every point (after a teleport, or when a pooled object is reused).
    void clear();
    // Points currently kept, newest first (the object's position is added when drawing).
    int pointCount() const { return count_; }

    bool worldBounds(Rect& out) const override;
    void draw(const RenderContext& ctx) override;

  protected:
    void onEnable() override;
    void lateUpdate() override;

  private:
    struct Point {
        Vec2 position;
        double time = 0;
    };
    const Point& at(int i) const { return ring_[static_cast<size_t>((head_ - i + cap()) % cap())]; }
    int cap() const { return static_cast<int>(ring_.size()); }

    float time_ = 0.5f;
    float minVertexDistance_ = 0.1f;
    float startWidth_ = 0.2f, endWidth_ = 0;
    Color startColor_ = Color::white();
    Color endColor_ = Color::white().withAlpha(0);
    int maxPoints_ = 64;
    bool emitting_ = true;
    BlendMode blend_ = BlendMode::Additive;
    std::vector<Point> ring_; // fixed size, newest at head_
    int head_ = -1, count_ = 0;
    Vec2 last_;
    bool hasLast_ = false;
    std::vector<Vec2> screen_;
    std::vector<float> widths_;
    std::vector<Color> colors_;
};

} // namespace hs
