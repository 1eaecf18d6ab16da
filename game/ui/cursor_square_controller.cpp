// The cursor square's fields.
#include "game/ui/cursor_square_controller.h"

#include "engine/core/reflect.h"
#include "game/ui/ui_util.h"

namespace hs::game {

// Exposes the square's reference, its two colours and its switch to reflection; no code here reads
// them to draw anything.
void CursorSquareController::reflect(Reflector& r) {
    ReflectRef(r, "cursorSquare", cursorSquare);
    r.field("normalSquareColor", normalSquareColor);
    r.field("clickSquareColor", clickSquareColor);
    r.field("useCursorSquare", useCursorSquare);
}

} // namespace hs::game
