// The in-level menu: pauses the fight while open, and restarts or leaves the level after a question.
#pragma once

#include <functional>
#include <string>

#include "game/core/singleton.h"

namespace hs::game {

class LevelMenuController final : public Singleton<LevelMenuController> {
  public:
    const char* typeName() const override { return "LevelMenuController"; }

    std::string restartDescribeKey = "UI_LevelMenu_RestartQuestion";
    std::string exitDescribeKey = "UI_LevelMenu_ExitQuestion";
    bool autoPause = true;
    // The menu's dialog (with its FadePanel) and its own confirmation dialog, as paths from this object.
    std::string panelPath = "MenuPanel";
    std::string confirmPath = "Confirm";

    void OpenPanel();
    void ClosePanel();
    void ClickOpinionButton();
    void ClickRestartButton();
    void ClickRestartButtonYes();
    void ClickRestartButtonNo() { CloseConfirm(); }
    void ClickExitButton();
    void ClickExitButtonYes();
    void ClickExitButtonNo() { CloseConfirm(); }
    void DisableAutoPause() { autoPause = false; }
    void EnableAutoPause() { autoPause = true; }

    bool IsOpen() const { return open; }

    // Seams to the in-level panels: the speed buttons (TimeScaleController.OnClickButton(0) pauses, (1)
    // is normal speed), the confirmation dialog (SelectPanelController.InitPanel; used only when the menu
    // has no dialog of its own at confirmPath) and the settings panel. Unset, the pause goes straight to
    // the level state manager and the settings panel is the game's own.
    std::function<void(bool pause)> selectTimeScale;
    std::function<void(const std::string& question, std::function<void()> yes)> askConfirm;
    std::function<void()> openOpinionPanel;

    void reflect(Reflector& r) override {
        r.field("restartDescribeKey", restartDescribeKey);
        r.field("exitDescribeKey", exitDescribeKey);
        r.field("autoPause", autoPause);
        r.field("panelPath", panelPath);
        r.field("confirmPath", confirmPath);
    }

  protected:
    void start() override;
    // The menu button shows only while a level is being played (the manager outlives the battle scene).
    void update() override;
    bool updatesOnRealTime() const override { return true; }

  private:
    bool PausesNow() const;
    void SelectPause(bool pause);
    void AskConfirm(const std::string& term, std::function<void()> yes);
    void CloseConfirm();
    void Bind(const std::string& path, std::function<void()> fn);

    bool open = false;
    std::function<void()> confirmYes;
};

} // namespace hs::game
