// Toggle switching and group membership.
#include "engine/ui/toggle.h"

#include "engine/core/reflect.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle_group.h"

namespace hs {

// Flips an on/off value and keeps the check graphic and the group in step with it. Clicks and
// setters meet in set(), which updates the toggle, lets the group switch the others off, and then
// notifies. group_ is the configured reference, while joined_ is the group whose list currently
// holds this toggle.
void Toggle::reflect(Reflector& r) {
    Selectable::reflect(r);
    r.field("isOn", isOn_);
    r.field("graphic", graphic_.path);
    r.field("group", group_.path);
}

void Toggle::setGraphic(Graphic* g) {
    graphic_.set(g);
    showGraphic();
}

Graphic* Toggle::graphic() const {
    return graphic_.get(*this);
}

ToggleGroup* Toggle::group() const {
    return group_.get(*this);
}

void Toggle::setGroup(ToggleGroup* g) {
    // The old group must drop its pointer before joined_ is overwritten.
    if (joined_) joined_->remove(*this);
    joined_ = nullptr;
    group_.set(g);
    if (g && isActiveAndEnabled()) {
        joined_ = g;
        g->add(*this);
        if (isOn_) g->notifyOn(*this, true);
    }
}

void Toggle::onEnable() {
    Selectable::onEnable();
    if (ToggleGroup* g = group(); g && !joined_) {
        joined_ = g;
        g->add(*this);
        // Joining while on switches the other members off, here without callbacks, so the last one
        // enabled wins.
        if (isOn_) g->notifyOn(*this, false);
    }
    showGraphic();
}

void Toggle::onDisable() {
    Selectable::onDisable();
    if (joined_) joined_->remove(*this);
    joined_ = nullptr;
}

void Toggle::showGraphic() {
    if (Graphic* g = graphic()) g->setEnabled(isOn_);
}

void Toggle::set(bool on, bool notify) {
    if (isOn_ == on) return;
    // In a group that needs one toggle on, the on one cannot switch itself off.
    if (!on && joined_ && !joined_->allowSwitchOff && joined_->activeToggle() == this) return;
    isOn_ = on;
    showGraphic();
    // isOn_ is already set, and the others' off callbacks run before this toggle's on callback.
    if (on && joined_) joined_->notifyOn(*this, notify);
    if (notify) onValueChanged.invoke(isOn_);
}

void Toggle::onPointerClick(const PointerEvent& e) {
    if (e.used || !isInteractable()) return;
    setIsOn(!isOn_);
}

} // namespace hs
