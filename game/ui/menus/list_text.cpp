// Bulleted labels.
#include "game/ui/menus/list_text.h"

#include "game/core/const_manager.h"
#include "game/ui/menus/menu_util.h"

namespace hs::game {

// Localizes key once at start, then passes it through MakeListInfoText into the object's own Text.
void ListText::start() {
    if (auto* t = gameObject().getComponent<Text>())
        t->setText(ConstManager::MakeListInfoText(menus::Localized(world(), key)));
}

} // namespace hs::game
