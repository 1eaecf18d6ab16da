// An alpha group: fades a whole subtree and decides whether it can be used and whether it takes touches.
// Values multiply (alpha) or combine (the flags) down the tree unless ignoreParentGroups is set.
#pragma once

#include "engine/core/component.h"

namespace hs {

class CanvasGroup : public Component {
  public:
    const char* typeName() const override { return "CanvasGroup"; }
    void reflect(Reflector& r) override;

    float alpha = 1;
    // Widgets below can be used (a non-interactable group greys them and lets touches through them).
    bool interactable = true;
    // Elements below can be hit at all; off lets every touch through the subtree.
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

  protected:
    void onEnable() override;
    void onDisable() override;
};

} // namespace hs
