// The settings panel: widgets filled from the settings manager, handlers that change it at once.
#include "game/ui/opinion_panel_controller.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/template_library.h"
#include "engine/i18n/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/core/game_content.h"
#include "game/core/key_board_event_hander.h"
#include "game/core/level_state_manager.h"
#include "game/services/audio_manager.h"
#include "game/ui/menus/fade_panel.h"
#include "game/ui/menus/menu_util.h"

namespace hs::game {

// Joins the settings widgets to OpinionManager in both directions. Widgets are named by paths and
// looked up at each use, so a path that finds nothing leaves its widget out. Ensure finds or makes
// the one panel; OpenPanel binds the handlers, fills the widgets without notifying them and
// listens for the close key. After that a change in a widget runs a Set method, which reads the
// widget back and passes the value to the manager, and ClosePanel saves. The shown lists translate
// dropdown positions into languages and sizes, so they must match the options last set.
void OpinionPanelController::reflect(Reflector& r) {
    r.field("closeKey", closeKey);
    r.field("languageDropdown", languageDropdown);
    r.field("languageLockedHint", languageLockedHint);
    r.field("languageData", languageData);
    r.field("musicVolume", musicVolume);
    r.field("soundEffectVolume", soundEffectVolume);
    // The lower bound matters, because InitPanel divides the stored volumes by this rate.
    r.field("mulRate", mulRate, {.min = 1, .max = 100});
    r.field("resolutionDropdown", resolutionDropdown);
    r.field("resolutionData", resolutionData);
    r.field("windowToggle", windowToggle);
    r.field("fullScreenToggle", fullScreenToggle);
    r.field("particalDropdown", particalDropdown);
    r.field("particalData", particalData);
    r.field("enableDamageNumberToggle", enableDamageNumberToggle);
    r.field("disableDamagerNumberToggle", disableDamagerNumberToggle);
    r.field("enableAutoBorderMoveToggle", enableAutoBorderMoveToggle);
    r.field("disableAutoBorderMoveToggle", disableAutoBorderMoveToggle);
    r.field("movementDropdown", movementDropdown);
    r.field("movementData", movementData);
    r.field("enableScreenShakeToggle", enableScreenShakeToggle);
    r.field("disableScreenShakeToggle", disableScreenShakeToggle);
    r.field("enableReducedFlashingToggle", enableReducedFlashingToggle);
    r.field("disableReducedFlashingToggle", disableReducedFlashingToggle);
    r.field("interfaceScaleDropdown", interfaceScaleDropdown);
    r.field("interfaceScaleData", interfaceScaleData);
    r.field("enableColourBlindToggle", enableColourBlindToggle);
    r.field("disableColourBlindToggle", disableColourBlindToggle);
    r.field("enableUndoBuildToggle", enableUndoBuildToggle);
    r.field("disableUndoBuildToggle", disableUndoBuildToggle);
    r.field("closeButton", closeButton);
    r.field("panel", panel);
    r.field("resolutionRow", resolutionRow);
    r.field("displayModeRow", displayModeRow);
    r.field("movementRow", movementRow);
}

// Returns the panel already in the world, or makes one from its template. The result is null when
// there is no content system, no template library or the template fails, so callers must check it.
OpinionPanelController* OpinionPanelController::Ensure(World& world) {
    if (auto* existing = world.instance<OpinionPanelController>()) return existing;
    auto* content = world.getSystem<GameContent>();
    const TemplateLibrary* templates = content ? content->templates() : nullptr;
    if (!templates) return nullptr;
    Diagnostics diag;
    GameObject* made = templates->instantiate(kPanelTemplate, world, nullptr, diag);
    if (!made) {
        diag.log();
        Log::error(std::string("Settings panel: the template ") + kPanelTemplate + " could not be made");
        return nullptr;
    }
    // Looked up again instead of taken from the made object, so it is null if the template did not
    // bring a controller with it.
    return world.instance<OpinionPanelController>();
}

void OpinionPanelController::Awake() {
    // Closed until a button opens it.
    if (GameObject* p = menus::FindObject(*this, panel)) p->setActive(false);
}

void OpinionPanelController::start() {
    Bind();
}

// A panel destroyed while open is still registered for key presses, so the listener is removed
// before the base class finishes the teardown.
void OpinionPanelController::OnDestory() {
    if (listening_)
        KeyBoardEventHander::RemoveKeyPressedEvent(this, &OpinionPanelController::OnKeyPressedEvent);
    listening_ = false;
    Singleton<OpinionPanelController>::OnDestory();
}

Dropdown* OpinionPanelController::DropdownAt(const std::string& path) const {
    return menus::FindIn<Dropdown>(*this, path);
}
Slider* OpinionPanelController::SliderAt(const std::string& path) const {
    return menus::FindIn<Slider>(*this, path);
}
Toggle* OpinionPanelController::ToggleAt(const std::string& path) const {
    return menus::FindIn<Toggle>(*this, path);
}

// Both start and OpenPanel call this, since a panel just made by Ensure can be opened before its
// start has run. The flag lets the first call win; a second pass would add each handler again and
// run it twice for one change.
void OpinionPanelController::Bind() {
    if (bound_) return;
    bound_ = true;
    // The callbacks keep the handler but not the path, which is needed only during the binding.
    // They also drop the new value, as the handlers read the widget themselves.
    auto onDropdown = [this](const std::string& path, void (OpinionPanelController::*handler)()) {
        if (Dropdown* d = DropdownAt(path))
            d->onValueChanged.add([this, handler](int) { (this->*handler)(); });
    };
    // Both toggles of a pair call the same handler, so one switch may run it twice. That does no
    // harm, because the handler sets a state read from the widgets and does not flip one.
    auto onToggles = [this](const std::string& on, const std::string& off,
                            void (OpinionPanelController::*handler)()) {
        for (const std::string* path : {&on, &off})
            if (Toggle* t = ToggleAt(*path))
                t->onValueChanged.add([this, handler](bool) { (this->*handler)(); });
    };
    onDropdown(languageDropdown, &OpinionPanelController::SetLanguage);
    onDropdown(resolutionDropdown, &OpinionPanelController::SetScreenResolution);
    onDropdown(particalDropdown, &OpinionPanelController::SetParticalDecrease);
    onDropdown(movementDropdown, &OpinionPanelController::SetMovementMode);
    onDropdown(interfaceScaleDropdown, &OpinionPanelController::SetInterfaceScale);
    if (Slider* s = SliderAt(musicVolume)) s->onValueChanged.add([this](float) { SetMusicVolume(); });
    if (Slider* s = SliderAt(soundEffectVolume))
        s->onValueChanged.add([this](float) { SetSoundEffectVolume(); });
    onToggles(windowToggle, fullScreenToggle, &OpinionPanelController::SetDisplayMode);
    onToggles(enableDamageNumberToggle, disableDamagerNumberToggle, &OpinionPanelController::SetDamageNumber);
    onToggles(enableAutoBorderMoveToggle, disableAutoBorderMoveToggle,
              &OpinionPanelController::SetAutoBorderMove);
    onToggles(enableScreenShakeToggle, disableScreenShakeToggle, &OpinionPanelController::SetScreenShake);
    onToggles(enableReducedFlashingToggle, disableReducedFlashingToggle,
              &OpinionPanelController::SetReducedFlashing);
    onToggles(enableColourBlindToggle, disableColourBlindToggle,
              &OpinionPanelController::SetColourBlindPalette);
    onToggles(enableUndoBuildToggle, disableUndoBuildToggle, &OpinionPanelController::SetUndoBuild);
    if (auto* b = menus::FindIn<Button>(*this, closeButton)) b->onClick.add([this] { ClosePanel(); });
}

// Only preparation and fight count as being in a level. Without a level state manager, as may be
// the case in the menus, the answer is false and the language and resolution can be changed.
bool OpinionPanelController::InLevel() {
    auto* state = LevelStateManager::Instance();
    if (!state) return false;
    LevelState s = state->CurrentLevelState();
    return s == LevelState::Preparation || s == LevelState::Fight;
}

// Turns a slider position into a volume level: at rate 10, -3 gives -30. The cast drops the
// fraction towards zero, so -3.55 gives -35. Positions from -6.9 down count as silent.
int OpinionPanelController::MusicLevelFor(float v, int rate) {
    if (v <= -6.9f) return OpinionSaveData::kSilentDb;
    return static_cast<int>(static_cast<float>(rate) * v);
}

// Here only exactly -7 is silent; at rate 10 a position of -6.95 still gives -69.
int OpinionPanelController::SoundLevelFor(float v, int rate) {
    if (v == -7.0f) return OpinionSaveData::kSilentDb;
    return static_cast<int>(static_cast<float>(rate) * v);
}

// The widgets are filled before the panel is shown, so it does not appear with old values. Opening
// it again while it is open refreshes the widgets, and the listening flag keeps the key listener
// from being added twice.
void OpinionPanelController::OpenPanel() {
    Bind();
    InitPanel();
    open_ = true;
    if (!listening_) {
        KeyBoardEventHander::AddKeyPressedEvent(this, &OpinionPanelController::OnKeyPressedEvent);
        listening_ = true;
    }
    // With a FadePanel on the panel object, the showing is left to it; otherwise the object is
    // simply activated. ClosePanel makes the same choice, so the two must stay in step.
    if (auto* fade = menus::FindIn<FadePanel>(*this, panel))
        fade->OpenPanel();
    else if (GameObject* p = menus::FindObject(*this, panel))
        p->setActive(true);
}

void OpinionPanelController::ClosePanel() {
    // Makes a second close harmless: the close button and the close key can both ask for it, and
    // the settings are saved once.
    if (!open_) return;
    open_ = false;
    // When the close key brought us here, this removes the listener from inside its own call.
    if (listening_)
        KeyBoardEventHander::RemoveKeyPressedEvent(this, &OpinionPanelController::OnKeyPressedEvent);
    listening_ = false;
    // An expanded list is folded before the panel goes, so that it is not left open.
    for (const std::string* path : {&languageDropdown, &resolutionDropdown, &particalDropdown,
                                    &movementDropdown, &interfaceScaleDropdown})
        if (Dropdown* d = DropdownAt(*path); d && d->isExpanded()) d->hide();
    if (auto* fade = menus::FindIn<FadePanel>(*this, panel))
        fade->ClosePanel();
    else if (GameObject* p = menus::FindObject(*this, panel))
        p->setActive(false);
    // Changes already took effect one by one while the panel was open; closing is the point where
    // they are saved.
    SaveChanges();
}

void OpinionPanelController::SaveChanges() {
    if (auto* m = OpinionManager::Instance()) m->SaveSettings();
}

void OpinionPanelController::OnKeyPressedEvent(const std::string& key) {
    if (key == closeKey && open_) ClosePanel();
}

// Sets both toggles without notifying, so filling the panel does not run the handlers and write
// the settings back. Either toggle may be missing.
void OpinionPanelController::SetPair(Toggle* on, Toggle* off, bool value) {
    Toggle* want = value ? on : off;
    Toggle* other = value ? off : on;
    // The wanted one first: in a group that keeps one toggle on, it switches the other off itself.
    if (want) want->setIsOnWithoutNotify(true);
    if (other) other->setIsOnWithoutNotify(false);
}

void OpinionPanelController::SetRowShown(const std::string& row, bool shown) {
    if (GameObject* go = menus::FindObject(*this, row)) go->setActive(shown);
}

// Copies the manager's state into the widgets. Without a manager they keep what they showed
// before.
void OpinionPanelController::InitPanel() {
    auto* m = OpinionManager::Instance();
    if (!m) return;
    RefreshLanguageDropDown();
    // The reverse of MusicLevelFor: a stored level of -30 at rate 10 puts the slider at -3.
    if (Slider* s = SliderAt(musicVolume))
        s->setValueWithoutNotify(static_cast<float>(m->musicVolume / mulRate));
    if (Slider* s = SliderAt(soundEffectVolume))
        s->setValueWithoutNotify(static_cast<float>(m->soundEffectVolume / mulRate));
    RefreshResolutionDropDown();
    // The display mode can change only where there is a window to change.
    SetRowShown(displayModeRow, static_cast<bool>(m->displayControl));
    // Full screen takes the "on" place of the pair here, and the window toggle the "off" place.
    SetPair(ToggleAt(fullScreenToggle), ToggleAt(windowToggle), m->displayMode == DisplayMode::FullScreen);
    RefreshParticalDropDown();
    SetPair(ToggleAt(enableDamageNumberToggle), ToggleAt(disableDamagerNumberToggle), m->useDamageNumber);
    SetPair(ToggleAt(enableAutoBorderMoveToggle), ToggleAt(disableAutoBorderMoveToggle), m->autoBorderMove);
    RefreshMoveButtonDropDown();
    SetPair(ToggleAt(enableScreenShakeToggle), ToggleAt(disableScreenShakeToggle), m->screenShake);
    SetPair(ToggleAt(enableReducedFlashingToggle), ToggleAt(disableReducedFlashingToggle),
            m->reducedFlashing);
    RefreshInterfaceScaleDropDown();
    SetPair(ToggleAt(enableColourBlindToggle), ToggleAt(disableColourBlindToggle), m->colourBlindPalette);
    SetPair(ToggleAt(enableUndoBuildToggle), ToggleAt(disableUndoBuildToggle), m->undoBuild);
}

// Fills the list and records in shownLanguages_ which entry of languageData stands at each
// position, for SetLanguage to read back.
void OpinionPanelController::RefreshLanguageDropDown() {
    Dropdown* d = DropdownAt(languageDropdown);
    auto* m = OpinionManager::Instance();
    auto* loc = world().getSystem<Localization>();
    if (!d || !m) return;
    // The language in use comes first; the saved name is asked only when there is no localization
    // system.
    const std::string current = loc ? loc->language() : m->languageName.value_or("");
    // Stays at 0 when no entry matches, so an unknown language is shown as the first one.
    size_t currentIndex = 0;
    for (size_t i = 0; i < languageData.size(); ++i)
        if (languageData[i].value == current) currentIndex = i;
    // In a level the list holds the current language alone, so it cannot be changed there.
    shownLanguages_.clear();
    SetRowShown(languageLockedHint, InLevel());
    if (InLevel()) {
        if (!languageData.empty()) shownLanguages_.push_back(currentIndex);
    } else {
        for (size_t i = 0; i < languageData.size(); ++i)
            shownLanguages_.push_back(i);
    }
    std::vector<DropdownOption> options;
    int selected = 0;
    for (size_t k = 0; k < shownLanguages_.size(); ++k) {
        options.push_back({languageData[shownLanguages_[k]].text, ""});
        // Turns the index in languageData into a position in the list. In a level the single entry
        // is at position 0, even if its index is 3.
        if (shownLanguages_[k] == currentIndex) selected = static_cast<int>(k);
    }
    d->setOptions(std::move(options));
    d->setValueWithoutNotify(selected);
}

// Rebuilds shownResolutions_ even when the dropdown is missing, because the row's visibility
// depends on it. Without a display control the list stays empty and the row is hidden.
void OpinionPanelController::RefreshResolutionDropDown() {
    Dropdown* d = DropdownAt(resolutionDropdown);
    auto* m = OpinionManager::Instance();
    shownResolutions_.clear();
    // The authored sizes the display offers (all of them when it names none).
    if (m && m->displayControl) {
        std::vector<DisplaySize> offered = m->displayControl.resolutions();
        for (const auto& entry : resolutionData) {
            bool fits = offered.empty();
            // One offered size that covers both sides is enough: with 1920 x 1080 offered, 1280 x
            // 720 fits and 2560 x 1440 does not.
            for (const DisplaySize& o : offered)
                fits = fits || (entry.value.x <= o.x && entry.value.y <= o.y);
            if (fits) shownResolutions_.push_back(entry.value);
        }
    }
    SetRowShown(resolutionRow, !shownResolutions_.empty());
    if (!d) return;
    std::vector<DropdownOption> options;
    // -1 means no exact match yet. The fallback then takes the last entry no wider than the saved
    // width, or the first if all are wider: for widths 1280, 1600 and 1920 and a saved 1700, it
    // picks index 1. It therefore relies on the sizes being authored in rising order.
    int selected = -1;
    for (size_t i = 0; i < shownResolutions_.size(); ++i) {
        const DisplaySize& r = shownResolutions_[i];
        options.push_back({std::to_string(r.x) + " x " + std::to_string(r.y), ""});
        if (m && r.x == m->resolution_x && r.y == m->resolution_y) selected = static_cast<int>(i);
    }
    // A size the list lacks (never chosen, or from another display): the nearest below it is shown.
    if (selected < 0 && m)
        for (size_t i = 0; i < shownResolutions_.size(); ++i)
            if (shownResolutions_[i].x <= m->resolution_x || selected < 0) selected = static_cast<int>(i);
    d->setOptions(std::move(options));
    // An empty list leaves -1, which is turned into 0 before it reaches the dropdown.
    d->setValueWithoutNotify(selected < 0 ? 0 : selected);
}

void OpinionPanelController::RefreshParticalDropDown() {
    Dropdown* d = DropdownAt(particalDropdown);
    auto* m = OpinionManager::Instance();
    if (!d || !m) return;
    std::vector<DropdownOption> options;
    // A saved value that matches no entry shows the first one.
    int selected = 0;
    for (size_t i = 0; i < particalData.size(); ++i) {
        // The text goes into the second member of the option, where the language and size lists
        // fill the first.
        options.push_back({"", particalData[i].text});
        if (particalData[i].value == m->particalLevelDelta) selected = static_cast<int>(i);
    }
    d->setOptions(std::move(options));
    d->setValueWithoutNotify(selected);
}

void OpinionPanelController::RefreshMoveButtonDropDown() {
    // The touch camera does not ask which buttons drag it: the list stays empty and its row hidden.
    if (Dropdown* d = DropdownAt(movementDropdown)) d->setOptions({});
    SetRowShown(movementRow, false);
}

void OpinionPanelController::RefreshInterfaceScaleDropDown() {
    Dropdown* d = DropdownAt(interfaceScaleDropdown);
    auto* m = OpinionManager::Instance();
    if (!d || !m) return;
    std::vector<DropdownOption> options;
    int selected = 0;
    // Larger than real gaps, so the first entry is taken at the start and replaced only by a
    // strictly closer one. With 80, 100 and 125 and a saved 110, the gaps are 30, 10 and 15 and
    // index 1 is chosen; on a tie the earlier entry stays.
    int bestGap = 1 << 30;
    for (size_t i = 0; i < interfaceScaleData.size(); ++i) {
        options.push_back({std::to_string(interfaceScaleData[i]) + "%", ""});
        int gap = std::abs(interfaceScaleData[i] - m->interfaceScale);
        if (gap < bestGap) {
            bestGap = gap;
            selected = static_cast<int>(i);
        }
    }
    d->setOptions(std::move(options));
    d->setValueWithoutNotify(selected);
}

// Ignored in a level, where the list holds just the current language. Outside one, the position
// goes through shownLanguages_ to reach the right entry of languageData.
void OpinionPanelController::SetLanguage() {
    if (InLevel()) return;
    Dropdown* d = DropdownAt(languageDropdown);
    auto* m = OpinionManager::Instance();
    // The negative check must come before the cast, since -1 as a size_t would be a huge number.
    if (!d || !m || d->value() < 0 || static_cast<size_t>(d->value()) >= shownLanguages_.size()) return;
    m->SetLanguage(languageData[shownLanguages_[static_cast<size_t>(d->value())]].value);
    // Filled again after the language change, so their options are set anew under the new
    // language.
    RefreshParticalDropDown();
    RefreshMoveButtonDropDown();
}

void OpinionPanelController::SetMusicVolume() {
    Slider* s = SliderAt(musicVolume);
    auto* m = OpinionManager::Instance();
    if (s && m) m->SetMusicVolume(MusicLevelFor(s->value(), mulRate));
}

// The level is set before the sample plays, so that the player hears the new volume and not the
// old one.
void OpinionPanelController::SetSoundEffectVolume() {
    Slider* s = SliderAt(soundEffectVolume);
    auto* m = OpinionManager::Instance();
    if (!s || !m) return;
    m->SetSoundEffectVolume(SoundLevelFor(s->value(), mulRate));
    // A sample of the new level.
    if (auto* audio = AudioManager::Instance())
        audio->PlaySoundEffect(AudioType::UI, audio->Sounds().pointerEnter);
}

// Reads the size from shownResolutions_, not from resolutionData, because the display may have
// filtered some authored sizes out and shifted the positions.
void OpinionPanelController::SetScreenResolution() {
    if (InLevel()) return;
    Dropdown* d = DropdownAt(resolutionDropdown);
    auto* m = OpinionManager::Instance();
    if (!d || !m || d->value() < 0 || static_cast<size_t>(d->value()) >= shownResolutions_.size()) return;
    const DisplaySize& r = shownResolutions_[static_cast<size_t>(d->value())];
    m->SetScreenResolution(r.x, r.y);
}

void OpinionPanelController::SetDisplayMode() {
    auto* m = OpinionManager::Instance();
    if (!m) return;
    Toggle* full = ToggleAt(fullScreenToggle);
    Toggle* window = ToggleAt(windowToggle);
    // Full screen is asked first and wins if both toggles are on for a moment during a switch.
    // With neither on, the mode stays as it is.
    if (full && full->isOn())
        m->SetDisplayMode(DisplayMode::FullScreen);
    else if (window && window->isOn())
        m->SetDisplayMode(DisplayMode::Window);
}

// This list is shown unfiltered, so the dropdown position is directly the index in particalData.
void OpinionPanelController::SetParticalDecrease() {
    Dropdown* d = DropdownAt(particalDropdown);
    auto* m = OpinionManager::Instance();
    if (d && m && d->value() >= 0 && static_cast<size_t>(d->value()) < particalData.size())
        m->SetParticalDecrease(particalData[static_cast<size_t>(d->value())].value);
}

// As in the other on/off pairs below, only the enabling toggle is read, although a change of
// either one leads here. Without that toggle or a manager, nothing is set.
void OpinionPanelController::SetDamageNumber() {
    Toggle* t = ToggleAt(enableDamageNumberToggle);
    if (auto* m = OpinionManager::Instance(); t && m) m->SetDamageNumber(t->isOn());
}

void OpinionPanelController::SetAutoBorderMove() {
    Toggle* t = ToggleAt(enableAutoBorderMoveToggle);
    if (auto* m = OpinionManager::Instance(); t && m) m->SetAutoBorderMove(t->isOn());
}

void OpinionPanelController::SetMovementMode() {
    Dropdown* d = DropdownAt(movementDropdown);
    auto* m = OpinionManager::Instance();
    if (d && m && d->value() >= 0 && static_cast<size_t>(d->value()) < movementData.size())
        m->SetMovementMode(movementData[static_cast<size_t>(d->value())].value);
}

void OpinionPanelController::SetScreenShake() {
    Toggle* t = ToggleAt(enableScreenShakeToggle);
    if (auto* m = OpinionManager::Instance(); t && m) m->SetScreenShake(t->isOn());
}

void OpinionPanelController::SetReducedFlashing() {
    Toggle* t = ToggleAt(enableReducedFlashingToggle);
    if (auto* m = OpinionManager::Instance(); t && m) m->SetReducedFlashing(t->isOn());
}

// Passes on the percentage itself, such as 125, and not the position in the list.
void OpinionPanelController::SetInterfaceScale() {
    Dropdown* d = DropdownAt(interfaceScaleDropdown);
    auto* m = OpinionManager::Instance();
    if (d && m && d->value() >= 0 && static_cast<size_t>(d->value()) < interfaceScaleData.size())
        m->SetInterfaceScale(interfaceScaleData[static_cast<size_t>(d->value())]);
}

void OpinionPanelController::SetColourBlindPalette() {
    Toggle* t = ToggleAt(enableColourBlindToggle);
    if (auto* m = OpinionManager::Instance(); t && m) m->SetColourBlindPalette(t->isOn());
}

void OpinionPanelController::SetUndoBuild() {
    Toggle* t = ToggleAt(enableUndoBuildToggle);
    // Unlike the other switches, this one assigns the manager's field directly, so no manager code
    // runs at the change.
    if (auto* m = OpinionManager::Instance(); t && m) m->undoBuild = t->isOn();
}

} // namespace hs::game
