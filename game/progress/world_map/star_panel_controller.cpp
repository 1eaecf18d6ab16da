// Medal counter.
#include "game/progress/world_map/star_panel_controller.h"

#include "game/core/const_manager.h"
#include "game/core/money_text.h"
#include "game/progress/game_data_manager.h"
#include "game/ui/menus/menu_util.h"

namespace hs::game {

// Fills the world map's medal labels at start: the count through Refresh, then the localized hover
// title and text named by the game config. A later change of the count shows once Refresh is
// called again.
void StarPanelController::start() {
    Refresh();
    // Without a config both hover labels get empty text.
    if (auto* config = ConstManager::GameConfig()) {
        title_ = menus::Localized(world(), config->starNameKey);
        text_ = ConstManager::MakeListInfoText(menus::Localized(world(), config->starDescribeKey));
    }
    menus::SetLabel(*this, describe + "/Title", title_);
    menus::SetLabel(*this, describe + "/Text", text_);
}

void StarPanelController::Refresh() {
    auto* progress = GameDataManager::Instance();
    shown_ = MoneyToText(progress ? progress->medalCount : 0);
    menus::SetLabel(*this, numberLabel, shown_);
}

} // namespace hs::game
