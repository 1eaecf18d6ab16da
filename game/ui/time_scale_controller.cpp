// The game-speed buttons.
#include "game/ui/time_scale_controller.h"

#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/core/level_state_manager.h"
#include "game/level/level_buff_event_manager.h"
#include "game/towers/tower_const_config.h"
#include "game/ui/ui_seams.h"
#include "game/ui/ui_util.h"

namespace hs::game {

void TimeScaleController::reflect(Reflector& r) {
    ReflectRef(r, "timePanel", timePanel);
    r.field("indexOfNormal", indexOfNormal, {.min = 0});
    if (r.reading()) {
        if (r.has("buttons")) {
            std::vector<std::string> paths;
            r.field("buttons", paths);
            buttons.clear();
            for (auto& p : paths)
                buttons.emplace_back(p);
        }
    } else {
        std::vector<std::string> paths;
        for (auto& b : buttons)
            paths.push_back(b.path);
        r.field("buttons", paths);
    }
    ReflectRef(r, "menuButton", menuButton);
    r.field("scales", scales, {.min = 0, .max = 16});
    r.field("shortcutKey", shortcutKey);
    r.field("touchPlatformButtonSize", touchPlatformButtonSize, {.min = 48});
    r.field("buttonScaleDelta", buttonScaleDelta);
    r.field("buttonScaleDuration", buttonScaleDuration, {.min = 0});
    reflectEase(r, "buttonScaleEase", buttonScaleEase);
    r.field("buttonStartScale", buttonStartScale);
}

Button* TimeScaleController::ButtonAt(int index) const {
    if (index < 0 || index >= static_cast<int>(buttons.size())) return nullptr;
    return buttons[static_cast<size_t>(index)].get(*this);
}

void TimeScaleController::awake() {
    Vec2 size{touchPlatformButtonSize, touchPlatformButtonSize};
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i)
        if (Button* b = ButtonAt(i)) {
            if (auto* rt = dynamic_cast<RectTransform*>(&b->transform())) rt->setSize(size);
            b->onClick.add([this, i] { OnClickButton(i); });
        }
    if (Button* menu = menuButton.get(*this)) {
        if (auto* rt = dynamic_cast<RectTransform*>(&menu->transform())) rt->setSize(size);
        menu->onClick.add([] { OpenLevelMenu(); });
    }
}

void TimeScaleController::SetAllClickable(bool on) {
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i)
        if (Button* b = ButtonAt(i)) b->setInteractable(on);
}

void TimeScaleController::OnClickButton(int index) {
    if (index < 0 || index >= static_cast<int>(buttons.size()) || index >= static_cast<int>(scales.size()))
        return;
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i)
        if (Button* b = ButtonAt(i)) {
            b->setInteractable(i != index);
            // The chosen speed is marked; it is the one button that cannot be pressed.
            if (Transform* mark = b->transform().find("Selected")) mark->gameObject().setActive(i == index);
        }
    selected_ = index;
    if (auto* state = LevelStateManager::Instance()) state->SetTimeScale(scales[static_cast<size_t>(index)]);
    if (Button* b = ButtonAt(index))
        PopScale(b->transform(), buttonStartScale, buttonScaleDelta, buttonScaleDuration, buttonScaleEase);
}

void TimeScaleController::OnKeyPressedEvent(const std::string& keyName) {
    if (!canClick) return;
    int n = static_cast<int>(buttons.size());
    if (keyName == "Tab") {
        // Through the speeds only; the pause stays the pause.
        if (selected_ >= 1 && selected_ < n) OnClickButton(selected_ + 1 < n ? selected_ + 1 : 1);
        return;
    }
    if (!shortcutKey.empty() && keyName == shortcutKey) OnClickButton(selected_ == 0 ? indexOfNormal : 0);
}

void TimeScaleController::OnStartSelectTowerEvent(bool) {
    OnClickButton(0);
    canClick = false;
    SetAllClickable(false);
}

void TimeScaleController::EnableSetScale() {
    canClick = true;
    OnClickButton(indexOfNormal);
}

void TimeScaleController::OnEndSelectTowerEvent(bool) {
    // A level that hides the speeds before the fight begins keeps them hidden once it does.
    auto* buffs = LevelBuffEventManager::Instance();
    if (buffs && buffs->HasBuff(BuffType::HideTimeScaleButton)) {
        canClick = true;
        OnClickButton(indexOfNormal);
        DisableSetScale();
        return;
    }
    EnableSetScale();
}
void TimeScaleController::OnLevelLoadedEvent(const LevelData_SO*) {
    ResetData();
}
void TimeScaleController::ResetData() {
    EnableSetScale();
}

void TimeScaleController::DisableSetScale() {
    canClick = false;
    SetAllClickable(false);
}

void TimeScaleController::OnEnableUIEvent(const LevelData_SO*) {
    if (Button* menu = menuButton.get(*this)) menu->setInteractable(true);
    SetActive(timePanel.get(*this), true);
}

void TimeScaleController::OnDisableUIEvent(bool) {
    canClick = false;
    if (Button* menu = menuButton.get(*this)) menu->setInteractable(false);
    OnClickButton(indexOfNormal);
    SetAllClickable(false);
}

Rect TimeScaleController::ButtonScreenRect(int index) const {
    Button* b = ButtonAt(index);
    return b ? ScreenRectOf(&b->gameObject()) : Rect{};
}

} // namespace hs::game
