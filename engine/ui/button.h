// A push button: clicks (down and up on it without sliding away) call onClick while it is clickable.
#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace hs {

class Button : public Selectable, public IPointerClickHandler {
  public:
    const char* typeName() const override { return "Button"; }

    UiEvent<> onClick;

    // Presses it from code (a shortcut key): calls onClick when clickable.
    bool press();

    void onPointerClick(const PointerEvent& e) override;
};

} // namespace hs
