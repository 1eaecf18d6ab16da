// Pointer feedback by sound on the interface channel.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/ui/pointer_event.h"

namespace hs::game {

// Four independent switches, one for each pointer event, decide which events make a sound. The
// component holds no clips itself: these come from the shared audio config, so a button chooses
// when it sounds but not what is heard.
class SoundButton final : public Component,
                          public IPointerEnterHandler,
                          public IPointerExitHandler,
                          public IPointerDownHandler,
                          public IPointerUpHandler {
  public:
    const char* typeName() const override { return "SoundButton"; }

    // Entering is the one event that sounds by default; the other three must be switched on in the
    // button's data.
    bool pointerEnter = true;
    bool pointerExit = false;
    bool pointerDown = false;
    bool pointerUp = false;

    void onPointerEnter(const PointerEvent& e) override;
    void onPointerExit(const PointerEvent& e) override;
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

    void reflect(Reflector& r) override {
        r.field("pointerEnter", pointerEnter);
        r.field("pointerExit", pointerExit);
        r.field("pointerDown", pointerDown);
        r.field("pointerUp", pointerUp);
    }
};

} // namespace hs::game
