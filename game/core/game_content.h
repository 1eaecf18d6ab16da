// What the game's managers need from the loaded content and the engine services that are not single
// instances: the template library (level map objects, pooled effects). The setup that loads the content
// adds it to the world; tests may leave it out, and every user then skips what needs it.
#pragma once

#include "engine/core/system.h"

namespace hs {
class TemplateLibrary;
}

namespace hs::game {

class GameContent final : public System {
  public:
    explicit GameContent(const TemplateLibrary* templates = nullptr) : templates_(templates) {}
    const TemplateLibrary* templates() const { return templates_; }
    void setTemplates(const TemplateLibrary* templates) { templates_ = templates; }

  private:
    const TemplateLibrary* templates_;
};

} // namespace hs::game
