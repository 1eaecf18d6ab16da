// One owned tower in the card selection: icon, base build cost and name in its tech colour. Pressing it
// adds the tower to the card list, or takes it off when it is on the list (then the button is marked).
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

class TowerSelectButton final : public Component, public IPointerDownHandler {
  public:
    const char* typeName() const override { return "TowerSelectButton"; }
    void reflect(Reflector& r) override;

    PreparePanelController* preparePanelController = nullptr;
    UiRef<Button> button = SelfRef<Button>();
    UiRef<UiImage> iconImage;
    UiRef<Text> costText;
    // Tinted by tech level and bound to the tower's name term.
    UiRef<Text> nameText;
    UiRef<UiImage> selectLineImage;
    UiRef<Describe> describe = SelfRef<Describe>();
    TemplateRef currentTower;

    const TemplateRef& CurrentTower() const { return currentTower; }
    std::string TowerName() const;
    void Init(PreparePanelController* panel, const TemplateRef& tower);
    // On the card list: not pressable for adding, framed.
    void Select();
    void CancelSelect();
    bool IsSelected() const;
    void Flash();

    void onPointerDown(const PointerEvent& e) override;
};

} // namespace hs::game
