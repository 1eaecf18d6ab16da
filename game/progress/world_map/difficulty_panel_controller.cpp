// First-visit difficulty question.
#include "game/progress/world_map/difficulty_panel_controller.h"

#include <cmath>
#include <cstdio>

#include "engine/ui/button.h"
#include "game/core/const_manager.h"
#include "game/progress/game_data_manager.h"
#include "game/ui/menus/fade_panel.h"
#include "game/ui/menus/menu_util.h"

namespace hs::game {

// Asks for a difficulty and stores the answer in the saved progress. start() ties four buttons to
// SetDifficulty and fills their detail labels from ChangeText, which puts the configured rates
// through RateText into one localized line. It then opens the panel only if the progress still
// holds Difficulty::None; SetDifficulty replaces that value, saves and closes the panel.
std::string DifficultyPanelController::RateText(float rate) {
    char text[32];
    // Two decimals are written even for whole numbers, so the trimming below has a fixed form to
    // work on: 1.5 gives "1.50".
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(std::round(rate * 100) / 100));
    std::string out = text;
    // The decimal point stops this loop, so zeros before it stay: "100.00" becomes "100." here and
    // "100" after the next step.
    while (!out.empty() && out.back() == '0')
        out.pop_back();
    if (!out.empty() && out.back() == '.') out.pop_back();
    return out;
}

std::string DifficultyPanelController::ChangeText(World& world, const DifficultyConfig& config) {
    std::string text = menus::Localized(world, "UI_Difficulty_Changes");
    menus::ReplaceAll(text, "{hp}", RateText(config.hpRate));
    // The one rate shown times 100: a damageRate of 1.5 reads "150".
    menus::ReplaceAll(text, "{strike}", RateText(config.damageRate * 100));
    menus::ReplaceAll(text, "{coin}", RateText(config.coinRate));
    return text;
}

// The buttons are "Normal", "Hard", "Expert" and "Impossible" below the panel.
void DifficultyPanelController::start() {
    const std::pair<const char*, Difficulty> buttons[] = {{"Normal", Difficulty::Normal},
                                                          {"Hard", Difficulty::Hard},
                                                          {"Expert", Difficulty::Expert},
                                                          {"Impossible", Difficulty::Impossible}};
    auto* config = ConstManager::GameConfig();
    for (auto& [path, d] : buttons) {
        // The handler keeps its own copy of d, since the array it comes from is gone once start()
        // returns.
        if (auto* b = menus::FindIn<Button>(*this, path)) b->onClick.add([this, d = d] { SetDifficulty(d); });
        if (const DifficultyConfig* c = config ? config->GetDifficultyConfig(d) : nullptr)
            menus::SetLabel(*this, std::string(path) + "/" + detailLabel, ChangeText(world(), *c));
    }
    auto* progress = GameDataManager::Instance();
    auto* fade = gameObject().getComponent<FadePanel>();
    // Without a progress object the question is not asked, and the branch below decides whether to
    // hide the panel.
    if (progress && progress->levelDifficulty == Difficulty::None) {
        if (fade)
            fade->OpenPanel();
        else
            gameObject().setActive(true);
    } else if (!fade || !fade->IsOpen()) {
        // A fade panel that is already open is left as it is.
        gameObject().setActive(false);
    }
}

void DifficultyPanelController::SetDifficulty(Difficulty difficulty) {
    // Saved at once: a player who quits before the first level is not asked again.
    if (auto* progress = GameDataManager::Instance()) {
        progress->levelDifficulty = difficulty;
        progress->Save();
    }
    if (auto* fade = gameObject().getComponent<FadePanel>())
        fade->ClosePanel();
    else
        gameObject().setActive(false);
}

} // namespace hs::game
