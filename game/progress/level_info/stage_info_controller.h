// The small label of the in-level interface naming the level, challenge, difficulty and length played.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace hs::game {

struct LevelData_SO;

class StageInfoController final : public Component {
  public:
    const char* typeName() const override { return "StageInfoController"; }

    std::string text = ""; // the label (this object when empty)

    void OnEnableUIEvent(const LevelData_SO* data);
    void OnDisableUIEvent(bool isVictory);
    const std::string& Shown() const { return shown_; }

    void reflect(Reflector& r) override { r.field("text", text); }

  protected:
    void start() override;
    void onEnable() override;
    void onDisable() override;

  private:
    void Set(const std::string& value);
    std::string shown_;
};

} // namespace hs::game
