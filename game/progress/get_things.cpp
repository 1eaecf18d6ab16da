// The developer button that grants progress.
#include "game/progress/get_things.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/core/const_manager.h"
#include "game/progress/game_data_manager.h"
#include "game/progress/tech_map/player_item_const_config.h"

namespace hs::game {

// Hooks a click handler to the Button on the same object, if there is one. A click feeds the
// configured lists and fixed amounts into GameDataManager, then saves once at the end, since its
// granting methods change memory only.
void GetThings::start() {
    if (auto* b = gameObject().getComponent<Button>()) b->onClick.add([this] { OnClick(); });
}

void GetThings::OnClick() {
    auto* progress = GameDataManager::Instance();
    if (!progress) return;
    for (const TemplateRef& tower : towers)
        progress->GetNewTower(tower, false);
    for (const std::string& level : levels)
        progress->ClearLevel(level, 0, Difficulty::Expert);
    // Without a manager or its config only the items are skipped; coins, medals and the save still
    // follow.
    auto* manager = ConstManager::Instance();
    if (const PlayerItemConstConfig* config = manager ? manager->playerItemConstConfig.get() : nullptr)
        for (Items item : items)
            config->GetItemInfo(item).OnItemGet(world());
    progress->AddCoin(99999, false);
    progress->AddStar(999, false);
    progress->Save();
}

} // namespace hs::game
