// Progress operations, loading with the old-name fallback, and saving.
#include "game/progress/game_data_manager.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/i18n/localization.h"
#include "game/core/const_manager.h"
#include "game/core/game_manager.h"
#include "game/progress/achievements/achievement_manager.h"
#include "game/progress/save_load_manager.h"
#include "game/towers/tower_catalog.h"
#include "game/towers/tower_data_so.h"
#include "game/ui/info_panel_controller.h"

namespace hs::game {

// Holds the player's progress in memory and moves it to and from the save record. Load asks
// SaveLoadManager for a record and hands it, or startData when there is none, to Apply, which
// turns stored tower names back into templates; ToSaveData does the reverse for Save. The methods
// that add or clear something change memory only, so their caller must call Save afterwards.
// TowerNameOf links names and templates in both directions. In debug mode start skips Load, so the
// fields stay as they are.
void GameDataManager::start() {
    auto* gm = GameManager::Instance();
    if (gm && gm->useDebugMode) return;
    Load();
}

// Each slot item is looked up once, so a repeated entry in playerItems would not count twice. With
// a base of 5 and the items CardSlot_7 and CardSlot_9 the result is 7. Debug mode answers 12
// whatever is owned, and a missing config falls back to a base of 5.
int GameDataManager::MaxSelectTower() const {
    auto* gm = GameManager::Instance();
    if (gm && gm->useDebugMode) return 12;
    auto* config = ConstManager::GameConfig();
    int count = config ? config->baseTowerSelectCount : 5;
    for (Items slot : {Items::CardSlot_7, Items::CardSlot_8, Items::CardSlot_9, Items::CardSlot_10,
                       Items::CardSlot_11, Items::CardSlot_12})
        if (HasItems(slot)) ++count;
    return count;
}

namespace {
// The templates of the names, in order; a name that is no tower any more is dropped and added to
// `dropped` ("playerTowers[2] \"Gone\"").
std::vector<TemplateRef> TemplatesFromNames(const std::vector<std::string>& names, const char* member,
                                            std::vector<std::string>& dropped) {
    std::vector<TemplateRef> out;
    auto* config = ConstManager::GameConfig();
    if (!config) return out;
    auto all = config->GetAllTowers();
    std::map<std::string, size_t> byName; // first template of each name, as the list gives them
    // emplace leaves an existing key alone, so a name shared by two templates resolves to the
    // lower index, the same one GetSortIndex returns.
    for (size_t i = 0; i < all.size(); ++i)
        byName.emplace(GameDataManager::TowerNameOf(all[i]), i);
    // The output keeps the order of the names, and a name given twice yields its template twice;
    // repeats are not filtered here.
    for (size_t i = 0; i < names.size(); ++i) {
        auto it = byName.find(names[i]);
        if (it != byName.end())
            out.push_back(all[it->second]);
        else
            dropped.push_back(std::string(member) + "[" + std::to_string(i) + "] \"" + names[i] + "\"");
    }
    return out;
}
} // namespace

// The old name is tried only when the release name yields no record. loadedName follows the
// attempt, so that later repair notes are filed under the save that was really read.
void GameDataManager::Load() {
    std::optional<GameSaveData> record;
    const char* loadedName = nullptr;
    auto* io = SaveLoadManager::Instance();
    if (io) {
        record = io->Load<GameSaveData>(kSaveName);
        loadedName = kSaveName;
        if (!record) {
            record = io->Load<GameSaveData>(kOldSaveName);
            loadedName = kOldSaveName;
        }
    }
    std::vector<std::string> dropped = Apply(record ? *record : startData);
    // Names dropped from startData are not noted, because no save file is behind them.
    if (record && io)
        for (const std::string& name : dropped)
            io->NoteRepair(loadedName, "member " + name + " is no tower; it was dropped");
}

std::vector<std::string> GameDataManager::Apply(const GameSaveData& record) {
    medalCount = record.medalCount;
    coinCount = record.coinCount;
    playerAchievements = record.playerAchievements;
    lastExitChapterPageNameText = record.lastExitChapterPageNameText;
    lastExitDeltaPosX = record.lastExitDeltaPosX;
    lastExitDeltaPosY = record.lastExitDeltaPosY;
    clearLevelChallengeIndexDict = record.clearLevelChallengeIndexDict;
    // A record below version 1.0 keeps its medals, coins, achievements and clears, but takes its
    // items from startData and its difficulty becomes None.
    if (record.gameVersion < 1.0f) {
        playerItems = startData.playerItems;
        levelDifficulty = Difficulty::None;
    } else {
        playerItems = record.playerItems;
        levelDifficulty = record.levelDifficulty;
    }
    std::vector<std::string> dropped;
    currentTowerList = TemplatesFromNames(record.currentTowerList, "currentTowerList", dropped);
    playerTowers = TemplatesFromNames(record.playerTowers, "playerTowers", dropped);
    // The fields now carry the version of startData, not that of the record, so the next save is
    // written with that version.
    gameVersion = startData.gameVersion;
    // This must follow the assignment of playerItems, since MaxSelectTower counts the card slots
    // found there. Surplus cards leave from the back: 8 cards with a limit of 6 keep the first 6.
    int max = MaxSelectTower();
    while (static_cast<int>(currentTowerList.size()) > max)
        currentTowerList.pop_back();
    return dropped;
}

GameSaveData GameDataManager::ToSaveData() const {
    GameSaveData d;
    d.gameVersion = gameVersion;
    d.medalCount = medalCount;
    d.coinCount = coinCount;
    d.lastExitChapterPageNameText = lastExitChapterPageNameText;
    d.lastExitDeltaPosX = lastExitDeltaPosX;
    d.lastExitDeltaPosY = lastExitDeltaPosY;
    d.playerItems = playerItems;
    d.playerAchievements = playerAchievements;
    d.levelDifficulty = levelDifficulty;
    d.clearLevelChallengeIndexDict = clearLevelChallengeIndexDict;
    // Names come from TowerNameOf, which also builds the lookup in TemplatesFromNames; changing
    // one side alone would make saved towers unknown at the next load.
    for (auto& t : currentTowerList)
        d.currentTowerList.push_back(TowerNameOf(t));
    for (auto& t : playerTowers)
        d.playerTowers.push_back(TowerNameOf(t));
    return d;
}

// Writes under kSaveName even if the progress came from kOldSaveName, so a later Load finds the
// new record first.
void GameDataManager::Save() {
    if (auto* io = SaveLoadManager::Instance())
        (void)io->Save(ToSaveData(), kSaveName);
    else
        Log::error("Save: no save manager; the progress was not written");
}

// The presence of the level's key is enough, even with no challenge inside. An entry must
// therefore not be created without a challenge; ClearLevel fills its entry at once.
bool GameDataManager::IsLevelCleared(const std::string& levelName) const {
    return clearLevelChallengeIndexDict.count(levelName) != 0;
}

bool GameDataManager::IsChallengeCleared(const std::string& levelName, int challengeIndex) const {
    auto it = clearLevelChallengeIndexDict.find(levelName);
    return it != clearLevelChallengeIndexDict.end() && it->second.count(challengeIndex) != 0;
}

int GameDataManager::GetLevelClearedChallengeCount(const std::string& levelName) const {
    auto it = clearLevelChallengeIndexDict.find(levelName);
    return it == clearLevelChallengeIndexDict.end() ? 0 : static_cast<int>(it->second.size());
}

// -1 stands for both an unknown level and an uncleared challenge, because 0 is a valid stored
// difficulty.
int GameDataManager::GetChallengeClearedDifficulty(const std::string& levelName, int challengeIndex) const {
    auto it = clearLevelChallengeIndexDict.find(levelName);
    if (it == clearLevelChallengeIndexDict.end()) return -1;
    auto c = it->second.find(challengeIndex);
    return c == it->second.end() ? -1 : c->second;
}

void GameDataManager::ClearLevel(const std::string& levelName, int challengeIndex, Difficulty difficulty) {
    Log::info("Clearlevel:" + levelName + " C:" + std::to_string(challengeIndex));
    // operator[] creates the level's entry on its first clear. Afterwards only a higher difficulty
    // replaces the stored one: a stored 2 survives a clear at 1 and becomes 3 after a clear at 3.
    auto& inner = clearLevelChallengeIndexDict[levelName];
    int d = static_cast<int>(difficulty);
    auto it = inner.find(challengeIndex);
    if (it == inner.end())
        inner[challengeIndex] = d;
    else if (d > it->second)
        it->second = d;
    // No save here: the victory that calls this saves once at its end, so the backup holds the state
    // from before the victory, not a copy of the new one.
}

bool GameDataManager::HasItems(Items item) const {
    return std::find(playerItems.begin(), playerItems.end(), item) != playerItems.end();
}

bool GameDataManager::HasAchievement(const std::string& name) const {
    return std::find(playerAchievements.begin(), playerAchievements.end(), name) != playerAchievements.end();
}

namespace {
// Without a Localization system the term itself is shown.
std::string Localized(World& world, const std::string& term) {
    if (auto* loc = world.getSystem<Localization>()) return loc->text(term);
    return term;
}
} // namespace

void GameDataManager::AddAchievement(const std::string& name) {
    auto* achievements = AchievementManager::Instance();
    const AchievementData* data = achievements ? achievements->GetAchievementData(name) : nullptr;
    // An unknown name stops here and is never stored. Past this point `achievements` is not null
    // either, since data came from it.
    if (!data) {
        Log::info("Achievement not exsit");
        return;
    }
    // Keeps the list free of repeats and the panel from showing again for an achievement already
    // held.
    if (HasAchievement(name)) return;
    if (!data->hideGetPanel)
        if (auto* panel = InfoPanelController::Instance())
            panel->AddPanel(achievements->GetAchievementIcon(data->difficultyLevel, true),
                            Localized(world(), data->NameKey()), Localized(world(), data->DescribeKey()));
    playerAchievements.push_back(name);
}

namespace {
// Counters stop at the ends of their range instead of wrapping round to the other end.
int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // Overflow needs two operands of the same sign, so the sign of b tells which end was passed:
    // 2147483000 + 1000 stops at 2147483647.
    return b > 0 ? INT32_MAX : INT32_MIN;
}
} // namespace

