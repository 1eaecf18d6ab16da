// The row of build cards at the bottom edge: one BuildButton per tower the player took into the level, in
// card-list order. It slides in with the interface, refreshes availability on money and tech changes,
// runs the cards' shortcuts and rebuilds itself when the card list changes.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/render/render_types.h"
#include "engine/routine/routine.h"
#include "engine/ui/ui_ref.h"

namespace hs {
class RectTransform;
}

namespace hs::game {

struct LevelData_SO;
class BuildButton;
class MovePanel;

class BuildPanelController final : public Component {
  public:
    const char* typeName() const override { return "BuildPanelController"; }
    void reflect(Reflector& r) override;

    TemplateRef buildButton;
    std::vector<std::string> shortcutKeyList;
    std::vector<BuildButton*> buildButtonList;
    bool buttonExsit = false;
    bool buildMode = false;
    RectTransform* rectTransform = nullptr;
    float changeMoveDuration = 1;
    float changeFadeDuration = 0.5f;
    Vec3 startPos;
    // Where the cards are created (a row layout below the panel); the panel itself when empty.
    UiRef<Transform> buttonParent;

    const std::vector<BuildButton*>& BuildButtonList() const { return buildButtonList; }

    // towers is the player's current card list; a "SecretTower" card is replaced in it (see the .cpp).
    void CreateButtons(std::vector<TemplateRef>& towers);
    void DeleteButtons();
    void ResetData();
    // Rebuilds the panel from the current card list: slides out, new cards, slides in.
    void Refresh();

    void OnLevelLoadedEvent(const LevelData_SO* level);
    void OnEnableUIEvent(const LevelData_SO* level);
    void OnDisableUIEvent(bool isVictory);
    void OnMoneyUpdateEvent(int money);
    void OnTechUpgradeEvent(int level);
    void OnKeyPressedEvent(const std::string& name);
    void OnClickBuildButtonEvent(const TemplateRef& towerTemplate);
    void OnExitBuildModeEvent(bool hasbuild);
    void OnStartSelectTowerEvent(bool first);
    void OnEndSelectTowerEvent(bool first);
    void OnRefreshBuildButtonEvent();

    // Window pixels of card i, empty when there is no such card (scripts tap it).
    Rect ButtonScreenRect(int index) const;

  protected:
    void awake() override;

  private:
    Routine RefreshIE();
    MovePanel* Mover() const;
    // Back at the resting place with no slide running.
    void PlaceAtStart();
    // Bumped whenever the cards are rebuilt, so a late "delete after the slide" spares new cards.
    int generation_ = 0;
};

} // namespace hs::game
