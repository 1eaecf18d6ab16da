// The tower panel: what the tapped tower is (icon filled to its health, name, health percentage, the
// attributes that differ from the defaults, the upgrades it has taken) with its sell and degrade buttons.
// Driven only by the interface root.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/tween/ease.h"
#include "engine/ui/ui_ref.h"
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

    // "<color=#RRGGBBAA> 30%</color>" and the colour of that health fraction.
    std::string HealthText(float fraction) const;
    Color HealthColor(float fraction) const;

  protected:
    void awake() override;

  private:
    void DisplayElement(const std::string& icon, Color color, const std::string& nameKey,
                        const std::string& describeKey, float left, float right, bool reverse);
    void ClearLists();
    GameObject* Create(const TemplateRef& what, Transform* parent);
};

} // namespace hs::game
