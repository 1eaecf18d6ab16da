// The tooltip: a title and a description beside the finger while it rests on an element that asked for
// it, placed towards the middle of the screen so the finger does not cover it. Fades in real time.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/ui/ui_ref.h"

namespace hs {
class Text;
class RectTransform;
class CanvasGroup;
} // namespace hs

namespace hs::game {

class DescribePanelController final : public Component {
  public:
    const char* typeName() const override { return "DescribePanelController"; }
    void reflect(Reflector& r) override;

    UiRef<RectTransform> describePanel;
    // The two labels; a term is bound to them (titleLocal, describeLocal) unless the texts are final.
    UiRef<Text> titleText;
    UiRef<Text> describeText;
    float posx = 30;
    float posy = 20;
    float fadeDuration = 0.15f;
    // Widest the tooltip grows before its description wraps, in reference pixels.
    float maxWidth = 560;

    void OnDescribePanelEnableEvent(GameObject* caller, const std::string& title, const std::string& describe,
                                    bool onlyText);
    void OnDescribePanelDisableEvent();

    bool InUse() const { return useDescribePanel; }
    GameObject* CurrentCaller() const;

  protected:
    void awake() override;
    void update() override;
    bool updatesOnRealTime() const override { return true; }

  private:
    void FitToTexts();
    void Place();
    CanvasGroup* Group() const;

    uint64_t currentCaller = 0;
    bool useDescribePanel = false;
};

} // namespace hs::game
