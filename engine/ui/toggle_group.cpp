// One-of-many toggle groups.
#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/core/reflect.h"
#include "engine/ui/toggle.h"

namespace hs {

// Holds plain pointers to the enabled toggles that joined and switches the rest off when one goes
// on. Toggles add and remove themselves, and each keeps a joined_ pointer back to the group.
void ToggleGroup::reflect(Reflector& r) {
    r.field("allowSwitchOff", allowSwitchOff);
}

Toggle* ToggleGroup::activeToggle() const {
    for (Toggle* t : toggles_)
        if (t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::add(Toggle& t) {
    if (std::find(toggles_.begin(), toggles_.end(), &t) == toggles_.end()) toggles_.push_back(&t);
}

void ToggleGroup::remove(Toggle& t) {
    toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), &t), toggles_.end());
}

void ToggleGroup::notifyOn(Toggle& on, bool notify) {
    auto members = toggles_; // callbacks may change membership
    for (Toggle* t : members) {
        if (t == &on || !t->isOn()) continue;
        // Written directly because set(false) could refuse: with allowSwitchOff off, it keeps the
        // toggle that activeToggle() finds first.
        t->isOn_ = false;
        t->showGraphic();
        if (notify) t->onValueChanged.invoke(false);
    }
}

void ToggleGroup::setAllTogglesOff(bool notify) {
    auto members = toggles_;
    for (Toggle* t : members) {
        if (!t->isOn()) continue;
        t->isOn_ = false;
        t->showGraphic();
        if (notify) t->onValueChanged.invoke(false);
    }
}

void ToggleGroup::onDestroy() {
    // Without this, a toggle outliving the group would call remove() through a dangling pointer.
    for (Toggle* t : toggles_)
        t->joined_ = nullptr;
    toggles_.clear();
}

} // namespace hs
