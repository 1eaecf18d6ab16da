// The medal counter of the world map with its hover texts.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace hs::game {

class StarPanelController final : public Component {
  public:
    const char* typeName() const override { return "StarPanelController"; }

    std::string numberLabel = "Number";
    std::string describe = "Describe"; // the hover element: Title and Text labels

    void Refresh();
    const std::string& Shown() const { return shown_; }
    const std::string& HoverTitle() const { return title_; }
    const std::string& HoverText() const { return text_; }

    void reflect(Reflector& r) override {
        r.field("numberLabel", numberLabel);
        r.field("describe", describe);
    }

  protected:
    void start() override;

  private:
    std::string shown_, title_, text_;
};

} // namespace hs::game
