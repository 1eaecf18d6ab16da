// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).
#pragma once

#include <vector>

#include "engine/core/component.h"

namespace hs {

class Toggle;

class ToggleGroup : public Component {
  public:
    const char* typeName() const override { return "ToggleGroup"; }
    void reflect(Reflector& r) override;

    // The on toggle may be switched off by a click, leaving none on.
    bool allowSwitchOff = false;

    const std::vector<Toggle*>& toggles() const { return toggles_; }
    bool anyTogglesOn() const { return activeToggle() != nullptr; }
    Toggle* activeToggle() const;
    void setAllTogglesOff(bool notify = true);

  protected:
    void onDestroy() override;

  private:
    friend class Toggle;
    void add(Toggle& t);
    void remove(Toggle& t);
    // A member was switched on: the others go off.
    void notifyOn(Toggle& t, bool notify);

    std::vector<Toggle*> toggles_;
};

} // namespace hs