void GameDataManager::AddStar(int value, bool displayInfo) {
    // The counter changes before the early returns, so a missing panel or config costs only the
    // message. Spending more than is held ends at 0: 5 with -8 gives -3, then 0.
    medalCount = std::max(0, SaturatingAdd(medalCount, value));
    if (!displayInfo) return;
    auto* panel = InfoPanelController::Instance();
    auto* config = ConstManager::GameConfig();
    if (!panel || !config) return;
    panel->AddPanel(config->starSprite, Localized(world(), config->starNameKey),
                    ConstManager::MakeListInfoText(Localized(world(), config->starDescribeKey)));
}

// Clamps as AddStar does; the display flag is ignored, so no panel appears.
void GameDataManager::AddCoin(int value, bool) {
    coinCount = std::max(0, SaturatingAdd(coinCount, value));
}

void GameDataManager::GetNewTower(const TemplateRef& tower, bool info) {
    // A tower already owned changes nothing and shows no panel, whatever `info` says.
    if (std::find(playerTowers.begin(), playerTowers.end(), tower) != playerTowers.end()) return;
    playerTowers.push_back(tower);
    // The new tower joins the card list only while there is room. ResortTowers then orders
    // playerTowers alone, so the card list keeps its own order.
    if (static_cast<int>(currentTowerList.size()) < MaxSelectTower()) currentTowerList.push_back(tower);
    ResortTowers();
    if (!info) return;
    auto* panel = InfoPanelController::Instance();
    const TowerData_SO* data = TowerCatalog::DataOf(world(), tower);
    if (panel && data)
        panel->AddPanel(data->iconSprite, Localized(world(), data->towerNameKey),
                        ConstManager::MakeListInfoText(Localized(world(), data->towerDetailDescribeKey)));
}

