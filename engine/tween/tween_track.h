// What a tween moves: a value read and written through a getter and a setter, for each value type.
#pragma once

#include <functional>

#include "engine/core/math.h"

namespace hs::detail {

inline float lerpValue(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vec2 lerpValue(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}
inline Vec3 lerpValue(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
inline Color lerpValue(const Color& a, const Color& b, float t) {
    return Color::lerp(a, b, t);
}

class TweenTrack {
  public:
    virtual ~TweenTrack() = default;
    // Reads the start value when the tween begins (after its delay), unless it has one already.
    virtual void capture() = 0;
    // Writes the value at eased progress e (0 = start, 1 = end; overshoots allowed).
    virtual void apply(float e) = 0;
    // From mode: the end value becomes the start, the current value the end, and the start is shown now.
    virtual void makeFrom() = 0;
};

template <class T> class ValueTrack final : public TweenTrack {
  public:
    ValueTrack(std::function<T()> get, std::function<void(T)> set, T end)
        : get_(std::move(get)), set_(std::move(set)), end_(end) {}
    // A track with a fixed start, which never reads the target.
    ValueTrack(T start, T end, std::function<void(T)> set) : set_(std::move(set)), start_(start), end_(end) {
        haveStart_ = true;
    }

    void capture() override {
        if (haveStart_) return;
        haveStart_ = true;
        if (get_) start_ = get_();
    }
    void apply(float e) override {
        // The ends are written exactly, so a yoyo comes back to precisely where it began.
        if (set_) set_(e == 0 ? start_ : e == 1 ? end_ : lerpValue(start_, end_, e));
    }
    void makeFrom() override {
        T current = get_ ? get_() : start_;
        start_ = end_;
        end_ = current;
        haveStart_ = true;
        if (set_) set_(start_);
    }

  private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T start_{};
    T end_{};
    bool haveStart_ = false;
};

} // namespace hs::detail
