// A grid-square highlight under the cursor. The game draws none: it only holds its look for the scene and
// hears the level notifications from the interface root.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_ref.h"

namespace hs::game {

struct LevelData_SO;

class CursorSquareController final : public Component {
  public:
    const char* typeName() const override { return "CursorSquareController"; }
    void reflect(Reflector& r) override;

    UiRef<Transform> cursorSquare;
    Color normalSquareColor = Color::white();
    Color clickSquareColor = Color::white();
    bool useCursorSquare = false;

    void OnLevelLoadedEvent(const LevelData_SO*) {}
    void OnEnableUIEvent(const LevelData_SO*) {}
    void OnDisableUIEvent(bool) {}
    void OnLevelOverEvent(bool, bool) {}
};

} // namespace hs::game
