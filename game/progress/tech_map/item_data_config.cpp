// How an item is got.
#include "game/progress/tech_map/item_data_config.h"

#include "engine/core/world.h"
#include "game/core/const_manager.h"
#include "game/progress/game_data_manager.h"
#include "game/ui/info_panel_controller.h"
#include "game/ui/menus/menu_util.h"

namespace hs::game {

// Records an item in the player's progress and saves it before queuing its panel, so the panel
// never announces an item that was not recorded.
void ItemDataConfig::OnItemGet(World& world) const {
    auto* progress = GameDataManager::Instance();
    if (!progress) return;
    // A None item or one already held leaves here, before the panel as well, which is why a tower
    // item of type None shows its own.
    if (itemType == Items::None || progress->HasItems(itemType)) return;
    progress->playerItems.push_back(itemType);
    progress->Save();
    ShowGetPanel(world);
}

void ItemDataConfig::ShowGetPanel(World& world) const {
    if (auto* panel = InfoPanelController::Instance())
        panel->AddPanel(itemIcon, menus::Localized(world, itemNameKey),
                        ConstManager::MakeListInfoText(menus::Localized(world, itemDescribeKey)));
}

} // namespace hs::game
