// A drop-down list: a closed caption showing the chosen option; a tap opens the list of options over
// everything else (a full-screen catcher behind it closes it on a tap outside); choosing an option sets
// the value, calls onValueChanged and closes the list.
//
// The list is built by code under the root canvas, styled by the fields below, so templates only author
// the closed control (a background image, the caption label and any arrow).
#pragma once

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace hs {

class Text;

struct DropdownOption {
    std::string text; // shown as is when there is no term
    std::string term; // localization term to show instead
    void reflect(Reflector& r);
};

class Dropdown : public Selectable, public IPointerClickHandler {
  public:
    const char* typeName() const override { return "Dropdown"; }
    void reflect(Reflector& r) override;

    const std::vector<DropdownOption>& options() const { return options_; }
    void setOptions(std::vector<DropdownOption> options);
    // Index of the chosen option (-1 when there are none).
    int value() const { return value_; }
    void setValue(int index) { set(index, true); }
    void setValueWithoutNotify(int index) { set(index, false); }
    // The text an option shows in the current language.
    std::string optionText(int index) const;

    UiRef<Text> captionText;
    // Look of the open list, in reference pixels.
    float itemHeight = 64;
    float listFontSize = 28;
    float maxListHeight = 440;
    float listPadding = 8;
    float itemSpacing = 4;
    Color listColor{0.03f, 0.05f, 0.10f, 0.96f};
    Color listOutline{0.25f, 0.85f, 1.0f, 0.9f};
    Color itemColor{0.10f, 0.16f, 0.26f, 0.9f};
    Color chosenItemColor{0.12f, 0.34f, 0.48f, 0.95f};
    Color textColor{0.90f, 0.96f, 1.0f, 1};
    Color checkColor{0.35f, 1.0f, 0.85f, 1};

    UiEvent<int> onValueChanged;

    bool isExpanded() const { return listId_ != 0; }
    void show();
    void hide();
    // The open list's object (null when closed), for tests and tools.
    GameObject* list() const;

    void onPointerClick(const PointerEvent& e) override;

  protected:
    void start() override;
    void onDisable() override;

  private:
    void set(int index, bool notify);
    void refreshCaption();

    std::vector<DropdownOption> options_;
    int value_ = 0;
    uint64_t listId_ = 0;
    uint64_t blockerId_ = 0;
};

} // namespace hs
