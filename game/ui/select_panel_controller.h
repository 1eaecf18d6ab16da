// The confirmation dialog: a question with Yes and No, each running its action once and closing the
// dialog. Used by the level menu and the tech map.
#pragma once

#include <functional>
#include <string>

#include "engine/core/reflect.h"
#include "engine/ui/ui_ref.h"
#include "game/core/singleton.h"

namespace hs {
class Button;
class Text;
} // namespace hs

namespace hs::game {

class FadePanel;

class SelectPanelController final : public Singleton<SelectPanelController> {
  public:
    const char* typeName() const override { return "SelectPanelController"; }
    void reflect(Reflector& r) override;

    std::function<void()> clickYesEvent;
    std::function<void()> clickNoEvent;
    UiRef<Button> yesButton;
    UiRef<Button> noButton;
    UiRef<Text> describeLabel;
    UiRef<FadePanel> panel;

    void InitPanel(const std::string& describe, std::function<void()> yes, std::function<void()> no);
    void OnClickYes();
    void OnClickNo();

  protected:
    void Awake() override;

  private:
    void Close();
};

} // namespace hs::game
