// One mark of the tower panel's upgrade history: the upgrade's icon, with its name and its effects (without
// percentages) as the tooltip.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_ref.h"

namespace hs {
class UiImage;
}

namespace hs::game {

class HistoryUpgradeInfo final : public Component, public IPointerEnterHandler, public IPointerExitHandler {
  public:
    const char* typeName() const override { return "HistoryUpgradeInfo"; }
    void reflect(Reflector& r) override;

    UiRef<UiImage> upgradeImage;
    UiRef<UiImage> selectLineImage;
    std::string titleText;
    std::string describeText;

    void Init(const std::string& icon, const std::string& title, const std::string& describe);

    void onPointerEnter(const PointerEvent& e) override;
    void onPointerExit(const PointerEvent& e) override;
};

} // namespace hs::game
