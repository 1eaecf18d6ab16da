// Pages of the level information panel.
#include "game/progress/level_info/level_info_panel.h"
#include "game/progress/tech_map/level_reward_icon.h"

#include "engine/ui/text.h"

#include "engine/ui/ui_image.h"

#include "game/core/money_text.h"

#include "game/ui/ui_util.h"

#include <algorithm>

#include "engine/core/template_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "game/core/const_manager.h"
#include "game/core/game_content.h"
#include "game/core/game_manager.h"
#include "game/core/key_board_event_hander.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_const_config.h"
#include "game/enemies/enemy_data_so.h"
#include "game/level/level_buff_const_config.h"
#include "game/level/level_data_group_so.h"
#include "game/level/level_data_so.h"
#include "game/progress/game_data_manager.h"
#include "game/progress/level_info/challenge_select_button.h"
#include "game/progress/level_info/event_info.h"
#include "game/progress/world_map/difficulty_panel_controller.h"
#include "game/progress/world_map/map_ui_manager.h"
#include "game/progress/world_map/unlock_text.h"
#include "game/services/screen_vfx_manager.h"
#include "game/ui/menus/fade_panel.h"
#include "game/ui/menus/fade_ui.h"
#include "game/ui/menus/menu_util.h"

namespace hs::game {

namespace {
// Shows a level group as one page per challenge and starts the page that is open. InitPanel stores
// the group, builds the challenge rows and opens page 0; a tap on a row comes back through
// SetInfoPage, which rewrites the labels, rebuilds the rule and enemy entries and moves the
// selection mark. The rows have to exist before SetInfoPage runs, because it marks one of them. It
// also sets currentIndex and playable_, which StartGame relies on. Label texts are kept in shown_
// as well, so they can be read without a screen.
const char* kHidden = "???";

} // namespace

// An unknown rule gives nullopt, which makes SetInfoPage leave the entry out. The final true is
// showIcon: extra rules have no such switch in their configuration.
std::optional<LevelInfoBuffText> LevelInfoPanel::DefaultExtraBuffInfo(ExtraLevelBuffs extra) const {
    const ExtraLevelBuffConfig* config = LevelBuffConstConfig::Current().GetExtraLevelBuffByType(extra);
    if (!config) return std::nullopt;
    return LevelInfoBuffText{config->buffIcon, config->CreateName(), config->CreateDescribe(), true};
}

// Copies showIcon from the configuration; SetInfoPage drops an entry where it is false. The
// parameter goes into both the name and the description, so the same buff type can read
// differently from level to level.
std::optional<LevelInfoBuffText> LevelInfoPanel::DefaultLevelBuffInfo(BuffType type, float param) const {
    const LevelBuff& buff = LevelBuffConstConfig::Current().GetLevelBuffInfo(type);
    return LevelInfoBuffText{buff.buffIcon, buff.CreateName(param), buff.CreateDescribe(param),
                             buff.showIcon};
}

void LevelInfoPanel::reflect(Reflector& r) {
    r.field("closeKey", closeKey);
    r.field("panelTitle", panelTitle);
    r.field("challengeBlock", challengeBlock);
    r.field("gamemodeBlock", gamemodeBlock);
    r.field("leveltimeBlock", leveltimeBlock);
    r.field("startResourceBlock", startResourceBlock);
    r.field("startCoinIcon", startCoinIcon);
    r.field("startCrystalIcon", startCrystalIcon);
    r.field("startRockLabel", startRockLabel);
    r.field("levelDescribeLabel", levelDescribeLabel);
    r.field("eventPanelTF", eventPanelTF);
    r.field("enemyPanelTF", enemyPanelTF);
    r.field("challengePanelTF", challengePanelTF);
    r.field("noRulesLabel", noRulesLabel);
    r.field("difficultyButtonLabel", difficultyButtonLabel);
    r.field("eventInfoElement", eventInfoElement);
    r.field("enemyInfoElement", enemyInfoElement);
    r.field("challengeSelectButtonTemplate", challengeSelectButtonTemplate);
    r.field("lockedChallengeTemplate", lockedChallengeTemplate);
    r.field("difficultyDetailLabel", difficultyDetailLabel);
    r.field("levelTextKey", levelTextKey);
    r.field("dayTextKey", dayTextKey);
    r.field("challengeTextKey", challengeTextKey);
    r.field("noChallengeTextKey", noChallengeTextKey);
    r.field("challengeNotPassedKey", challengeNotPassedKey);
    r.field("challengeHasPassedKey", challengeHasPassedKey);
    r.field("morningTextKey", morningTextKey);
    r.field("afternoonTextKey", afternoonTextKey);
    r.field("eveningTextKey", eveningTextKey);
    r.field("totalDayKey", totalDayKey);
    r.field("unplayableKey", unplayableKey);
    r.field("challengeNormalColor", challengeNormalColor);
    r.field("challengePassedColor", challengePassedColor);
    r.picture("defaultSprite", defaultSprite);
}

// The cast only serves to reach world() from const methods such as CreateTimeText.
std::string LevelInfoPanel::L(const std::string& term) const {
    return menus::Localized(const_cast<LevelInfoPanel*>(this)->world(), term);
}

void LevelInfoPanel::start() {
    // A path that finds no Button is skipped, so a panel laid out without one of the three still
    // starts.
    auto bind = [this](const std::string& path, std::function<void()> fn) {
        if (auto* b = menus::FindIn<Button>(*this, path)) b->onClick.add(std::move(fn));
    };
    bind("Difficulty", [this] { ClickDifficultyButton(); });
    bind("Start", [this] { StartGame(); });
    bind("Close", [this] { ClosePanel(); });
}

void LevelInfoPanel::onEnable() {
    // subscribed_ keeps the key handler registered at most once, and onDisable removes the same
    // object and method pair. Without that removal a disabled panel would go on reacting to the
    // close key.
    if (subscribed_) return;
    KeyBoardEventHander::AddKeyPressedEvent(this, &LevelInfoPanel::OnKeyPressedEvent);
    subscribed_ = true;
}

void LevelInfoPanel::onDisable() {
    if (!subscribed_) return;
    KeyBoardEventHander::RemoveKeyPressedEvent(this, &LevelInfoPanel::OnKeyPressedEvent);
    subscribed_ = false;
}

void LevelInfoPanel::OnKeyPressedEvent(const std::string& key) {
    if (key == closeKey) ClosePanel();
}

void LevelInfoPanel::OpenPanel() {
    // With a FadePanel on the object, opening and closing are left to it; otherwise the object is
    // switched on or off directly.
    if (auto* fade = gameObject().getComponent<FadePanel>())
        fade->OpenPanel();
    else
        gameObject().setActive(true);
}

void LevelInfoPanel::ClosePanel() {
    if (auto* fade = gameObject().getComponent<FadePanel>())
        fade->ClosePanel();
    else
        gameObject().setActive(false);
}

// Builds an entry and makes sure it carries a T, so callers use the result without a null check. A
// parent path that finds nothing puts the entry under the panel itself, and a template without the
// component gets one added.
template <class T>
T* LevelInfoPanel::Create(const std::string& templateName, const std::string& parentPath,
                          const char* fallbackName) {
    GameObject* parentObject = menus::FindObject(*this, parentPath);
    Transform* parent = parentObject ? &parentObject->transform() : &transform();
    GameObject* go = nullptr;
    auto* content = world().getSystem<GameContent>();
    if (content && content->templates() && content->templates()->has(templateName))
        go = content->templates()->instantiate(templateName, world(), parent);
    // Without the template (tests, a broken file) the entry still exists as a plain object, so the page
    // keeps its logic.
    if (!go) go = &world().createObject(fallbackName, parent);
    T* c = go->getComponent<T>();
    return c ? c : &go->addComponent<T>();
}

void LevelInfoPanel::ShowStartResources(int money, int rock) {
    // T appears only in the return type and can't be deduced, hence the explicit operator() calls
    // below. An empty path, the default for the coin, crystal and rock parts, gives null without a
    // lookup.
    auto part = [this]<class T>(const std::string& path) -> T* {
        GameObject* go = path.empty() ? nullptr : menus::FindObject(*this, path);
        return go ? go->getComponent<T>() : nullptr;
    };
    PriceParts parts{part.operator()<UiImage>(startCoinIcon), part.operator()<Text>(startResourceBlock),
                     part.operator()<UiImage>(startCrystalIcon), part.operator()<Text>(startRockLabel)};
    ShowPriceParts(world(), parts, money, rock);
    // What the row reads, for those who check it: "300", "300 crystal 10", "crystal 5".
    std::string shown = money > 0 || rock <= 0 ? MoneyToText(money) : "";
    // With money 0 and rock 5 the first part is empty and the result is "crystal 5". With both at
    // 0 the money text is still written, because the test above also accepts rock <= 0.
    if (rock > 0) shown += (shown.empty() ? "crystal " : " crystal ") + MoneyToText(rock);
    shown_[4] = shown;
}

// The slot must match the accessors in the header: 0 title, 1 challenge, 2 game mode, 3 length, 5
// description. Slot 4 is written by ShowStartResources. The range 0 to 5 is not checked here.
void LevelInfoPanel::Show(int slot, const std::string& path, const std::string& text) {
    shown_[slot] = text;
    menus::SetLabel(*this, path, text);
}

const LevelInfoPanel::EnemyLook& LevelInfoPanel::LookOf(const TemplateRef& enemy) {
    // Building an enemy just to read it is costly, so each template name is probed once per panel.
    // Setting enemyTypeOf later doesn't change names already stored. The returned reference stays
    // valid as the map grows, since unordered_map never moves its elements.
    if (auto it = enemyLooks_.find(enemy.name); it != enemyLooks_.end()) return it->second;
    // The template is built under an inactive holder (no hook runs), read and thrown away.
    EnemyLook look;
    auto* content = world().getSystem<GameContent>();
    const TemplateLibrary* library = content ? content->templates() : nullptr;
    if (library && library->has(enemy.name)) {
        GameObject& holder = world().createObject("EnemyKindProbe");
        holder.setActive(false);
        if (GameObject* probe = library->instantiate(enemy.name, world(), &holder.transform())) {
            if (auto* e = probe->getComponent<Enemy>(); e && e->Data()) look.kind = e->Data()->enemyType;
            if (auto* sprite = probe->getComponent<SpriteRenderer>()) {
                // In play every enemy is filled with the configured enemy colour (Enemy::Init); its
                // outline and glow stay the template's.
                look.fill = EnemyConstConfig::Current().EnemyColor();
                look.outline = sprite->outlineColor();
                look.colored = true;
            }
        }
        world().destroy(holder);
    }
    // The seam replaces only the kind, even when the template had one; the colours still come from
    // the template probe.
    if (enemyTypeOf) look.kind = enemyTypeOf(enemy);
    return enemyLooks_[enemy.name] = look;
}

// Progress is keyed by the group's levelNameText plus the challenge index. Without progress data
// or a group the challenge counts as not cleared, so hidden entries stay hidden.
bool LevelInfoPanel::ChallengeCleared(int index) const {
    auto* progress = GameDataManager::Instance();
    return progress && levelDataGroup && progress->IsChallengeCleared(levelDataGroup->levelNameText, index);
}

// The group is kept as a raw pointer and not owned, so it must outlive its use here. A null group
// removes the old rows, and SetInfoPage then returns at once.
void LevelInfoPanel::InitPanel(const LevelDataGroup_SO* group) {
    levelDataGroup = group;
    if (auto* map = world().findObjectOfType<MapUIManager>()) map->RefreshLevelButton();
    CreateChallengePanel();
    SetInfoPage(0);
    auto* progress = GameDataManager::Instance();
    SetDifficultyButtonText(progress ? progress->levelDifficulty : Difficulty::Normal);
}

void LevelInfoPanel::CreateChallengePanel() {
    // Old rows go first, before the null check below, so neither a second InitPanel nor a null
    // group leaves rows of the previous group behind.
    for (size_t i = challengeSelectButtons.size(); i-- > 0;)
        if (challengeSelectButtons[i]) world().destroy(challengeSelectButtons[i]->gameObject());
    challengeSelectButtons.clear();
    // Locked rows are remembered by id and not by pointer, so one that is already gone is simply
    // not found.
    for (uint64_t id : lockedRows_)
        if (GameObject* row = world().findById(id)) world().destroy(*row);
    lockedRows_.clear();
    lockedTexts_.clear();
    if (!levelDataGroup) return;
    auto* progress = GameDataManager::Instance();
    auto* config = ConstManager::GameConfig();
    for (size_t i = 0; i < levelDataGroup->levelDatas.size(); ++i) {
        int index = static_cast<int>(i);
        const UnlockCondition& condition = levelDataGroup->levelDatas[i].condition;
        // Locked challenges get no ChallengeSelectButton, so positions in challengeSelectButtons
        // can differ from challenge indices. With challenge 1 of 0, 1, 2 locked, the vector holds
        // the buttons for 0 and 2. Match on challengeIndex, not on the position.
        if (!condition.CheckConditions()) {
            AddLockedRow(index, condition);
            continue;
        }
        std::string icon = defaultSprite;
        // Only the first row, the level without a challenge, shows the group's reward; the others
        // keep defaultSprite, as does this one when the reward has no icon.
        if (index == 0) {
            std::string reward =
                rewardIconOf ? rewardIconOf(*levelDataGroup) : LevelRewardIcon(world(), *levelDataGroup);
            if (!reward.empty()) icon = reward;
        }
        std::string name = index == 0 ? L(noChallengeTextKey) : L(challengeTextKey);
        std::string state = L(challengeNotPassedKey);
        Color color = challengeNormalColor;
        if (progress && progress->IsChallengeCleared(levelDataGroup->levelNameText, index)) {
            int best = progress->GetChallengeClearedDifficulty(levelDataGroup->levelNameText, index);
            const DifficultyConfig* d = config ? config->GetDifficultyConfig(best) : nullptr;
            state = L(challengeHasPassedKey) + "(" + (d ? L(d->nameKey) : std::string()) + ")";
            // The best difficulty picks the colour by position. The default list has four, so 0 to
            // 3 are coloured and a value of 4 would keep challengeNormalColor. The list can be
            // replaced through reflect, so its length isn't fixed.
            if (best >= 0 && best < static_cast<int>(challengePassedColor.size()))
                color = challengePassedColor[static_cast<size_t>(best)];
        }
        auto* button = Create<ChallengeSelectButton>(challengeSelectButtonTemplate, challengePanelTF,
                                                     "ChallengeSelectButton");
        button->gameObject().setName("Challenge" + std::to_string(index));
        button->Init(this, icon, name, state, color, index);
        challengeSelectButtons.push_back(button);
    }
}

void LevelInfoPanel::AddLockedRow(int index, const UnlockCondition& condition) {
    std::string name = L(challengeTextKey) + " " + std::to_string(index);
    std::string needs = UnlockText().Line(world(), condition, GameDataManager::Instance());
    lockedTexts_.push_back(name + ": " + needs);
    GameObject* parentObject = menus::FindObject(*this, challengePanelTF);
    Transform* parent = parentObject ? &parentObject->transform() : &transform();
    auto* content = world().getSystem<GameContent>();
    GameObject* row = nullptr;
    if (content && content->templates() && content->templates()->has(lockedChallengeTemplate))
        row = content->templates()->instantiate(lockedChallengeTemplate, world(), parent);
    if (!row) return; // without the template the text is still known (tests)
    row->setName("Locked" + std::to_string(index));
    lockedRows_.push_back(row->id());
    if (GameObject* label = resolveUiPath(*row, "Name"))
        if (auto* t = label->getComponent<Text>()) t->setText(name);
    if (GameObject* label = resolveUiPath(*row, "Needs"))
        if (auto* t = label->getComponent<Text>()) t->setText(needs);
}

// The day counts from 0 and is shown from 1. Day 2 in the morning with pre "|", fenge " " and the
// term "Day {x}" gives "|Day 3 ", then the morning word, then sub.
std::string LevelInfoPanel::CreateTimeText(int day, TimeState timeState, const std::string& pre,
                                           const std::string& fenge, const std::string& sub) const {
    // The term places the number ("Day {x}", "第{x}天"); a term without the placeholder is followed by it.
    std::string dayWord = L(dayTextKey), number = std::to_string(day + 1);
    if (dayWord.find("{x}") != std::string::npos)
        menus::ReplaceAll(dayWord, "{x}", number);
    else
        dayWord += number;
    std::string text = pre + dayWord + fenge;
    switch (timeState) {
    case TimeState::Morning:
        text += L(morningTextKey);
        break;
    case TimeState::Afternoon:
        text += L(afternoonTextKey);
        break;
    case TimeState::Evening:
        text += L(eveningTextKey);
        break;
    // Another time state adds no word, so the text ends after fenge and sub.
    default:
        break;
    }
    return text + sub;
}

// Destroys the entries and empties both lists together, so no list keeps a pointer to a destroyed
// entry.
void LevelInfoPanel::ResetInfos() {
    for (auto* list : {&eventInfoList, &enemyInfoList}) {
        for (auto* e : *list)
            if (e) world().destroy(e->gameObject());
        list->clear();
    }
}

// An index outside the group is ignored and the current page stays as it is. Otherwise the whole
// page is rebuilt, even when the same index is shown again.
void LevelInfoPanel::SetInfoPage(int index) {
    if (!levelDataGroup || index < 0 || index >= static_cast<int>(levelDataGroup->levelDatas.size())) return;
    const LevelDataGroup_SO& group = *levelDataGroup;
    const LevelData_SO& level = group.levelDatas[static_cast<size_t>(index)];
    currentIndex = index;
    // Read once for the page: clearing this challenge reveals the rules and enemies marked as
    // hidden.
    bool cleared = ChallengeCleared(index);

    Show(1, challengeBlock,
         index == 0 ? L(noChallengeTextKey) : L(challengeTextKey) + " " + std::to_string(index));
    Show(0, panelTitle, LevelTitle(world(), group, levelTextKey));
    std::string mode;
    if (auto* config = ConstManager::GameConfig())
        if (auto* m = config->GetGameModeData(level.levelGameMode)) mode = L(m->nameKey);
    Show(2, gamemodeBlock, mode);
    std::string days = L(totalDayKey);
    menus::ReplaceAll(days, "{x}", std::to_string(level.TotalDay()));
    Show(3, leveltimeBlock, days);
    ShowStartResources(level.playerStartMoney, level.playerStartRock);
    std::string describe = L(group.levelDescribeKey);
    // A term without text reads back as the term itself: that shows nothing.
    if (describe == group.levelDescribeKey) describe.clear();
    // Terms hold a line break as the two characters backslash and n; this turns them into a real
    // one.
    menus::ReplaceAll(describe, "\\n", "\n");
    // A description names the length as "{x}", so every page of the group tells its own day count.
    menus::ReplaceAll(describe, "{x}", std::to_string(level.TotalDay()));
    // A level whose data was refused cannot start: its Start stays greyed and the page says why.
    std::string why;
    playable_ = LevelCanBePlayed(level, why);
    // The notice goes in front after the replacements above, so they don't touch its text. A blank
    // line is added only when a description follows.
    if (!playable_)
        describe =
            "<color=#FF4A55>" + L(unplayableKey) + "</color>" + (describe.empty() ? "" : "\n\n" + describe);
    // Greying the button covers taps; StartGame checks playable_ again for calls that don't come
    // through the button.
    if (auto* start = menus::FindIn<Button>(*this, "Start")) start->setInteractable(playable_);
    Show(5, levelDescribeLabel, describe);

    // The entries of the previous page must go before new ones are added, or the lists would grow
    // with every page change.
    ResetInfos();
    // Extra rules are listed whether or not the challenge is cleared, with no time line. showIcon
    // isn't consulted here, only for the timed buffs below.
    for (ExtraLevelBuffs extra : level.extraLevelBuffList) {
        std::optional<LevelInfoBuffText> info =
            extraBuffInfo ? extraBuffInfo(extra) : DefaultExtraBuffInfo(extra);
        if (!info) continue;
        auto* e = Create<EventInfo>(eventInfoElement, eventPanelTF, "EventInfo");
        e->Init(info->sprite, info->name, info->describe, false);
        eventInfoList.push_back(e);
    }
    for (const LevelBuffSetData& b : level.LevelBuffSetDataList) {
        std::optional<LevelInfoBuffText> info =
            levelBuffInfo ? levelBuffInfo(b.weather, b.param) : DefaultLevelBuffInfo(b.weather, b.param);
        if (!info || !info->showIcon) continue;
        auto* e = Create<EventInfo>(eventInfoElement, eventPanelTF, "EventInfo");
        if (!b.hideInfoBeforeClear || cleared)
            e->Init(info->sprite, info->name,
                    info->describe + "\n" +
                        ConstManager::MakeListInfoText(CreateTimeText(b.pushDay, b.pushTime, "", " ", "")),
                    !b.add);
        else
            e->Init(info->sprite, kHidden, kHidden, false);
        eventInfoList.push_back(e);
    }
    // Has to come after both loops above, since rules and timed buffs share eventInfoList.
    if (GameObject* none = menus::FindObject(*this, noRulesLabel)) none->setActive(eventInfoList.empty());

    std::vector<std::string> kinds;
    const EnemyConstConfig& enemies = EnemyConstConfig::Current();
    for (const EnemySpawnData& s : level.enemySpawnDataList) {
        const EnemyLook& look = LookOf(s.enemyTemplate);
        const std::string& kind = look.kind;
        const EnemyTypeData* type = enemies.FindType(kind);
        // Each kind is listed once, and the first spawn in the list decides its day and whether it
        // is hidden. If a kind appears first with pushDay 0 and again with pushDay 3, its entry
        // names day 1. A kind without configured type data gets no entry.
        if (!type || std::find(kinds.begin(), kinds.end(), kind) != kinds.end()) continue;
        kinds.push_back(kind);
        auto* e = Create<EventInfo>(enemyInfoElement, enemyPanelTF, "EnemyInfo");
        if (!s.hideInfo || cleared)
            e->Init(type->sprite, L(type->typeNameKey),
                    ConstManager::MakeListInfoText(L(type->typeDescribeKey) +
                                                   CreateTimeText(s.pushDay, s.pushTime, "|", " ", "")),
                    false);
        else
            e->Init(type->sprite, kHidden, kHidden, false);
        // Must follow Init, which paints the icon in the entry's normal colour and would overwrite
        // the enemy's own. Hidden kinds are coloured too.
        if (look.colored) e->SetIconColors(look.fill, look.outline);
        enemyInfoList.push_back(e);
    }

    // Unmarking the rows first leaves at most the shown page marked. If that challenge is locked
    // it has no button here, and no row is marked.
    for (auto* b : challengeSelectButtons)
        b->CancelSelect();
    for (auto* b : challengeSelectButtons)
        if (b->challengeIndex == index) b->Select();
}

// Replacing None changes only what is displayed; the stored difficulty isn't touched. Without a
// matching configuration both labels become empty.
void LevelInfoPanel::SetDifficultyButtonText(Difficulty difficulty) {
    auto* config = ConstManager::GameConfig();
    // Never chosen: the level would start on Normal, so the button says so.
    if (difficulty == Difficulty::None) difficulty = Difficulty::Normal;
    const DifficultyConfig* d = config ? config->GetDifficultyConfig(difficulty) : nullptr;
    difficultyText_ = d ? L(d->nameKey) : std::string();
    menus::SetLabel(*this, difficultyButtonLabel, difficultyText_);
    difficultyDetail_ = d ? DifficultyPanelController::ChangeText(world(), *d) : std::string();
    // The narrow column under the button takes the changes one per line.
    menus::ReplaceAll(difficultyDetail_, " · ", "\n");
    menus::SetLabel(*this, difficultyDetailLabel, difficultyDetail_);
}

void LevelInfoPanel::ClickDifficultyButton() {
    auto* progress = GameDataManager::Instance();
    auto* config = ConstManager::GameConfig();
    // An empty list must stop here, because its size is the divisor below.
    if (!progress || !config || config->difficultyConfigs.empty()) return;
    int count = static_cast<int>(config->difficultyConfigs.size());
    // Steps to the next difficulty and wraps at the end: with four configured, 3 becomes (3 + 1) %
    // 4 = 0. The result is written to the shared progress data, so it applies beyond this page and
    // group.
    int next = (static_cast<int>(progress->levelDifficulty) + 1) % count;
    progress->levelDifficulty = static_cast<Difficulty>(next);
    SetDifficultyButtonText(progress->levelDifficulty);
}

// Static, so a title can be built from a world and a group without a panel; StartGame uses it to
// give the loading screen the same wording as the panel.
std::string LevelInfoPanel::LevelTitle(World& world, const LevelDataGroup_SO& group,
                                       const std::string& levelKey) {
    return menus::Localized(world, levelKey) + " " + group.levelChapterNameText + "-" +
           group.levelIndexNameText + " " + menus::Localized(world, group.levelNameKey);
}

// Starts the challenge of the page last shown, by currentIndex. The caption is set before
// LoadLevel so that it is in place when loading begins; without a loading screen the level is
// loaded all the same.
void LevelInfoPanel::StartGame() {
    auto* gm = GameManager::Instance();
    if (!gm || !levelDataGroup || !playable_) return;
    // The loading screen names the level from its first frame; the game manager's title texts follow.
    if (auto* screen = ScreenVFXManager::Instance(); screen && screen->fadeVFX)
        screen->fadeVFX->SetLoadingCaption(LevelTitle(world(), *levelDataGroup, levelTextKey));
    gm->LoadLevel(levelDataGroup, currentIndex, false);
}

} // namespace hs::game
