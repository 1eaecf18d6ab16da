// Pointer notifications as callback lists, for code that listens to an element without deriving a
// component: go.addComponent<PointerEvents>().onClick.add([](const PointerEvent&) { ... }).
#pragma once

#include "engine/core/component.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_event.h"

namespace hs {

// Forwards each pointer event it hears to the callback list of the same kind. Implementing the
// down, up and click interfaces is enough for its object to take those events, so while the
// component is enabled they do not go on to ancestors, even if the lists are empty. It implements
// no drag interface, so drags can still reach an ancestor such as a scroll area.
class PointerEvents : public Component,
                      public IPointerEnterHandler,
                      public IPointerExitHandler,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler {
  public:
    const char* typeName() const override { return "PointerEvents"; }

    UiEvent<const PointerEvent&> onEnter, onExit, onDown, onUp, onClick;

    void onPointerEnter(const PointerEvent& e) override { onEnter.invoke(e); }
    void onPointerExit(const PointerEvent& e) override { onExit.invoke(e); }
    void onPointerDown(const PointerEvent& e) override { onDown.invoke(e); }
    void onPointerUp(const PointerEvent& e) override { onUp.invoke(e); }
    void onPointerClick(const PointerEvent& e) override { onClick.invoke(e); }
};

} // namespace hs
