// A text label that shows queued texts one at a time, each fading in, holding and fading out.
#pragma once

#include <deque>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/routine/routine.h"

namespace hs {
class CanvasGroup;
class Text;
} // namespace hs

namespace hs::game {

struct TextFadeInfo {
    std::string text;
    float fadeInTime = 0, duration = 0, fadeOutTime = 0, delay = 0;
};

class FadeText final : public Component {
  public:
    const char* typeName() const override { return "FadeText"; }

    // The line of the floating-text manager this label shows ("title" or "describe"; "" for none): it
    // becomes the manager's label of that line, and the manager queues every later text of it here.
    std::string popupLine;

    void reflect(Reflector& r) override { r.field("popupLine", popupLine); }

    void AddFade(const std::string& text, float fadeInTime, float duration, float fadeOutTime, float delay);
    void ClearFade();

    bool IsFading() const { return isFading; }
    size_t Queued() const { return fadeInfos.size(); }
    const std::string& Shown() const;
    float Alpha() const;

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    void StartNext();
    Routine Show(TextFadeInfo info);
    Routine FadeTo(float to, float duration);

    std::deque<TextFadeInfo> fadeInfos;
    bool isFading = false;
    Text* label = nullptr;
    CanvasGroup* group = nullptr;
};

} // namespace hs::game
