// Level loading and unloading as timed sequences, the card-selection pause, and the victory rewards.
#include "game/core/game_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/template_library.h"
#include "engine/i18n/localization.h"
#include "engine/input/input.h"
#include "engine/routine/routine_system.h"
#include "game/core/const_manager.h"
#include "game/core/game_content.h"
#include "game/core/level_event_hander.h"
#include "game/core/level_state_manager.h"
#include "game/level/level_data_group_so.h"
#include "game/level/level_data_so.h"
#include "game/level/level_time_manager.h"
#include "game/map/map_data_manager.h"
#include "game/map/map_tower_manager.h"
#include "game/progress/achievements/achievement_manager.h"
#include "game/progress/game_data_manager.h"
#include "game/progress/level_info/level_info_panel.h"
#include "game/progress/tech_map/player_item_const_config.h"
#include "game/services/audio_manager.h"
#include "game/services/camera_controller.h"
#include "game/services/pool_manager.h"
#include "game/services/popup_text_manager.h"
#include "game/services/screen_vfx_manager.h"
#include "game/towers/tower.h"
#include "game/ui/menus/fade_ui.h"

namespace hs::game {

namespace {

// Carries a level through two coroutines that share the stored group, level and challenge index.
// Loading covers the screen, swaps in the battle scene, stores those three, creates the map object
// and raises the level events in order. Unloading raises the end events first, waits out the
// ending, pays a victory and returns to the map, or starts loading again on a restart. Rewards and
// restarts thus work from what the last load stored. In LockTower levels the player's tower list
// is replaced during the level and put back before the payout. Managers that do not exist are
// skipped by null checks.
std::string Localized(World& world, const std::string& term) {
    if (auto* loc = world.getSystem<Localization>()) return loc->text(term);
    return term;
}

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not expanded again. With "{x} days" and "12" the result is "12 days" and the next search starts
// at position 2.
std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

const GameConstConfig* Config() {
    return ConstManager::GameConfig();
}

} // namespace

void GameManager::start() {
    // The game always starts normally: a debug start would skip the progress.
    useDebugMode = false;
    // The splash plays on the screen cover; headless sessions without a cover start uncovered.
    if (auto* screen = ScreenVFXManager::Instance(); screen && screen->fadeVFX)
        screen->fadeVFX->GameStartFadeAnime();
}

void GameManager::update() {
    auto* input = world().getSystem<Input>();
    if (!input) return;
    if (input->keyDown("R"))
        if (auto* camera = CameraController::Instance()) camera->ResetCameraScale();
    if (killWithK && input->keyDown("K"))
        if (auto* clock = LevelTimeManager::Instance()) clock->AddSeconds(30);
}

// The data check comes before the routine starts, so a refused level leaves the scene and the
// current level as they were. A null group or an index out of range passes this check and is
// turned away in LoadLevelIE; by then the default difficulty may already be saved.
void GameManager::LoadLevel(const LevelDataGroup_SO* levelDatas, int index, bool restart) {
    // A level whose data was refused never starts (it would be "won" against nothing); the level panel
    // says so to the player.
    if (levelDatas && index >= 0 && index < static_cast<int>(levelDatas->levelDatas.size())) {
        std::string why;
        if (!LevelCanBePlayed(levelDatas->levelDatas[static_cast<size_t>(index)], why)) {
            Log::error("Level '" + levelDatas->levelNameText + "' challenge " + std::to_string(index) +
                       " cannot be played: " + why);
            return;
        }
    }
    // No level runs without a difficulty (the difficulty tables would read -1 as their last column): a
    // player who never chose plays Normal, and the choice is kept.
    if (auto* progress = GameDataManager::Instance();
        progress && progress->levelDifficulty == Difficulty::None) {
        progress->levelDifficulty = Difficulty::Normal;
        progress->Save();
    }
    startRoutine(*this, LoadLevelIE(levelDatas, index, restart));
}

// Only raises the event and sets no level state here, unlike ContinueGame. LoadLevelIE raises the
// same event itself, with true, for the first selection of a level.
void GameManager::PauseGame(bool first) {
    LevelEventHander::CallStartSelectTowerEvent(first);
}

// The state becomes Fight before the event goes out, so a handler that looks at the state finds
// the fight already on.
void GameManager::ContinueGame(bool first) {
    if (auto* state = LevelStateManager::Instance()) state->CurrentLevelState(LevelState::Fight);
    LevelEventHander::CallEndSelectTowerEvent(first);
    if (auto* screen = ScreenVFXManager::Instance()) screen->Flash(screen->defaultFlashColor, 0.3f);
}

// Creates the map object at most once per load; LoadLevelIE clears the flag just before calling.
// The flag is also set when the object could not be made, so a second call does not try again and
// the load goes on without a map.
void GameManager::TryCreateLevelObject() {
    if (!currentLevelData) {
        Log::error("Error,leveldata empty!");
        return;
    }
    if (isLevelCreated) return;
    auto* content = world().getSystem<GameContent>();
    const TemplateLibrary* library = content ? content->templates() : nullptr;
    GameObject* map = library ? library->instantiate(currentLevelData->levelTemplate, world()) : nullptr;
    if (map) {
        map->transform().setPosition({0, 0, 0});
        map->transform().setRotation(0);
    } else {
        Log::error("Level map object '" + currentLevelData->levelTemplate.name + "' could not be created");
    }
    isLevelCreated = true;
}

void GameManager::SetLanguage(const std::string& LangName) {
    if (auto* loc = world().getSystem<Localization>()) loc->setLanguage(LangName);
}

// Also ends normally after a failed load, which is only logged, so the calling routine goes on
// with its next step either way.
Routine GameManager::LoadScene(int sceneIndex) {
    if (auto* scenes = world().getSystem<SceneManager>()) {
        // Polled frame by frame: a lambda with captures inside a co_await expression is a temporary that
        // this compiler (GCC 12) can destroy twice, which would release the load early.
        auto load = scenes->loadSceneAsync(sceneIndex);
        while (!load->isDone())
            co_await nextFrame();
        if (load->failed()) Log::error("Scene " + std::to_string(sceneIndex) + " could not be loaded");
    } else {
        // No scene list (tests): leaving the scene still removes its objects.
        world().destroySceneObjects();
        co_await nextFrame();
    }
}

void GameManager::ShowLevelTexts(const LevelDataGroup_SO& group, int index) {
    auto* popups = PopupTextManager::Instance();
    if (!popups || !currentLevelData) return;
    popups->CreateTitleText(Localized(world(), group.levelNameKey), 1, 6, 1, 1);
    // Challenge 0 is captioned by its place in the chapter: the texts "2" and "5" give "2-5". The
    // other challenges share one translated caption.
    std::string describe = index == 0 ? group.levelChapterNameText + "-" + group.levelIndexNameText
                                      : Localized(world(), "UI_Map_LevelInfoPanel_ChallengeName");
    popups->CreateDescribeText(describe, 1, 2, 0.5f, 1);
    // Stays empty when the configuration or the entry for this mode is missing; the text is then
    // still created, with no words in it.
    std::string mission;
    if (auto* config = Config())
        if (auto* mode = config->GetGameModeData(currentLevelData->levelGameMode))
            mission = ReplaceAll(Localized(world(), mode->missionKey), "{x}",
                                 std::to_string(currentLevelData->TotalDay()));
    popups->CreateDescribeText(mission, 0.5f, 3, 1, 0);
}

// The group is read again after the scene load and then kept as the current one, so it must
// outlive the waits and the level itself.
Routine GameManager::LoadLevelIE(const LevelDataGroup_SO* levelDataGroup, int index, bool restart) {
    if (!levelDataGroup || index < 0 || index >= static_cast<int>(levelDataGroup->levelDatas.size())) {
        Log::error("Error,leveldata empty!");
        co_return;
    }
    auto* audio = AudioManager::Instance();
    auto* screen = ScreenVFXManager::Instance();
    if (audio) audio->FadeOutLoopMusic(AudioType::BGM, 2);
    // A restart arrives with the cover still closed, because UnloadLevelIE skips its fade-out
    // then; closing it again is not needed.
    if (!restart && screen) screen->FadeIn(screen->defaultFadeColor, 0.75f);
    // As long as the fade above, so the old scene is removed once the cover has closed.
    co_await waitForSecondsRealtime(0.75);

    if (auto* pool = PoolManager::Instance()) pool->ClearObject();
    // The named local keeps the inner routine alive while it is awaited. The fallback 2 equals the
    // default battle scene number of GameConstConfig.
    Routine battle = LoadScene(Config() ? Config()->battleSceneIndex : 2);
    co_await battle;

    // Points into the group's vector, so changing that list while the level runs would leave this
    // pointer dangling.
    currentLevelData = &levelDataGroup->levelDatas[static_cast<size_t>(index)];
    currentLevelDataGroup = levelDataGroup;
    currentChallengeIndex = index;
    if (auto* progress = GameDataManager::Instance()) {
        // The player's list is kept before a LockTower level overwrites it. A restart through
        // UnloadLevel puts it back first, so the locked list is not taken for the player's own
        // here.
        startTowerList = progress->currentTowerList;
        if (currentLevelData->levelGameMode == GameMode::LockTower)
            progress->currentTowerList = currentLevelData->lockModeTowers;
    }
    isLevelCreated = false;
    TryCreateLevelObject();
    // passMenu drops the title texts and the four waits of 1, 2, 1 and 3 seconds, seven in all.
    // The events and their order stay the same.
    if (!passMenu) {
        co_await waitForSecondsRealtime(1);
        ShowLevelTexts(*levelDataGroup, index);
        co_await waitForSecondsRealtime(2);
    }

    // No wait separates these three events, and they are raised before the fade-out begins:
    // loaded, started, then card selection. The interface is enabled last, after the level has
    // been uncovered.
    LevelEventHander::CallLevelLoadedEvent(currentLevelData);
    LevelEventHander::CallLevelStartEvent(currentLevelData);
    LevelEventHander::CallStartSelectTowerEvent(true);
    if (!passMenu) co_await waitForSecondsRealtime(1);

    if (screen) screen->FadeOut(0.4f);
    if (!passMenu) co_await waitForSecondsRealtime(3);
    LevelEventHander::CallEnableUIEvent(currentLevelData);
}

// The tower names are copied before the level-over event, so nothing a handler does to the map can
// change them. The routine takes the list over by value and still owns it when the achievements
// are checked many seconds later.
void GameManager::UnloadLevel(bool isVictory, bool selfKill, bool restart) {
    std::vector<std::string> buildTowers;
    if (auto* towers = MapTowerManager::Instance()) buildTowers = towers->BuildTowerList();
    LevelEventHander::CallLevelOverEvent(isVictory, selfKill);
    LevelEventHander::CallUIDisableEvent(isVictory);
    startRoutine(*this, UnloadLevelIE(isVictory, selfKill, restart, std::move(buildTowers)));
}

// The diagonal is cut to a whole number, then each unit adds a tenth of a second. A 30 by 40 map
// has diagonal 50 and gives 5.5 seconds, the minimum; 60 by 80 gives (100 + 5) * 0.1 = 10.5.
float GameManager::VictoryWaitSeconds(int mapWidth, int mapHeight) {
    float diagonal = std::sqrt(static_cast<float>(mapWidth * mapWidth + mapHeight * mapHeight));
    return std::max((static_cast<float>(static_cast<int>(diagonal)) + 5) * 0.1f, 5.5f);
}

// Up to 25 towers the result is the minimum of 8 seconds, as 0.1 * 25 + 5.5 = 8; 40 towers give
// 9.5.
float GameManager::DefeatWaitSeconds(int towerCount) {
    return std::max(0.1f * static_cast<float>(towerCount) + 5.5f, 8.0f);
}

Routine GameManager::UnloadLevelIE(bool isVictory, bool selfKill, bool restart,
                                   std::vector<std::string> buildTowers) {
    auto* audio = AudioManager::Instance();
    auto* screen = ScreenVFXManager::Instance();
    if (audio) audio->FadeOutLoopMusic(AudioType::BGM, 1);
    // Only giving up without a victory skips the ending's sounds and waits. With both flags set,
    // the level still counts as won and is paid.
    bool leftByPlayer = selfKill && !isVictory;
    if (!leftByPlayer) {
        if (isVictory) {
            co_await waitForSeconds(5);
            if (audio) audio->PlaySoundEffect(AudioType::ME, audio->Sounds().levelWin);
            // The scene is still loaded here, so the map size can be read. Without a map 0 by 0
            // gives the minimum, and a victory then takes 5 + 5.5 + 2 = 12.5 seconds before the
            // cover closes.
            auto* map = MapDataManager::Instance();
            co_await waitForSeconds(VictoryWaitSeconds(map ? map->width : 0, map ? map->height : 0));
        } else {
            if (audio) audio->PlaySoundEffect(AudioType::ME, audio->Sounds().levelDeath);
            // Counts the towers in the world at this moment, not the names that UnloadLevel
            // collected.
            int towers = static_cast<int>(world().findObjectsOfType<Tower>().size());
            co_await waitForSeconds(DefeatWaitSeconds(towers));
        }
        co_await waitForSeconds(2);
    }

    if (screen) {
        // The cover says where it leads: back into this level on a restart, else the map.
        if (screen->fadeVFX)
            screen->fadeVFX->SetLoadingCaption(
                restart && currentLevelDataGroup ? LevelInfoPanel::LevelTitle(world(), *currentLevelDataGroup)
                                                 : Localized(world(), screen->fadeVFX->toMapKey));
        screen->FadeIn(screen->defaultFadeColor, 1);
    }
    // Twice the length of the fade, so the tone reset, the payout and the scene change happen
    // behind a closed cover.
    co_await waitForSeconds(2);

    if (screen) screen->SetTone({1, 1, 1}, 0.01f);
    auto* progress = GameDataManager::Instance();
    // Must come before PayRewards, which may add a tower and then saves: otherwise the level's
    // locked list could end up in the saved progress.
    if (progress && currentLevelData && currentLevelData->levelGameMode == GameMode::LockTower)
        progress->currentTowerList = startTowerList;
    if (isVictory) PayRewards(buildTowers);
    co_await waitForSeconds(0.5);

    Routine mapScene = LoadScene(Config() ? Config()->mapSceneIndex : 1);
    co_await mapScene;

    // Raised once the map scene is in place, so objects of that scene can react to it.
    LevelEventHander::CallLevelUnloadEvent();
    if (audio) audio->FadeInLoopMusic(AudioType::BGM, audio->Sounds().mapBGM, 1);
    if (auto* pool = PoolManager::Instance()) pool->ClearObject();
    // A restart goes straight to the routine and so does not repeat the checks of LoadLevel. The
    // cover stays closed, as LoadLevelIE opens it itself.
    if (restart)
        startRoutine(*this, LoadLevelIE(currentLevelDataGroup, currentChallengeIndex, true));
    else if (screen)
        screen->FadeOut(0.4f);
    // The stored settings are applied again here once the settings manager exists.
}

void GameManager::PayRewards(const std::vector<std::string>& buildTowers) {
    auto* progress = GameDataManager::Instance();
    if (!progress || !currentLevelDataGroup || !currentLevelData) return;
    const std::string& levelName = currentLevelDataGroup->levelNameText;
    int totalDay = currentLevelData->TotalDay();
    // Both flags must be read before ClearLevel below records this victory; read afterwards, a
    // first clear would look like a repeat and lose its bonus and star.
    bool challengeCleared = progress->IsChallengeCleared(levelName, currentChallengeIndex);
    bool levelCleared = progress->IsLevelCleared(levelName);

    // A progress with no chosen difficulty (an old save) is paid and recorded as Normal, so the clear
    // record never holds -1, which reads as "not cleared".
    Difficulty difficulty =
        progress->levelDifficulty == Difficulty::None ? Difficulty::Normal : progress->levelDifficulty;
    // The bonus is paid once per challenge, the rated part on each victory. Ten days at a coinRate
    // of 1.5 give 500 + 750 = 1250 coins the first time and 750 later. Without a difficulty entry
    // the rate is 0 and only the bonus remains.
    int bonus = challengeCleared ? 0 : totalDay * 50;
    float coinRate = 0;
    if (auto* config = Config())
        if (auto* d = config->GetDifficultyConfig(difficulty)) coinRate = d->coinRate;
    int coins = bonus + static_cast<int>(coinRate * static_cast<float>(totalDay * 50));
    progress->AddCoin(coins, true);

    if (currentLevelDataGroup->rewardType == Rewards::Tower && !currentLevelDataGroup->getTower.empty())
        progress->GetNewTower(currentLevelDataGroup->getTower, true);
    const PlayerItemConstConfig* items =
        ConstManager::Instance() ? ConstManager::Instance()->playerItemConstConfig.get() : nullptr;
    if (currentLevelDataGroup->rewardType == Rewards::Item && currentLevelDataGroup->getItem != Items::None &&
        items)
        items->GetItemInfo(currentLevelDataGroup->getItem).OnItemGet(world());
    // The tower items name the group they reward in the item configuration.
    if (items)
        for (const Item_NewTower* item : items->RewardsOf(levelName))
            item->OnItemGet(world());

    // One star even when both are new: a first victory in a level also clears its challenge for
    // the first time, yet adds a single star.
    if (!levelCleared || !challengeCleared) progress->AddStar(1, true);
    progress->ClearLevel(levelName, currentChallengeIndex, difficulty);
    // Comes after ClearLevel, so a check that reads the progress already finds this victory in it.
    if (auto* achievements = AchievementManager::Instance())
        achievements->CheckClearLevelAchievement(levelName, currentChallengeIndex, difficulty, buildTowers);
    // Last, so that coins, rewards, star and clear record are all set before the progress is
    // written.
    progress->Save();
}

} // namespace hs::game
