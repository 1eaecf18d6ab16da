// The full-screen colour tone: three factors that multiply the red, green and blue of the finished frame
// (1, 1, 1 leaves it unchanged; each factor 0..2). Put one on the camera object.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/render_types.h"

namespace hs {

class ScreenTone : public Component {
  public:
    const char* typeName() const override { return "ScreenTone"; }
    void reflect(Reflector& r) override;

    Vec3 tone() const { return tone_; }
    void setTone(Vec3 factors);
    bool isNeutral() const;
    // Part of the screen it covers, in screen fractions (x, y from the top left); the game uses the whole.
    Rect area() const { return area_; }
    void setArea(const Rect& fractions) { area_ = fractions; }

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    Vec3 tone_{1, 1, 1};
    Rect area_{0, 0, 1, 1};
};

} // namespace hs
