// Clips the drawing and the touches of everything below to this element's rectangle (scroll viewports).
#pragma once

#include "engine/core/component.h"

namespace hs {

class RectMask : public Component {
  public:
    const char* typeName() const override { return "RectMask"; }

  protected:
    void onEnable() override;
    void onDisable() override;
};

} // namespace hs
