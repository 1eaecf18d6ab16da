// The root of the in-level interface and its only listener: it subscribes to the level, cursor and
// keyboard hubs once and hands each notification to the panels in a fixed order. The panels subscribe to
// nothing themselves.
//
// It also answers where a player would tap (window pixels) for the headless bot and scripts.
#pragma once

#include <string>

#include "engine/core/reflect.h"
#include "engine/render/render_types.h"
#include "engine/ui/ui_ref.h"
#include "game/core/game_types.h"
#include "game/core/singleton.h"

namespace hs::game {

struct LevelData_SO;
class Tower;
class UpgradePanelController;
class BuildPanelController;
class MoneyPanelController;
class RockPanelController;
class TowerInfoPanelController;
class DescribePanelController;
class CursorSquareController;
class TowerRangePreviewController;
class TowerPreviewController;
class TimeScaleController;
class TimePanelController;
class WeatherPanelController;
class PreparePanelController;

class UIManager final : public Singleton<UIManager> {
  public:
    const char* typeName() const override { return "UIManager"; }
    void reflect(Reflector& r) override;

    // The panels, found below the root by these paths when it is created (tests may set them directly).
    UiRef<Transform> midAnchor;
    UpgradePanelController* upgradePanelController = nullptr;
    BuildPanelController* buildPanelController = nullptr;
    MoneyPanelController* moneyPanelController = nullptr;
    RockPanelController* rockPanelController = nullptr;
    TowerInfoPanelController* towerInfoPanelController = nullptr;
    DescribePanelController* describePanelController = nullptr;
    CursorSquareController* cursorSquareController = nullptr;
    TowerRangePreviewController* towerRangePreviewController = nullptr;
    TowerPreviewController* towerPreviewController = nullptr;
    TimeScaleController* timeScaleController = nullptr;
    TimePanelController* timePanelController = nullptr;
    WeatherPanelController* weatherPanelController = nullptr;
    PreparePanelController* preparePanelController = nullptr;

    // The two previews live in the world, not on the canvas: made from these templates at creation.
    TemplateRef towerPreviewTemplate;
    TemplateRef towerRangePreviewTemplate;
    // The part of the tree hidden between levels (everything but messages and dialogs).
    UiRef<Transform> levelHud;

    // ---- where to tap, in window pixels; empty when the element is not on screen ----
    Rect BuildCardScreenRect(int index) const;
    Rect StartButtonScreenRect() const;
    Rect SelectButtonScreenRect() const;
    Rect UpgradeButtonScreenRect(int index) const;
    Rect SellButtonScreenRect() const;
    Rect DegradeButtonScreenRect() const;
    Rect TimeScaleButtonScreenRect(int index) const;
    // Any element by its path below the root ("Hud/BuildPanel/Cards/Card0").
    Rect ElementScreenRect(const std::string& path) const;

    // ---- dispatch (public so tests can drive the root without the hubs) ----
    void OnClickEmptyEvent();
    void OnClickTowerEvent(Tower* tower);
    void OnClickUpgradeButtonEvent();
    void OnClickBuildButtonEvent(const TemplateRef& towerTemplate);
    void OnExitBuildModeEvent(bool hasbuild);
    void OnExitBuildModeEvent2(bool hasbuild);
    void OnTowerSellEvent(Tower* tower);
    void OnTowerDegradeEvent(Tower* tower);
    void OnDescribePanelEnableEvent(GameObject* caller, const std::string& title, const std::string& describe,
                                    bool onlyText);
    void OnDescribePanelDisableEvent();
    void OnLevelLoadedEvent(const LevelData_SO* level);
    void OnEnableUIEvent(const LevelData_SO* level);
    void OnDisableUIEvent(bool isVictory);
    void OnTowerDeathEvent(Tower* tower);
    void OnTowerGainHpEvent(Tower* tower);
    void OnMoneyUpdateEvent(int money);
    void OnRockUpdateEvent(int rock);
    void OnTechUpgradeEvent(int level);
    void OnTimeUpdateEvent(float seconds);
    void OnStartNewDayEvent(int day);
    void OnTimeStateChangeEvent(int day, TimeState state);
    void OnWeatherChangeEvent();
    void OnStartSelectTowerEvent(bool first);
    void OnEndSelectTowerEvent(bool first);
    void OnRefreshBuildButtonEvent();
    void OnKeyPressedEvent(const std::string& name);
    void OnLevelUnloadEvent();

    // Finds the panels again (after a test replaced parts of the tree).
    void FindPanels();

  protected:
    void Awake() override;
    void OnDestory() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    bool updatesOnRealTime() const override { return true; }

  private:
    // Keeps the canvas scaled so that the whole reference area fits the screen's shape.
    void FitToScreen();
    void Subscribe(bool on);
    void ShowLevelHud(bool on);
    // Sets the global time scale to the normal speed (1 without a speed bar).
    void ResumeGameTime();

    std::string upgradePath_ = "UpgradePanel", buildPath_ = "BuildPanel", moneyPath_ = "MoneyPanel",
                rockPath_ = "RockPanel", towerInfoPath_ = "TowerInfoPanel", describePath_ = "DescribePanel",
                cursorSquarePath_ = "CursorSquare", timeScalePath_ = "TimeScalePanel",
                timePath_ = "TimePanel", weatherPath_ = "WeatherPanel", preparePath_ = "PreparePanel";
    uint64_t previewId_ = 0, rangePreviewId_ = 0;
    bool subscribed_ = false;
    Vec2 fittedScreen_{};
};

} // namespace hs::game
