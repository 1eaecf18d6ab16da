// One card slot of the card selection: empty, or holding a card of the list with its icon, name, tech
// stripe and shortcut number. Tapping a held card takes it off the list.
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_ref.h"
#include "game/ui/ui_util.h"

namespace hs {
class Button;
class Text;
class UiImage;
} // namespace hs

namespace hs::game {

class PreparePanelController;
class Describe;

class TowerHoldButton final : public Component, public IPointerClickHandler {
  public:
    const char* typeName() const override { return "TowerHoldButton"; }
    void reflect(Reflector& r) override;

    PreparePanelController* preparePanelController = nullptr;
    UiRef<Button> button = SelfRef<Button>();
    UiRef<UiImage> iconImage;
    UiRef<UiImage> selectImage;
    UiRef<UiImage> techLevelImage;
    UiRef<Text> nameLocalize;
    UiRef<Describe> describe = SelfRef<Describe>();
    UiRef<Text> shortCutText;
    TemplateRef currentTower;
    int buttonIndex = 0;

    const TemplateRef& CurrentTower() const { return currentTower; }
    void SetIndex(int index);
    void SetNewTower(const TemplateRef& tower);
    void ClearTower();
    // "1" to "9" for slots 0 to 8, then "0", "-" and "="; empty beyond.
    static const char* ShortcutLabel(int index);

    void onPointerClick(const PointerEvent& e) override;

  protected:
    void awake() override { ClearTower(); }
};

} // namespace hs::game
