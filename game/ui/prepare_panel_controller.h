// The preparation panel: the start button and the button that opens the card selection, where the player
// picks which owned towers go into the level (at most MaxSelectTower cards). Closing the selection
// rebuilds the build cards.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "engine/render/render_types.h"
#include "engine/routine/routine.h"
#include "engine/ui/ui_ref.h"

namespace hs {
class Button;
}

namespace hs::game {

struct LevelData_SO;
class TowerHoldButton;
class TowerSelectButton;
class FadePanel;

class PreparePanelController final : public Component {
  public:
    const char* typeName() const override { return "PreparePanelController"; }
    void reflect(Reflector& r) override;

    UiRef<Button> startButton;
    UiRef<Button> selectButton;
    UiRef<FadePanel> selectPanel;
    UiRef<Transform> holdTowerParent;
    UiRef<Transform> selectTowerParent;
    UiRef<Button> closeButton;
    TemplateRef holdTowerTemplate;
    TemplateRef canBuildTowerTemplate;
    std::string closeKey = "Escape";
    std::vector<TowerHoldButton*> towerHoldButtons;
    std::vector<TowerSelectButton*> towerSelectButtons;
    bool coolDown = false;
    bool panelExsit = false;
    bool firstSelect = false;

    void OnEnableUIEvent(const LevelData_SO* level);
    void OnStartSelectTowerEvent(bool first);
    void OnEndSelectTowerEvent();
    void OnKeyPressedEvent(const std::string& name);
    void ClickStartButton();
    void ClickPrepareButton() { OpenSelectPanel(); }
    void ClickHoldButton(int index);
    void ClickSelectTowerButton(const std::string& towerName, bool state);
    void OpenSelectPanel();
    void CloseSelectPanel();
    void Refresh();

    Rect StartButtonScreenRect() const;
    Rect SelectButtonScreenRect() const;

  protected:
    void awake() override;

  private:
    void MoveInButtons();
    void MoveOutButtons();
    Routine CloseIE();
};

} // namespace hs::game
