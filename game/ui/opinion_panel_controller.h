// The settings panel: every widget shows the settings manager's value when the panel opens, each change
// reaches the manager at once, and closing the panel writes the file. The panel is a persistent canvas
// of its own, made from its template the first time a settings button asks for it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/core/game_types.h"
#include "game/core/singleton.h"
#include "game/services/opinion_manager.h"

namespace hs {
class Dropdown;
class Slider;
class Toggle;
} // namespace hs

namespace hs::game {

// One entry of a drop-down list: the text shown (or a localization term) and the value it stands for.
template <class T> struct DropdownData {
    std::string text;
    T value{};

    void reflect(Reflector& r) {
        r.field("text", text);
        r.field("value", value);
    }
};

class OpinionPanelController final : public Singleton<OpinionPanelController> {
  public:
    static constexpr const char* kPanelTemplate = "ui/settings/OpinionPanel";

    const char* typeName() const override { return "OpinionPanelController"; }

    std::string closeKey = "Escape";
    // Widgets, as paths below the panel's root.
    std::string languageDropdown = "Panel/Dialog/Left/Language/Dropdown";
    // Says, during a level, why the list holds one language.
    std::string languageLockedHint = "Panel/Dialog/Left/Language/Locked";
    std::vector<DropdownData<std::string>> languageData;
    std::string musicVolume = "Panel/Dialog/Left/Music/Slider";
    std::string soundEffectVolume = "Panel/Dialog/Left/Sound/Slider";
    int mulRate = 5;
    std::string resolutionDropdown = "Panel/Dialog/Left/Resolution/Dropdown";
    std::vector<DropdownData<DisplaySize>> resolutionData;
    std::string windowToggle = "Panel/Dialog/Left/Display/Window";
    std::string fullScreenToggle = "Panel/Dialog/Left/Display/FullScreen";
    std::string particalDropdown = "Panel/Dialog/Left/Partical/Dropdown";
    std::vector<DropdownData<int>> particalData;
    std::string enableDamageNumberToggle = "Panel/Dialog/Right/DamageNumber/On";
    std::string disableDamagerNumberToggle = "Panel/Dialog/Right/DamageNumber/Off";
    std::string enableAutoBorderMoveToggle = "Panel/Dialog/Right/AutoBorderMove/On";
    std::string disableAutoBorderMoveToggle = "Panel/Dialog/Right/AutoBorderMove/Off";
    std::string movementDropdown = "Panel/Dialog/Right/Movement/Dropdown";
    std::vector<DropdownData<MouseMovementMode>> movementData;
    // The comfort options, in the same panel.
    std::string enableScreenShakeToggle = "Panel/Dialog/Right/ScreenShake/On";
    std::string disableScreenShakeToggle = "Panel/Dialog/Right/ScreenShake/Off";
    std::string enableReducedFlashingToggle = "Panel/Dialog/Right/ReducedFlashing/On";
    std::string disableReducedFlashingToggle = "Panel/Dialog/Right/ReducedFlashing/Off";
    std::string interfaceScaleDropdown = "Panel/Dialog/Right/InterfaceScale/Dropdown";
    std::vector<int> interfaceScaleData{90, 100, 110, 125, 150};
    std::string enableColourBlindToggle = "Panel/Dialog/Right/ColourBlind/On";
    std::string disableColourBlindToggle = "Panel/Dialog/Right/ColourBlind/Off";
    std::string enableUndoBuildToggle = "Panel/Dialog/Right/UndoBuild/On";
    std::string disableUndoBuildToggle = "Panel/Dialog/Right/UndoBuild/Off";
    std::string closeButton = "Panel/Dialog/Close";
    // The fading dialog (a FadePanel) and the rows hidden where they do not apply.
    std::string panel = "Panel";
    std::string resolutionRow = "Panel/Dialog/Left/Resolution";
    std::string displayModeRow = "Panel/Dialog/Left/Display";
    std::string movementRow = "Panel/Dialog/Right/Movement";

    // The panel of this world, made from its template when there is none yet (null without content).
    static OpinionPanelController* Ensure(World& world);

    void OpenPanel();
    void ClosePanel();
    void InitPanel();
    void SaveChanges();
    bool IsOpen() const { return open_; }

    // Widget handlers: each reads its widget and changes the settings manager at once.
    void SetLanguage();
    void SetMusicVolume();
    void SetSoundEffectVolume();
    void SetScreenResolution();
    void SetDisplayMode();
    void SetParticalDecrease();
    void SetDamageNumber();
    void SetAutoBorderMove();
    void SetMovementMode();
    void SetScreenShake();
    void SetReducedFlashing();
    void SetInterfaceScale();
    void SetColourBlindPalette();
    void SetUndoBuild();

    // The level state (Preparation or Fight) in which the language is locked.
    static bool InLevel();
    // Slider steps to decibels: the lowest step is silent.
    static int MusicLevelFor(float sliderValue, int mulRate);
    static int SoundLevelFor(float sliderValue, int mulRate);

    void reflect(Reflector& r) override;

  protected:
    void Awake() override;
    void start() override;
    void OnDestory() override;
    bool updatesOnRealTime() const override { return true; }

  private:
    void Bind();
    void OnKeyPressedEvent(const std::string& key);
    void RefreshLanguageDropDown();
    void RefreshParticalDropDown();
    void RefreshMoveButtonDropDown();
    void RefreshResolutionDropDown();
    void RefreshInterfaceScaleDropDown();
    void SetRowShown(const std::string& row, bool shown);
    static void SetPair(Toggle* on, Toggle* off, bool value);
    Dropdown* DropdownAt(const std::string& path) const;
    Slider* SliderAt(const std::string& path) const;
    Toggle* ToggleAt(const std::string& path) const;

    bool bound_ = false;
    bool open_ = false;
    bool listening_ = false;
    // The language list as shown (one entry during a level): indexes into languageData.
    std::vector<size_t> shownLanguages_;
    std::vector<DisplaySize> shownResolutions_;
};

} // namespace hs::game
