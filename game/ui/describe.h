// A tooltip source: an element that shows a title and a description in the describe panel while the
// pointer is on it (on a touch screen: while the finger rests on it).
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/ui/pointer_event.h"

namespace hs::game {

class Describe final : public Component, public IPointerEnterHandler, public IPointerExitHandler {
  public:
    const char* typeName() const override { return "Describe"; }
    void reflect(Reflector& r) override;

    std::string titleTextKey;
    std::string describeTextKey;
    // The two strings are final texts rather than localization terms.
    bool onlyText = false;

    void Init(const std::string& titleKey, const std::string& describeKey);
    // Final texts (already localized), for panels that build their own.
    void InitText(const std::string& title, const std::string& describe);

    void onPointerEnter(const PointerEvent& e) override;
    void onPointerExit(const PointerEvent& e) override;
};

} // namespace hs::game
