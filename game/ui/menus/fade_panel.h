// A dialog that opens and closes with a fade and a small bounce of its scale, with a darkening behind it.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/tween/ease.h"

namespace hs {
class CanvasGroup;
}

namespace hs::game {

class FadePanel final : public Component {
  public:
    const char* typeName() const override { return "FadePanel"; }

    std::string rectTransform = "";     // the panel (this object when empty)
    std::string shadowPanel = "Shadow"; // a sibling or child that darkens the screen behind it
    Ease scaleEase = Ease::OutElastic;
    Vec3 deltaScale{-0.05f, -0.05f, 0};
    float scaleDuration = 0.3f;
    float fadeDuration = 0.2f;

    void OpenPanel();
    void ClosePanel();
    bool IsOpen() const { return open; }

    void reflect(Reflector& r) override;

  protected:
    void awake() override;

  private:
    GameObject* Panel() const;
    // Takes the panel's resting scale and alpha control once (a panel may be opened before it ever ran).
    void Ensure();
    GameObject* Shadow() const;

    CanvasGroup* group = nullptr;
    Vec3 startScale{1, 1, 1};
    bool open = false;
    bool ready = false;
};

} // namespace hs::game
