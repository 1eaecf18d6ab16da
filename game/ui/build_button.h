// One tower card of the build panel: the tower's glyph in its colour, its name, its build cost (green when
// affordable, red when not), its tech-level stripe and its cooldown wipe. A press while it is available
// puts the cursor into build mode for the tower; pressing the selected card again leaves build mode.
// A card that cannot be used says why on its face (a lock below the tech level, a clock while cooling
// down, a play mark while it waits for the fight, a red price) and, when pressed, in the refusal notice.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/tween/ease.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_ref.h"
#include "game/ui/ui_util.h"

namespace hs {
class Button;
class Text;
class UiImage;
} // namespace hs

namespace hs::game {

struct TowerData_SO;

class BuildButton final : public Component,
                          public IPointerEnterHandler,
                          public IPointerExitHandler,
                          public IPointerClickHandler,
                          public IPointerDownHandler {
  public:
    const char* typeName() const override { return "BuildButton"; }
    void reflect(Reflector& r) override;

    // ---- authored parts (paths below the card) ----
    UiRef<Button> button = SelfRef<Button>();
    UiRef<UiImage> iconImage;
    UiRef<Text> costText;
    UiRef<UiImage> techLevelImage;
    UiRef<Text> shortCutText;
    UiRef<Text> nameLocalize;
    UiRef<UiImage> selectLineImage;
    // Looks of the selection frame (its outline colour) while hovered and while selected.
    Color selectLine1{0.6f, 0.95f, 1.0f, 0.6f};
    Color selectLine2{1.0f, 1.0f, 1.0f, 1.0f};
    UiRef<UiImage> cdImage;
    // The marks of why the card is out of use; each is optional.
    UiRef<Transform> lockMark;
    UiRef<Transform> clockMark;
    UiRef<Transform> waitMark;
    Vec3 scaleDelta{0.12f, 0.12f, 0};
    float scaleDuration = 0.3f;
    Ease scaleEase = Ease::OutBack;

    // ---- state ----
    bool isSelected = false;
    TemplateRef buildTowerTemplate;
    // The kind data of the card's tower (what the tower of the template carries).
    const TowerData_SO* tower = nullptr;
    std::string titleTextKey, describeTextKey;
    float cdTimeTotal = 0, cdTime = 0;
    std::string shortcutKey;
    bool firstCheck = false;
    Vec3 startScale = Vec3::one();

    bool IsSelected() const { return isSelected; }
    const TemplateRef& BuildTowerTemplate() const { return buildTowerTemplate; }
    const TowerData_SO* Tower() const { return tower; }
    // Available: a press now enters build mode (the button's interactable flag).
    bool Available() const;
    // The money a build costs now (the level's cost rate applied).
    int BuildCost() const;

    void Init(const TemplateRef& towerTemplate, const std::string& shortcut);
    void CheckCondition(bool flash);
    void SetCooldown();
    void RefreshCoolDown();
    void ScaleButton();
    void OnButtonClicked();
    // A press on a card out of use: the notice names the reason above the card.
    void OnButtonFailedClicked();
    // Why a press would be refused now ("UI_Refuse_TechLevel" with its level in args), or empty. The
    // order is the order a player can do something about it: tech level, the fight, cooldown, money.
    std::string RefusalTerm(std::vector<std::pair<std::string, std::string>>* args = nullptr) const;
    void OnKeyPressedEvent(const std::string& name);
    void OnExitBuildModeEvent(bool hasbuild);
    void DestorySelf();

    void onPointerEnter(const PointerEvent& e) override;
    void onPointerExit(const PointerEvent& e) override;
    void onPointerClick(const PointerEvent&) override {}
    void onPointerDown(const PointerEvent& e) override;

  protected:
    void awake() override;
    void update() override;
    bool updatesOnRealTime() const override { return true; }

  private:
    void ShowFrame(Color look);
    void HideFrame();
    void Flash();
    // Shows the one mark that goes with the reason.
    void ShowReasonMark(const std::string& term);
};

} // namespace hs::game
