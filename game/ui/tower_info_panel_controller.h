// The tower panel: what the tapped tower is (icon filled to its health, name, health percentage, the
// attributes that differ from the defaults and mean something for its sort of tower, with their units, the
// upgrades it has taken) with its sell and degrade buttons. It docks on the side of the screen away from
// the tower, so it never hides what it describes. Driven only by the interface root.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/tween/ease.h"
#include "engine/ui/ui_ref.h"
#include "game/core/game_types.h"
#include "game/ui/tower_handle.h"

namespace hs {
class RectTransform;
class Text;
class UiImage;
} // namespace hs

namespace hs::game {

struct LevelData_SO;
class SellButton;
class DegradeButton;
class Tower;

class MovePanel;

// What a tower does with its attack cycle, which decides the attributes worth listing: an attacker shoots
// at targets, a producer runs the cycle without one (a mine's attack time is its work period), a passive
// tower has no cycle (walls, the sun tower).
enum class TowerRole { Attacker, Producer, Passive };

// How the panel lists one attribute (a common one when normalElementType is set, else a special one):
// the roles it is listed for (every role when empty), a common attribute that must be above a value for
// it to mean something (the volley pause needs more than one volley), special attributes whose line
// already says it (a production's "every x s" is the tower's cycle), and the term of its unit after the
// numbers, whose "{x}" takes the production period in seconds.
struct ElementDisplay {
    int normalElementType = -1;
    int specialElementType = -1;
    std::vector<TowerRole> roles;
    int requiresElementType = -1;
    float requiresAbove = 0;
    std::vector<int> hiddenBySpecialElementTypes;
    std::string unitKey;
    void reflect(Reflector& r);
};

class TowerInfoPanelController final : public Component {
  public:
    const char* typeName() const override { return "TowerInfoPanelController"; }
    void reflect(Reflector& r) override;

    UiRef<Transform> towerInfoPanel;
    UiRef<UiImage> towerBaseImage;
    UiRef<UiImage> towerFillImage;
    UiRef<Text> towerNameText;
    UiRef<Text> healthText;
    UiRef<Transform> elementParent;
    UiRef<Transform> upgradeParent;
    TemplateRef elementTemplate;
    TemplateRef upgradeTemplate;
    UiRef<SellButton> sellButton;
    UiRef<DegradeButton> degradeButton;
    Color highHealthColor{0.35f, 1.0f, 0.55f, 1};
    Color normalHealthColor{1.0f, 0.88f, 0.3f, 1};
    Color lowHealthColor{1.0f, 0.29f, 0.33f, 1};
    float touchSizeMulRate = 1.34f;
    bool panelExsit = false;
    TowerHandle currentTower;
    std::vector<uint64_t> currentElement;
    std::vector<uint64_t> currentUpgrade;
    RectTransform* rectTransform = nullptr;
    Vec3 scaleDelta{0.04f, 0.04f, 0};
    float scaleDuration = 0.25f;
    Ease scaleEase = Ease::OutBack;
    Vec3 startScale = Vec3::one();
    // The sliding part; the panel's own rectangle is the dock that changes sides.
    UiRef<MovePanel> movePanel;
    std::vector<ElementDisplay> elementDisplays;
    // Distance of the docked panel from the screen edge, and how far it slides out, on either side.
    float rightMargin = 24;
    float leftMargin = 388;
    float rightSlide = 520;
    float leftSlide = -880;
    bool panelOnLeft = false;

    void OpenPanel();
    void ClosePanel();
    void UpdatePanel(bool anime);
    void UpdateHealth();
    void ResetData();

    void OnClickTowerEvent(Tower* tower);
    void OnClickEmptyEvent();
    void OnClickBuildButtonEvent(const TemplateRef& towerTemplate);
    void OnClickUpgradeButtonEvent();
    void OnTowerDegradeEvent(Tower* tower);
    void OnTowerSellEvent(Tower* tower);
    void OnTowerDeathEvent(Tower* tower);
    void OnTowerGainHpEvent(Tower* tower);
    void OnKeyPressedEvent(const std::string& name);
    void OnEndSelectTowerEvent();
    void OnLevelLoadedEvent(const LevelData_SO* level);
    void OnDisableUIEvent(bool isVictory);
    void OnEnableUIEvent(const LevelData_SO*) {}
    void OnStartSelectTowerEvent(bool) {}

    static TowerRole RoleOf(const Tower& tower);
    // Seconds between two productions of that special attribute (the sun tower's own periods, else the
    // attack time that drives a producer).
    static float ProductionPeriod(const Tower& tower, SpecialElementType type);
    // The display entry of an attribute; null when none is authored (listed for every role, no unit).
    const ElementDisplay* DisplayOf(NormalElementType type) const;
    const ElementDisplay* DisplayOf(SpecialElementType type) const;
    static bool ListedFor(const ElementDisplay* display, const Tower& tower);
    // The localized unit, its "{x}" filled with the period.
    std::string UnitText(const ElementDisplay* display, float period) const;

    // "<color=#RRGGBBAA> 30%</color>" and the colour of that health fraction.
    std::string HealthText(float fraction) const;
    Color HealthColor(float fraction) const;

  protected:
    void awake() override;

  private:
    void DisplayElement(const std::string& icon, Color color, const std::string& nameKey,
                        const std::string& describeKey, float left, float right, bool reverse,
                        const std::string& unit);
    // Docks the panel on the side of the screen away from the tower, unless that side hides the tower
    // or the spawnpoint nearest to it and the other does not; true when the side changed.
    bool DockAwayFrom(const Tower& tower);
    void Dock(bool left);
    void ClearLists();
    GameObject* Create(const TemplateRef& what, Transform* parent);
};

} // namespace hs::game
