// A text label: the renderer's text with colour and size tags, alignment and wrapping, optionally bound
// to a localization term so it follows language switches. Font sizes, those of <size=N> tags included,
// are in local units (reference pixels) and scale with the canvas; there is no best fit.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/graphic.h"

namespace hs {

class Text : public Graphic {
  public:
    using FormatArgs = std::vector<std::pair<std::string, std::string>>;

    Text() { raycastTarget_ = false; } // labels let touches reach what they sit on
    const char* typeName() const override { return "Text"; }
    void reflect(Reflector& r) override;

    const std::string& text() const { return text_; }
    // Shows this text and drops any term binding.
    void setText(std::string text);
    const std::string& term() const { return term_; }
    // Binds the label to a term: it shows the term's text (with "{name}" placeholders filled from args)
    // now and after every language switch. An empty term unbinds and keeps the current text.
    void setTerm(std::string term, FormatArgs args = {});

    float fontSize = 24;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool richText = true;
    float lineSpacing = 1;

    // Size of the text laid out at this label's width (when wrapping), in local units.
    Vec2 preferredSize(Renderer& renderer) const;

    void draw(Renderer& renderer, const UiElementState& state) override;

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    void refreshTerm();
    void subscribe();
    void unsubscribe();
    TextStyle style(float pixelScale) const;

    std::string text_;
    std::string term_;
    FormatArgs args_;
    int listener_ = 0;
};

} // namespace hs
