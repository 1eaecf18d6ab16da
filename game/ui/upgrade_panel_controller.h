// The upgrade panel beside the tower panel: one UpgradeButton per upgrade the selected tower can take next.
// With Left Shift held, buying or taking back an upgrade moves on to the nearest tower of the same kind
// still at the old level, so one shortcut can treat a whole group. The first time in a level that an
// upgrade waits for the sun tower, the sun tower is pointed out on the map, and its own upgrade when its
// panel opens.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/render/render_types.h"
#include "engine/tween/ease.h"
#include "engine/ui/ui_ref.h"
#include "game/ui/tower_handle.h"

namespace hs {
class RectTransform;
}

namespace hs::game {

struct LevelData_SO;
class Tower;
class UpgradeButton;

class UpgradePanelController final : public Component {
  public:
    const char* typeName() const override { return "UpgradePanelController"; }
    void reflect(Reflector& r) override;

    TemplateRef upgradeButton;
    std::vector<std::string> shortcutKeyList;
    TowerHandle lastTower;
    std::vector<UpgradeButton*> upgradeButtonList;
    bool buttonIsExsit = false;
    RectTransform* rectTransform = nullptr;
    Vec3 scaleDelta{0.08f, 0.08f, 0};
    float scaleDuration = 0.25f;
    Ease scaleEase = Ease::OutBack;
    // Where the buttons are created (a column layout); the panel itself when empty.
    UiRef<Transform> buttonParent;
    // The world marker that points the sun tower out, and how long it and the button's pulse last.
    TemplateRef sunTowerHint;
    float pointOutSeconds = 6;

    void DisplayUpgrade(Tower* tower);
    void CancelUpgrade();
    void ResetData();

    void OnClickTowerEvent(Tower* tower);
    void OnClickUpgradeButtonEvent();
    void OnTowerDegradeEvent(Tower* tower);
    void OnClickEmptyEvent();
    void OnClickBuildButtonEvent(const TemplateRef& towerTemplate);
    void OnTowerSellEvent(Tower* tower);
    void OnTowerDeathEvent(Tower* tower);
    void OnMoneyUpdateEvent(int money);
    void OnRockUpdateEvent(int rock);
    void OnTechUpgradeEvent(int level);
    void OnKeyPressedEvent(const std::string& name);
    void OnLevelLoadedEvent(const LevelData_SO*);
    void OnDisableUIEvent(bool isVictory);
    void OnEnableUIEvent(const LevelData_SO*) {}

    Rect ButtonScreenRect(int index) const;

    // Once per level: marks the main sun tower on the map until its panel opens (or the time is up), and
    // then pulses its first upgrade.
    void PointOutSunTower();
    bool SunTowerPointedOut() const { return pointOutUsed_; }
    // The marker on the map, while it is there.
    GameObject* SunTowerHintObject() const;

  private:
    // After an upgrade (levelStep -1) or a degrade (+1): the nearest tower of the kind at the old level.
    void ChainSelection(int levelStep);
    void CheckAll();
    void DestroyButtons();
    void DropSunTowerHint();

    bool pointOutUsed_ = false;
    bool pointUpgradeNext_ = false;
    uint64_t hintId_ = 0;
};

} // namespace hs::game
