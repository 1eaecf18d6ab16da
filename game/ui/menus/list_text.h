// A label that shows a term as a bulleted list.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace hs::game {

class ListText final : public Component {
  public:
    const char* typeName() const override { return "ListText"; }
    std::string key;
    void reflect(Reflector& r) override { r.field("key", key); }

  protected:
    void start() override;
};

} // namespace hs::game
