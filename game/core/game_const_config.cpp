// Look-ups of the game configuration and its checks.
#include "game/core/game_const_config.h"

namespace hs::game {

// Answers questions about the loaded settings and checks that they fit together. The look-ups
// return pointers into the settings' own vectors, so a result is usable only while those lists
// stay unchanged, and null means there is no such entry. The three rate getters share one path:
// the difficulty picks an entry by position, then the time of day picks one of three columns in
// it. Validation gathers all the broken rules it finds instead of stopping at the first, and the
// look-ups keep their own bounds checks, so they do not depend on it having run.
std::vector<TemplateRef> GameConstConfig::GetAllTowers() const {
    std::vector<TemplateRef> all = baseTowers;
    all.insert(all.end(), hideTowers.begin(), hideTowers.end());
    return all;
}

const GameModeData* GameConstConfig::GetGameModeData(GameMode gameMode) const {
    for (auto& m : gameModeDatas)
        if (m.gameMode == gameMode) return &m;
    return nullptr;
}

const DifficultyConfig* GameConstConfig::GetDifficultyConfig(Difficulty difficulty) const {
    int i = static_cast<int>(difficulty);
    // This limit is separate from the list size checked by the index overload: a fifth entry could
    // be reached by index but not by difficulty.
    if (i < 0 || i > 3) return nullptr;
    return GetDifficultyConfig(i);
}

const DifficultyConfig* GameConstConfig::GetDifficultyConfig(int index) const {
    if (index < 0 || index >= static_cast<int>(difficultyConfigs.size())) return nullptr;
    return &difficultyConfigs[static_cast<size_t>(index)];
}

namespace {
// The callers pass three member pointers, so the switch on the time of day exists once. Evening,
// for example, reads the column behind the third pointer. A missing entry and TimeState::None both
// give 0.
float ByTime(const DifficultyConfig* d, TimeState t, float DifficultyConfig::*morning,
             float DifficultyConfig::*afternoon, float DifficultyConfig::*evening) {
    if (!d) return 0;
    switch (t) {
    case TimeState::Morning:
        return d->*morning;
    case TimeState::Afternoon:
        return d->*afternoon;
    case TimeState::Evening:
        return d->*evening;
    case TimeState::None:
        break;
    }
    return 0;
}
} // namespace

float GameConstConfig::GetWaveCdRate(Difficulty difficulty, TimeState timeState) const {
    return ByTime(GetDifficultyConfig(difficulty), timeState, &DifficultyConfig::morningWaveCdRate,
                  &DifficultyConfig::afternoonWaveCdRate, &DifficultyConfig::eveningWaveCdRate);
}

float GameConstConfig::GetAddtionRate(Difficulty difficulty, TimeState timeState) const {
    return ByTime(GetDifficultyConfig(difficulty), timeState, &DifficultyConfig::morningAddtionRate,
                  &DifficultyConfig::afternoonAddtionRate, &DifficultyConfig::eveningAddtionRate);
}

float GameConstConfig::GetStrengthMulRate(Difficulty difficulty, TimeState timeState) const {
    return ByTime(GetDifficultyConfig(difficulty), timeState, &DifficultyConfig::morningStrengthMulRate,
                  &DifficultyConfig::afternoonStrengthMulRate, &DifficultyConfig::eveningStrengthMulRate);
}

bool GameConstConfig::validate(Diagnostics& diag, const std::string& file) const {
    // The diagnostics may already hold errors from elsewhere, so success means that the count has
    // not risen, not that it is zero.
    int before = diag.errorCount();
    if (difficultyConfigs.size() != 4)
        diag.error(file, "/difficultyConfigs",
                   "expected exactly 4 entries (Normal, Hard, Expert, Impossible), found " +
                       std::to_string(difficultyConfigs.size()));
    // The look-up goes by position, so a Hard entry at position 0 would be handed out for Normal.
    for (size_t i = 0; i < difficultyConfigs.size() && i < 4; ++i)
        if (static_cast<size_t>(difficultyConfigs[i].difficulty) != i)
            diag.error(file, "/difficultyConfigs/" + std::to_string(i) + "/difficulty",
                       std::string("entry ") + std::to_string(i) + " must describe " +
                           ToString(static_cast<Difficulty>(i)));
    if (eveningMulRate.empty()) diag.error(file, "/eveningMulRate", "the list must not be empty");
    for (GameMode m : {GameMode::Classic, GameMode::LockTower})
        if (!GetGameModeData(m))
            diag.error(file, "/gameModeDatas", std::string("no entry for the game mode ") + ToString(m));
    int scenes[4] = {mainMenuSceneIndex, mapSceneIndex, battleSceneIndex, techMapSceneIndex};
    // Starting b after a compares each pair once, six in total. Three scenes with the same number
    // therefore give three errors.
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b)
            if (scenes[a] == scenes[b])
                diag.error(file, "", "two scenes share the number " + std::to_string(scenes[a]));
    return diag.errorCount() == before;
}

} // namespace hs::game
