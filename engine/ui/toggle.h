// An on/off switch: a click flips it (within a group, switches it on and the others off); the check
// graphic shows while it is on; onValueChanged hears every change.
#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace hs {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
  public:
    const char* typeName() const override { return "Toggle"; }
    void reflect(Reflector& r) override;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on) { set(on, true); }
    void setIsOnWithoutNotify(bool on) { set(on, false); }

    // The check mark (path relative to the toggle), shown only while on.
    Graphic* graphic() const;
    void setGraphic(Graphic* g);
    // The group, by path ("../Tabs"); joining happens when the toggle is enabled.
    ToggleGroup* group() const;
    void setGroup(ToggleGroup* group);

    UiEvent<bool> onValueChanged;

    void onPointerClick(const PointerEvent& e) override;

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    friend class ToggleGroup;
    void set(bool on, bool notify);
    void showGraphic();

    bool isOn_ = false;
    UiRef<Graphic> graphic_;
    UiRef<ToggleGroup> group_;
    ToggleGroup* joined_ = nullptr;
};

} // namespace hs
