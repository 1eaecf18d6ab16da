// First-visit difficulty question.
#include "game/progress/world_map/difficulty_panel_controller.h"

#include "engine/ui/button.h"
#include "game/progress/game_data_manager.h"
#include "game/ui/menus/fade_panel.h"
#include "game/ui/menus/menu_util.h"

namespace hs::game {

// The buttons are "Normal", "Hard", "Expert" and "Impossible" below the panel.
void DifficultyPanelController::start() {
    const std::pair<const char*, Difficulty> buttons[] = {
        {"Normal", Difficulty::Normal}, {"Hard", Difficulty::Hard}, {"Expert", Difficulty::Expert}, {"Impossible", Difficulty::Impossible}};
    for (auto& [path, d] : buttons)
        if (auto* b = menus::FindIn<Button>(*this, path)) b->onClick.add([this, d = d] { SetDifficulty(d); });
    auto* progress = GameDataManager::Instance();
    auto* fade = gameObject().getComponent<FadePanel>();
    if (progress && progress->levelDifficulty == Difficulty::None) {
        if (fade) fade->OpenPanel();
        else gameObject().setActive(true);
    } else if (!fade || !fade->IsOpen()) {
        gameObject().setActive(false);
    }
}

void DifficultyPanelController::SetDifficulty(Difficulty difficulty) {
    // Saved at once: a player who quits before the first level is not asked again.
    if (auto* progress = GameDataManager::Instance()) {
        progress->levelDifficulty = difficulty;
        progress->Save();
    }
    if (auto* fade = gameObject().getComponent<FadePanel>()) fade->ClosePanel();
    else gameObject().setActive(false);
}

} // namespace hs::game