// Towers missing from the config list have index -1 and come first; the stable sort keeps equal
// indices in their present order, so without a config nothing moves.
void GameDataManager::ResortTowers() {
    std::stable_sort(
        playerTowers.begin(), playerTowers.end(),
        [](const TemplateRef& a, const TemplateRef& b) { return GetSortIndex(a) < GetSortIndex(b); });
}

// The pointer leads into playerTowers. Use it before GetNewTower, ResortTowers or Apply runs, as
// these can move or replace the elements.
const TemplateRef* GameDataManager::GetTowerTemplateByType(const std::string& towerName) const {
    for (auto& t : playerTowers)
        if (TowerNameOf(t) == towerName) return &t;
    return nullptr;
}

std::string GameDataManager::TowerNameOf(const TemplateRef& tower) {
    // A static method has no world of its own, so the current one is asked. With no current world,
    // or an empty towerName, the template path supplies the name.
    if (World* world = World::current())
        if (const TowerData_SO* data = TowerCatalog::DataOf(*world, tower); data && !data->towerName.empty())
            return data->towerName;
    auto slash = tower.name.find_last_of('/');
    return slash == std::string::npos ? tower.name : tower.name.substr(slash + 1);
}

int GameDataManager::GetSortIndex(const TemplateRef& tower) {
    auto* config = ConstManager::GameConfig();
    if (!config) return -1;
    auto all = config->GetAllTowers();
    // Templates are compared by name rather than by reference, as in TemplatesFromNames.
    std::string name = TowerNameOf(tower);
    for (size_t i = 0; i < all.size(); ++i)
        if (TowerNameOf(all[i]) == name) return static_cast<int>(i);
    return -1;
}

} // namespace hs::game
