// Scenario scripts played against a headless level, and the level driver they share with the bot.
#include "tools/script_runner.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/template_library.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/core/event_hubs.h"
#include "game/core/game_const_config.h"
#include "game/core/game_event.h"
#include "game/core/game_manager.h"
#include "game/core/level_state_manager.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_state_data_so.h"
#include "game/enemies/enemy_wall.h"
#include "game/level/enemy_spawnpoint.h"
#include "game/level/level_buff_event_manager.h"
#include "game/level/level_data_group_so.h"
#include "game/level/level_data_manager.h"
#include "game/level/level_spawn_manager.h"
#include "game/level/level_time_manager.h"
#include "game/map/level_map.h"
#include "game/map/map_data_manager.h"
#include "game/map/map_tower_manager.h"
#include "game/progress/game_data_manager.h"
#include "game/services/audio_manager.h"
#include "game/services/camera_controller.h"
#include "game/services/opinion_manager.h"
#include "game/services/popup_text_manager.h"
#include "game/towers/current_tower_state.h"
#include "game/towers/tower.h"
#include "game/towers/tower_catalog.h"
#include "game/towers/tower_data_so.h"
#include "game/towers/tower_shop.h"
#include "game/towers/tower_state_data_so.h"
#include "game/ui/build_button.h"
#include "game/ui/build_panel_controller.h"
#include "game/ui/degrade_button.h"
#include "game/ui/info_panel_controller.h"
#include "game/ui/prepare_panel_controller.h"
#include "game/ui/refusal_notice.h"
#include "game/ui/select_panel_controller.h"
#include "game/ui/sell_button.h"
#include "game/ui/time_scale_controller.h"
#include "game/ui/tower_hold_button.h"
#include "game/ui/tower_info_panel_controller.h"
#include "game/ui/tower_select_button.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_util.h"
#include "game/ui/upgrade_button.h"
#include "game/ui/upgrade_panel_controller.h"
#include "tools/game_setup.h"

namespace hs::tools {

using namespace hs::game;

// ---------------------------------------------------------------------------------------------------------
// LevelRun

LevelRun::LevelRun(GameSession& session) : session_(session) {
    // The hubs call back into this object, so it has to exist before load runs: ready_ is set by
    // one of these events while the level's scene comes up, and a run created afterwards would
    // wait for it in vain.
    LevelEventHander::AddStartSelectTowerEvent(this, &LevelRun::OnStartSelectTowerEvent);
    LevelEventHander::AddEnableUIEvent(this, &LevelRun::OnEnableUIEvent);
    LevelEventHander::AddEndSelectTowerEvent(this, &LevelRun::OnEndSelectTowerEvent);
    LevelEventHander::AddDisableUIEvent(this, &LevelRun::OnDisableUIEvent);
    LevelEventHander::AddLevelOverEvent(this, &LevelRun::OnLevelOverEvent);
    LevelEventHander::AddLevelUnloadEvent(this, &LevelRun::OnLevelUnloadEvent);
}

LevelRun::~LevelRun() {
    // Mirrors the constructor one for one. A handler added there but not removed here would leave
    // the hub with a pointer to a destroyed run, which the next level event would call.
    LevelEventHander::RemoveStartSelectTowerEvent(this, &LevelRun::OnStartSelectTowerEvent);
    LevelEventHander::RemoveEnableUIEvent(this, &LevelRun::OnEnableUIEvent);
    LevelEventHander::RemoveEndSelectTowerEvent(this, &LevelRun::OnEndSelectTowerEvent);
    LevelEventHander::RemoveDisableUIEvent(this, &LevelRun::OnDisableUIEvent);
    LevelEventHander::RemoveLevelOverEvent(this, &LevelRun::OnLevelOverEvent);
    LevelEventHander::RemoveLevelUnloadEvent(this, &LevelRun::OnLevelUnloadEvent);
}

namespace {

// SEAM: the level's map grid and tower registry are filled by the map manager on LevelLoadedEvent; in
// builds where that manager is missing from the session the grid stays empty and nothing can be built.
// Do what it would once the level is ready. Does nothing when the grid has been read.
void FillMapGridSeam(World& world, const LevelData_SO* level) {
    auto* grid = MapDataManager::Instance();
    // A grid width above zero is the sign that the grid has been read already. A world without a
    // LevelMap has nothing to read it from, so it is left alone too.
    if (!grid || grid->Width() > 0 || !world.findObjectOfType<LevelMap>()) return;
    grid->OnLevelLoadedEvent(level);
    // The towers follow the grid, the same event being handed to both by hand; keep this order if
    // another manager is added.
    if (auto* towers = MapTowerManager::Instance()) towers->OnLevelLoadedEvent(level);
}

} // namespace

// Starts the level and runs frames until the interface event sets ready_, so a true result means
// that steps may act at once. The template named by mapTemplate replaces the level's own map only
// while this call lasts. On false the reason is in error; a bad index or a missing game manager is
// found before any data is touched.
bool LevelRun::load(const LevelDataGroup_SO& group, int challenge, std::string& error,
                    const std::string& mapTemplate) {
    // Checked as a signed number before the cast to size_t below, where -1 would become a huge
    // index. A group with three levels accepts 0, 1 and 2.
    if (challenge < 0 || challenge >= static_cast<int>(group.levelDatas.size())) {
        error = "level group '" + group.levelNameText + "' has no challenge " + std::to_string(challenge);
        return false;
    }
    auto* gm = GameManager::Instance();
    if (!gm) {
        error = "the session has no game manager";
        return false;
    }
    // The map object is made while the level loads; the level's own data is put back once it is.
    auto& level = const_cast<LevelData_SO&>(group.levelDatas[static_cast<size_t>(challenge)]);
    // The level data belongs to the caller's group and is const there, so the change through the
    // cast has to be undone. This copy is what the line after the loop puts back.
    TemplateRef authored = level.levelTemplate;
    if (!mapTemplate.empty()) level.levelTemplate = TemplateRef{mapTemplate};
    gm->LoadLevel(&group, challenge, false);
    // The scene loads over a few frames; a level that is not ready after a minute never will be.
    for (int i = 0; i < 60 * 60 && !ready_; ++i)
        frame();
    // Restored before the result is looked at, so a load that timed out also leaves the group as
    // it was. An early return placed between the swap and this line would leave the replaced map
    // in the group for the next load.
    level.levelTemplate = authored;
    if (ready_) FillMapGridSeam(session_.world(), &level);
    if (!ready_) {
        error = "level '" + group.levelNameText + "' did not show its interface within 60 seconds";
        return false;
    }
    return true;
}

void LevelRun::frame() {
    session_.frame();
}

void LevelRun::start() {
    // Hands back the flag that came with the event which opened the preparation. The run does not
    // clear preparing_ itself; it waits for the end event, which is why callers run a frame after
    // this.
    if (auto* gm = GameManager::Instance()) gm->ContinueGame(firstSelect_);
}

// The speed is remembered in any case but applied only outside a preparation, which holds the time
// scale at 0. With speed 2 set during a preparation the scale stays 0 and becomes 2 when the end
// event arrives.
void LevelRun::setSpeed(float scale) {
    speed_ = scale;
    if (!preparing_)
        if (auto* s = LevelStateManager::Instance()) s->SetTimeScale(scale);
}

// Opens a preparation: game time stops here, while frames go on running. Code that waits for game
// time to pass has to call start() first, as SkipTo and the run to the end do.
void LevelRun::OnStartSelectTowerEvent(bool first) {
    preparing_ = true;
    firstSelect_ = first;
    if (auto* s = LevelStateManager::Instance()) s->SetTimeScale(0);
}

void LevelRun::OnEnableUIEvent(const LevelData_SO*) {
    // The only place that sets ready_, and the condition that ends the loop in load.
    ready_ = true;
}

void LevelRun::OnEndSelectTowerEvent(bool) {
    preparing_ = false;
    // Brings back the speed chosen by the script rather than 1, so a speed step outlives each
    // preparation that comes after it.
    if (auto* s = LevelStateManager::Instance()) s->SetTimeScale(speed_);
}

void LevelRun::OnDisableUIEvent(bool) {
    // Runs at normal speed once the interface is switched off. speed_ keeps its value, so the next
    // end of a preparation applies the script's speed again.
    if (auto* s = LevelStateManager::Instance()) s->SetTimeScale(1);
}

void LevelRun::OnLevelOverEvent(bool isVictory, bool) {
    // Over and unloaded are two separate moments. Waiting steps stop at whichever comes first,
    // while the run to the end goes on after this one until the level is unloaded. The victory
    // flag means something only once over_ is set.
    over_ = true;
    victory_ = isVictory;
}

void LevelRun::OnLevelUnloadEvent() {
    unloaded_ = true;
}

// ---------------------------------------------------------------------------------------------------------
// Helpers

Tower* TowerAtCell(CellRC cell) {
    auto* towers = MapTowerManager::Instance();
    // Null stands both for a free cell and for a session without a tower registry; callers report
    // the two alike.
    return towers ? towers->GetTower(cell.row, cell.column) : nullptr;
}

// Compares the name in each template's tower data, not the template's own name. The first match
// wins, so a tower in the configured list is preferred to another template with the same tower
// name, and meeting a template twice does no harm. Templates that give no tower data are passed
// over.
std::optional<TemplateRef> FindTowerTemplate(GameSession& session, const std::string& towerName) {
    World& world = session.world();
    // The game's own tower list first, then every template that holds a tower (the tools own every
    // tower, as the debug mode does).
    std::vector<TemplateRef> candidates;
    if (auto* config = session.config()) candidates = config->GetAllTowers();
    for (auto& name : session.assets().templates().names())
        candidates.push_back(TemplateRef{name});
    for (auto& ref : candidates) {
        const TowerData_SO* data = TowerCatalog::DataOf(world, ref);
        if (data && data->towerName == towerName) return ref;
    }
    return std::nullopt;
}

// Resolves each name before it changes anything, so one unknown name leaves both the owned towers
// and the hand as they were. An empty result means success, otherwise it is the reason. A name
// given twice yields two cards but is added to the owned towers once at most.
std::string SetHand(GameSession& session, const std::vector<std::string>& towerNames) {
    auto* progress = GameDataManager::Instance();
    if (!progress) return "the game has no progress to hold the cards";
    std::vector<TemplateRef> hand;
    for (const std::string& name : towerNames) {
        auto ref = FindTowerTemplate(session, name);
        if (!ref) return "the game has no tower named '" + name + "'";
        hand.push_back(*ref);
    }
    // A sandbox hand may hold kinds the player does not own yet; the player owns them from now on.
    for (const TemplateRef& ref : hand)
        if (std::find(progress->playerTowers.begin(), progress->playerTowers.end(), ref) ==
            progress->playerTowers.end())
            progress->playerTowers.push_back(ref);
    // Must come after the loop over hand, since the list is moved away here.
    progress->CurrentTowerList(std::move(hand));
    // Raised after the new hand is stored, so that listeners which rebuild the build buttons read
    // the new cards and not the old ones.
    LevelEventHander::CallRefreshBuildButtonEvent();
    return "";
}

// Returns the world's main camera untouched when there is one. Otherwise it makes one that frames
// the whole map, so that cell positions can be turned into screen points in a session that has no
// camera of its own.
Camera& EnsureLevelCamera(World& world) {
    if (Camera* c = CameraController::FindMainCamera(world)) return *c;
    GameObject& object = world.createObject("LevelCamera");
    Camera& camera = object.addComponent<Camera>();
    camera.setKeepAspect(16.0f / 9.0f);
    if (auto* input = world.getSystem<Input>()) camera.setScreenSize(input->screenSize());
    if (auto* grid = MapDataManager::Instance(); grid && grid->Width() > 0) {
        Vec2 mid = grid->StartMapMidPos();
        object.transform().setPosition(Vec3{mid.x, mid.y, -10});
        // Half the view's height, taken from the dimension that needs more room at 16:9. A map 20
        // wide and 10 high needs 10 / 2 = 5 for its height and 20 / 2 * 9 / 16 = 5.625 for its
        // width, so 5.625 is used, and the margin of half a cell below makes it 6.125.
        float half =
            std::max(static_cast<float>(grid->Height()) / 2, static_cast<float>(grid->Width()) / 2 * 9 / 16);
        camera.setOrthographicSize(half + 0.5f);
    }
    return camera;
}

namespace {

std::string RefusalName(ShopRefusal r) {
    auto i = static_cast<size_t>(r);
    // The names are indexed by the enum's value, so a refusal added to the enum without a name at
    // the same position shows as "?" instead of reading past the end of the list.
    return i < RefusalNames().size() ? RefusalNames()[i] : "?";
}

// Accepts exactly two integers, row first; 2.0 or a third element is refused. out is written only
// on success. Whether the cell lies on the map is not checked here.
bool ReadCell(const Json& v, CellRC& out) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() || !v[1].is_number_integer())
        return false;
    out.row = v[0].get<int>();
    out.column = v[1].get<int>();
    return true;
}

std::string CellText(CellRC c) {
    return "[" + std::to_string(c.row) + ", " + std::to_string(c.column) + "]";
}

// The enemy bodies on the field: taken from the pool, not yet dead. A circle's walls are enemy bodies but
// no enemies (no spawn, no kill), so they are counted apart.
std::vector<Enemy*> LiveBodies(World& world, bool walls) {
    std::vector<Enemy*> out;
    // Being found in the world is not enough: the body must also be active, not handed back to the
    // pool and not in its death state. The comparison with walls picks one of two groups that
    // never overlap, so a wall is not counted as an enemy or the other way round.
    for (Enemy* e : world.findObjectsOfType<Enemy>())
        if (e && (dynamic_cast<EnemyWall*>(e) != nullptr) == walls && e->gameObject().activeInHierarchy() &&
            !e->isReturnedToPool && e->enemyState != EnemyState::Death)
            out.push_back(e);
    return out;
}

std::vector<Enemy*> LiveEnemies(World& world) {
    return LiveBodies(world, false);
}

std::string ListText(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& t : items)
        out += (out.empty() ? "" : ", ") + t;
    return out.empty() ? std::string("none") : out;
}

// has and lacks of a state expectation against the state names something carries.
void CheckStates(const Json& want, const std::vector<std::string>& held, const std::string& who,
                 std::vector<std::string>& wrong) {
    // The texts added here are fragments that follow the word "expected", which CheckExpectations
    // puts in front of each. Each missing or unwanted state gets its own entry, so one expectation
    // can report several.
    auto holds = [&](const std::string& n) { return std::find(held.begin(), held.end(), n) != held.end(); };
    if (want.contains("has"))
        for (const Json& n : want["has"])
            if (!holds(n.get<std::string>()))
                wrong.push_back(who + " to have the state " + n.get<std::string>() + ", found " +
                                ListText(held));
    if (want.contains("lacks"))
        for (const Json& n : want["lacks"])
            if (holds(n.get<std::string>()))
                wrong.push_back(who + " without the state " + n.get<std::string>());
}

// A refusal notice with the term is on screen or was shown since the last step began; false: none was
// shown since then (an older one may still be fading).
void ExpectNotice(const Json& want, std::vector<std::string>& wrong) {
    if (!RefusalNotice::Instance()) {
        wrong.push_back(
            "a refusal notice, but the level has no interface (give the script \"interface\": true)");
        return;
    }
    // The terms gathered since RefusalNotice::ClearShown, which runScriptOn calls before each step
    // other than an expect. Several expect steps in a row therefore look at the same list.
    std::vector<std::string> shown = RefusalNotice::ShownTerms();
    // Decided before the current term is added: a notice from an earlier step that is still fading
    // must not fail an expectation of none.
    if (want == false) {
        if (!shown.empty()) wrong.push_back("no refusal notice, found " + ListText(shown));
        return;
    }
    // For a wanted term the notice still on screen counts as well, even if it was raised before
    // the last step. It is added only when absent, so the list in a message does not show it
    // twice.
    std::string current = RefusalNotice::CurrentTerm();
    if (!current.empty() && std::find(shown.begin(), shown.end(), current) == shown.end())
        shown.push_back(current);
    std::string term = want.get<std::string>();
    if (std::find(shown.begin(), shown.end(), term) == shown.end())
        wrong.push_back("the notice " + term + ", found " + ListText(shown));
}

// The tower panel and the upgrade panel both show the tower on the cell, or (false) the tower panel is
// closed.
void ExpectSelected(const Json& want, std::vector<std::string>& wrong) {
    UIManager* ui = UIManager::Instance();
    TowerInfoPanelController* info = ui ? ui->towerInfoPanelController : nullptr;
    UpgradePanelController* upgrades = ui ? ui->upgradePanelController : nullptr;
    // A tower held by the panel counts only while the panel is open; a closed panel is treated as
    // showing none.
    Tower* shown = info && info->panelExsit ? info->currentTower.Get() : nullptr;
    auto cellOf = [](Tower* t) {
        auto* grid = MapDataManager::Instance();
        if (!t || !grid) return std::string("none");
        Vector2Int c = grid->WorldToArrayPos(t->transform().position());
        return CellText({c.y, c.x}); // (column, row) to [row, column]
    };
    if (want == false) {
        if (shown) wrong.push_back("no tower panel, found it open on " + cellOf(shown));
        return;
    }
    CellRC cell;
    ReadCell(want, cell);
    Tower* tower = TowerAtCell(cell);
    if (!tower) {
        wrong.push_back("panels on the tower at " + CellText(cell) + ", but there is none");
        return;
    }
    // The two panels are checked one after the other, so when both show the wrong tower both are
    // reported. A missing interface ends up here as closed panels, not as a crash, because each
    // pointer was guarded above.
    if (shown != tower)
        wrong.push_back("the tower panel on " + CellText(cell) + ", found " +
                        (shown ? "it on " + cellOf(shown) : std::string("it closed")));
    if (!upgrades || !upgrades->lastTower.Is(tower))
        wrong.push_back("the upgrade panel on " + CellText(cell) + ", found " +
                        (upgrades && upgrades->lastTower ? "it on " + cellOf(upgrades->lastTower.Get())
                                                         : std::string("it on no tower")));
}

} // namespace

ScriptWatch::ScriptWatch() : previous_(EventTrace::Get()) {
    // The trace has room for one handler, so the earlier one is kept and called after counting.
    // This lets watches nest: the watch in runScript goes on counting while the Runner's own
    // watch_ is in place.
    EventTrace::Set([this](const char* name, const Json& args) {
        ++raised_[name];
        if (previous_) previous_(name, args);
    });
    sink_ = Log::addSink([this](LogLevel, std::string_view line) {
        // Enough for any level; a runaway log does not eat the memory.
        if (lines_.size() < 200000) lines_.emplace_back(line);
    });
}

ScriptWatch::~ScriptWatch() {
    // Puts back the handler found at construction, so watches have to be destroyed in the reverse
    // order of their making. An outer watch destroyed first would leave its handler to be restored
    // by the inner one, pointing at a dead object.
    EventTrace::Set(previous_);
    Log::removeSink(sink_);
}

int ScriptWatch::Raised(const std::string& event) const {
    // Looks the name up without adding it. An event never raised, or one whose name is misspelt in
    // the script, gives 0 in both cases.
    auto it = raised_.find(event);
    return it == raised_.end() ? 0 : it->second;
}

bool ScriptWatch::Logged(const std::string& part) const {
    // A plain search for the part inside each line, with case counting. Lines that arrived after
    // the watch reached its limit were not kept and cannot be found.
    for (const std::string& l : lines_)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

GameObject* FindShownElement(World& world, const std::string& name) {
    GameObject* target = nullptr;
    // Shown controls are preferred to other objects of the same name, since a hidden panel may
    // hold a twin of a visible button. There is no break, so of several shown controls with the
    // name the last one found is taken.
    for (Selectable* s : world.findObjectsOfType<Selectable>())
        if (s->gameObject().name() == name && s->gameObject().activeInHierarchy()) target = &s->gameObject();
    if (!target) target = world.find(name);
    // The lookup by name can return a hidden object or one of the map, and neither has an
    // interface rectangle to tap. Both count as not found.
    if (!target || !target->activeInHierarchy() || !dynamic_cast<RectTransform*>(&target->transform()))
        return nullptr;
    return target;
}

// Scales each axis on its own. In a 1280 x 720 window the point (480, 270) becomes 480 * 1280 /
// 1920 = 320 and 270 * 720 / 1080 = 180.
Vec2 TapOnScreen(Vec2 point, int width, int height) {
    return {point.x * static_cast<float>(width) / kTapWidth,
            point.y * static_cast<float>(height) / kTapHeight};
}

// Checks each member that the expectation has and collects the misses instead of stopping at the
// first, so one run shows everything that is off. An empty result means that all of them held. A
// negative scene stands for a run without scenes, and a null watch for one without counted events
// or log lines.
std::string CheckExpectations(World& world, const ScriptStep& s, int scene, const ScriptWatch* watch) {
    const Json& x = s.expect;
    std::vector<std::string> wrong;
    // Does nothing when the key is absent, so callers may pass values without asking first. A
    // wanted money of 500 against 350 gives "money 500, found 350". Counts are compared as long
    // long, wide enough for the list sizes passed in below.
    auto number = [&](const char* key, long long found) {
        if (x.contains(key) && x[key].get<long long>() != found)
            wrong.push_back(std::string(key) + " " + std::to_string(x[key].get<long long>()) + ", found " +
                            std::to_string(found));
    };
    auto* data = LevelDataManager::Instance();
    auto* progress = GameDataManager::Instance();
    if (x.contains("money") || x.contains("rock") || x.contains("kills")) {
        // The comparisons below still run without a level, against 0. A wanted money of 50 then
        // yields two entries, while a wanted 0 is still failed by this one.
        if (!data) wrong.push_back("money, rock or kills of a level, but no level is loaded");
        number("money", data ? data->Money() : 0);
        number("rock", data ? data->Rock() : 0);
        number("kills", data ? data->EnemyKillCount() : 0);
    }
    if (x.contains("state")) {
        auto* state = LevelStateManager::Instance();
        std::string found = state ? ToString(state->CurrentLevelState()) : "None";
        if (found != x["state"].get<std::string>())
            wrong.push_back("state " + x["state"].get<std::string>() + ", found " + found);
    }
    if (x.contains("towerAt")) {
        // The cell comes from the step's own field, not from the towerAt member, so whoever builds
        // a step by hand must fill in both.
        Tower* tower = TowerAtCell(s.cell);
        std::string at = " at " + CellText(s.cell);
        if (x.contains("towerName")) {
            std::string want = x["towerName"].get<std::string>();
            std::string found = tower ? tower->Data().towerName : "";
            if (want != found)
                wrong.push_back("tower" + at + " '" + want + "', found " +
                                (found.empty() ? "a free cell" : "'" + found + "'"));
        } else if (!tower) {
            wrong.push_back("a tower" + at + ", found a free cell");
        }
        if (tower) {
            // Level and health belong to the tower just looked up and are read only together with
            // towerAt. On a free cell asking for them is a failure of its own, not a comparison
            // with zero.
            number("level", tower->Level());
            number("health", tower->Health());
        } else if (x.contains("level") || x.contains("health")) {
            wrong.push_back("level or health of a tower" + at + ", but there is none");
        }
    }
    if (x.contains("sunHealth")) {
        Tower* sun = data && !data->sunnyTowerList.empty() ? data->sunnyTowerList.front() : nullptr;
        if (!sun)
            wrong.push_back("sunHealth of the sun tower, but the level has none");
        else
            number("sunHealth", sun->Health());
    }
    if (x.contains("cards")) {
        std::vector<std::string> found;
        UIManager* ui = UIManager::Instance();
        if (ui && ui->buildPanelController)
            for (BuildButton* b : ui->buildPanelController->buildButtonList)
                found.push_back(b && b->Tower() ? b->Tower()->towerName : "?");
        // Compares the whole list, so the number and the order of the cards matter. A button
        // without a tower appears as "?" and keeps its place, and without a build panel the list
        // is empty.
        if (Json(found) != x["cards"])
            wrong.push_back("cards " + x["cards"].dump() + ", found " + Json(found).dump());
    }
    if (x.contains("selected")) ExpectSelected(x["selected"], wrong);
    if (x.contains("notice")) ExpectNotice(x["notice"], wrong);
    if (x.contains("scene")) {
        if (scene < 0)
            wrong.push_back("a scene number, but this run has no scenes");
        else
            number("scene", scene);
    }
    if (x.contains("difficulty"))
        number("difficulty", progress ? static_cast<int>(progress->levelDifficulty) : -2);
    if (x.contains("medals")) number("medals", progress ? progress->medalCount : -1);
    if (x.contains("coins")) number("coins", progress ? progress->coinCount : -1);
    if (x.contains("cleared") && (!progress || !progress->IsLevelCleared(x["cleared"].get<std::string>())))
        wrong.push_back(x["cleared"].dump() + " cleared, found it not cleared");
    for (const char* key : {"active", "hidden"}) {
        if (!x.contains(key)) continue;
        GameObject* go = world.find(x[key].get<std::string>());
        bool shown = go && go->activeInHierarchy();
        // One test serves both keys: active needs shown to be true, hidden needs it to be false.
        // An object that does not exist counts as not shown, so hidden accepts it, and a misspelt
        // path there passes without notice.
        if (shown != (std::string(key) == "active"))
            wrong.push_back(x[key].dump() +
                            (shown ? " hidden, found it shown" : " shown, found it hidden or missing"));
    }
    if (x.contains("text"))
        for (auto& [path, wanted] : x["text"].items()) {
            GameObject* go = world.find(path);
            // The text component has to sit on the named object itself. The path of a button whose
            // caption is a child object must therefore go on to that child. The text is compared
            // whole, not in part.
            Text* label = go ? go->getComponent<Text>() : nullptr;
            if (!label)
                wrong.push_back("a label " + path + ", found none");
            else if (label->text() != wanted.get<std::string>())
                wrong.push_back(path + " to show " + wanted.dump() + ", found '" + label->text() + "'");
        }
    if (x.contains("played")) {
        // Jingles and sounds played so far in this run, in this order (others may come between).
        auto* audio = AudioManager::Instance();
        std::vector<AudioManager::Played> played;
        if (audio) played = audio->PlayedSounds();
        // A position that only moves forward, so the wanted clips must be a subsequence of the
        // played ones. With A, B, C played, A then C passes; C then A fails, because the search
        // for A starts behind C. The first miss ends the check, since the position is then at the
        // end.
        size_t at = 0;
        for (const Json& clip : x["played"]) {
            while (at < played.size() && played[at].clip != clip.get<std::string>())
                ++at;
            if (at == played.size()) {
                wrong.push_back("the sound " + clip.dump() + " played (in the order given), found it not");
                break;
            }
            // Steps past the clip just matched. Without it a clip asked for twice would be
            // satisfied by a single play.
            ++at;
        }
    }
    if (x.contains("music")) {
        auto* audio = AudioManager::Instance();
        AudioSource* bgm = audio ? audio->GetAudioSource(AudioType::BGM) : nullptr;
        // A clip waiting to take over counts as the current music, so the check does not depend on
        // how far the change from the old track has come.
        std::string now = bgm ? (bgm->pendingClip.empty() ? bgm->clip : bgm->pendingClip) : "";
        if (now != x["music"].get<std::string>())
            wrong.push_back("music " + x["music"].dump() + ", found '" + now + "'");
    }
    if (x.contains("enemies")) number("enemies", static_cast<long long>(LiveEnemies(world).size()));
    if (x.contains("walls")) number("walls", static_cast<long long>(LiveBodies(world, true).size()));
    if (x.contains("damageNumbers")) {
        auto* popups = PopupTextManager::Instance();
        number("damageNumbers", popups ? popups->ShownDamageNumbers() : 0);
    }
    if (x.contains("settings")) {
        auto* settings = OpinionManager::Instance();
        Json now = settings ? settings->ToSaveData().ToJson() : Json::object();
        for (auto& [member, want] : x["settings"].items())
            if (!now.contains(member))
                wrong.push_back("settings member '" + member + "', which the settings file does not have");
            else if (now[member] != want)
                wrong.push_back("settings " + member + " " + want.dump() + ", found " + now[member].dump());
    }
    if (x.contains("buffs")) {
        std::vector<std::string> found;
        // Listed in the order the level keeps them, and the comparison below takes that order into
        // account. Without a buff manager the list is empty, which matches an expectation of no
        // buffs.
        if (auto* buffs = LevelBuffEventManager::Instance())
            for (BuffType b : buffs->currentBuffList)
                found.push_back(ToString(b));
        if (Json(found) != x["buffs"])
            wrong.push_back("buffs " + x["buffs"].dump() + ", found " + Json(found).dump());
    }
    if (x.contains("buffParams")) {
        auto* events = LevelBuffEventManager::Instance();
        for (auto& [kind, want] : x["buffParams"].items()) {
            // Stays an empty array when the kind has no entry, so a script can ask for an empty
            // list to say that the buff carries no parameters.
            Json found = Json::array();
            if (events)
                for (const auto& [type, stack] : events->BuffTypeDict())
                    if (kind == ToString(type))
                        for (float p : stack)
                            found.push_back(p);
            // The lengths are compared first, which keeps the index inside both arrays below. The
            // tolerance is needed because the parameters are floats: 0.1 stored as a float reads
            // back as about 0.1000000015 and would not equal the 0.1 of the script.
            bool same = found.size() == want.size();
            for (size_t i = 0; same && i < found.size(); ++i)
                same = std::abs(found[i].get<double>() - want[i].get<double>()) < 1e-4;
            if (!same)
                wrong.push_back("buffParams of " + kind + " " + want.dump() + ", found " + found.dump());
        }
    }
    if (x.contains("speedButtons")) {
        auto* ui = UIManager::Instance();
        TimeScaleController* speeds = ui ? ui->timeScaleController : nullptr;
        bool found = speeds && speeds->CanClick();
        if (found != x["speedButtons"].get<bool>())
            wrong.push_back(std::string("speedButtons ") + (found ? "take taps" : "take no taps"));
    }
    if (x.contains("bounds")) {
        auto* grid = MapDataManager::Instance();
        // The order is left, up, right, down, and the values must match exactly, without the
        // tolerance that buffParams has. Without a grid the found value is null, which no list
        // equals.
        Json found =
            grid ? Json{grid->LeftBound(), grid->UpBound(), grid->RightBound(), grid->DownBound()} : Json();
        if (found != x["bounds"]) wrong.push_back("bounds " + x["bounds"].dump() + ", found " + found.dump());
    }
    if (x.contains("towerStates")) {
        const Json& want = x["towerStates"];
        CellRC cell;
        ReadCell(want["cell"], cell);
        Tower* tower = TowerAtCell(cell);
        if (!tower) {
            wrong.push_back("towerStates of a tower at " + CellText(cell) + ", but there is none");
        } else {
            std::vector<std::string> held;
            for (const CurrentTowerState& st : tower->currentStateList)
                if (st.stateData) held.push_back(st.stateData->towerStateName);
            CheckStates(want, held, "the tower at " + CellText(cell), wrong);
        }
    }
    if (x.contains("enemyStates")) {
        const Json& want = x["enemyStates"];
        std::string name = want["template"].get<std::string>();
        // Applies to each living enemy whose object bears the template's name, and each one that
        // differs adds its own entry. With none on the field nothing is checked, so a script that
        // needs one there should also expect a number of enemies.
        for (Enemy* e : LiveEnemies(world)) {
            if (e->gameObject().name() != name) continue;
            std::vector<std::string> held;
            for (const CurrentEnemyState& st : e->currentStateList)
                if (st.stateData) held.push_back(st.stateData->enemyStateName);
            CheckStates(want, held, "every " + name, wrong);
        }
    }
    if (x.contains("events"))
        for (auto& [event, count] : x["events"].items()) {
            // The count must match exactly and covers the whole life of the watch, not only the
            // time since the last step.
            int found = watch ? watch->Raised(event) : 0;
            if (found != count.get<int>())
                wrong.push_back(event + " raised " + std::to_string(count.get<int>()) + " times, found " +
                                std::to_string(found));
        }
    if (x.contains("log") && !(watch && watch->Logged(x["log"].get<std::string>())))
        wrong.push_back("a log line with " + x["log"].dump() + ", found none");
    // Joins the fragments into one line, each with its own "expected": two misses read "expected
    // money 500, found 350; expected a tower at [2, 3], found a free cell".
    std::string out;
    for (auto& w : wrong)
        out += (out.empty() ? "expected " : "; expected ") + w;
    return out;
}

namespace {

// Where a player taps for a build card: the centre of the card on the build panel.
bool BuildCardScreenPoint(World& world, int index, Vec2& out) {
    auto* panel = world.findObjectOfType<BuildPanelController>();
    if (!panel) return false;
    Rect r = panel->ButtonScreenRect(index);
    // An empty rectangle leaves no point to tap. out is not written then, so the caller must not
    // use it after false.
    if (r.empty()) return false;
    out = r.center();
    return true;
}

class Runner {
  public:
    // Keeps references only, so the script, the run and the options must outlive the runner. Its
    // own watch_ starts counting here, which is after the level has loaded when runScript is the
    // caller.
    Runner(GameSession& session, const Script& script, LevelRun& run, const ScriptRunOptions& options)
        : session_(session), script_(script), run_(run), options_(options) {}

    // Empty when the step passed; exit code in code_.
    std::string Step(const ScriptStep& s) {
        using K = ScriptStep::Kind;
        switch (s.kind) {
        case K::Wait:
            return Wait(s.seconds);
        case K::Build:
            return Build(s);
        case K::Upgrade:
        case K::Degrade:
        case K::Sell:
            return OnTower(s);
        case K::Start:
            if (!run_.preparing()) return "no preparation is running";
            run_.start();
            // Lets the game act on the start before the next step looks at it; without this frame
            // a following step could still find the preparation running.
            run_.frame();
            return "";
        case K::Speed:
            // Runs no frame, so the new scale is first felt in the frames of the next step.
            run_.setSpeed(static_cast<float>(s.seconds));
            return "";
        case K::Tap: {
            // The point is scaled to the input's real window size, and nothing is checked about
            // what lies under it. A tap that hits nothing still passes; tapUi is the step that
            // insists on its target.
            Input& input = EnsureInput();
            return Tap(TapOnScreen(s.point, input.screenWidth(), input.screenHeight()));
        }
        case K::TapNamed: {
            GameObject* target = FindShownElement(session_.world(), s.name);
            if (!target) return "no shown element named '" + s.name + "'";
            return Tap(ScreenRectOf(target).center());
        }
        case K::Key: {
            Input& input = EnsureInput();
            // Injected before the frames, because only a following frame can take the key. All of
            // them are run here, so that the next step finds the press already handled.
            input.injectKey(s.name);
            for (int i = 0; i < kKeyFrames; ++i)
                run_.frame();
            return "";
        }
        case K::TapCard: {
            Vec2 p;
            if (!BuildCardScreenPoint(session_.world(), s.option, p)) {
                return "no build card " + std::to_string(s.option) + " on the build panel";
            }
            return Tap(p);
        }
        case K::TapCell: {
            // Comes before the camera on purpose: a camera made by EnsureLevelCamera takes its
            // screen size from the input system, and would miss it if that system were created
            // only by the tap.
            EnsureInput();
            Camera& camera = EnsureLevelCamera(session_.world());
            Vec2 world = TowerShop::CellCenter(s.cell.row, s.cell.column);
            return Tap(camera.worldToScreen(world));
        }
        case K::TapUi:
            return TapUi(s);
        case K::WaitFor:
            return WaitFor(s);
        case K::Expect:
            // The watch from the options is preferred because it can reach back to the level's
            // loading. The runner's own one serves a caller that gave none, and knows only what
            // happened since the runner was made.
            return CheckExpectations(session_.world(), s, -1, options_.watch ? options_.watch : &watch_);
        case K::Give:
            return Give(s);
        case K::Spawn:
            return Spawn(s);
        case K::Buff:
        case K::EndBuff: {
            auto* events = LevelBuffEventManager::Instance();
            if (!events) return "the level has no buff events";
            // The name is turned into the enum by comparing it with the text of each value. A
            // value without a text gives null, which is tested before the comparison. An unmatched
            // name leaves None, which is then passed on.
            BuffType type = BuffType::None;
            for (int i = 0; i <= 21; ++i)
                if (const char* n = ToString(static_cast<BuffType>(i)); n && s.name == n)
                    type = static_cast<BuffType>(i);
            if (s.kind == K::Buff)
                events->AddNewBuff(type, static_cast<float>(s.seconds));
            else
                events->RemoveBuff(type);
            return "";
        }
        case K::SkipTo:
            return SkipTo(s);
        case K::Hand: {
            std::string why = SetHand(session_, s.names);
            if (!why.empty()) {
                code_ = 2;
                return why;
            }
            // The build panel slides its new cards in on real time.
            for (int i = 0; i < kHandFrames; ++i)
                run_.frame();
            return "";
        }
        case K::Screenshot:
        case K::Bot:
        case K::BotFor:
            code_ = 2;
            return std::string("'") + StepName(s.kind) +
                   "' runs only in whole-game scripts (heliostat-sim run)";
        }
        // Each kind returns from its own case, so this is not reached for a valid step. Leaving
        // out a default lets compilers warn when a new kind has no case.
        return "";
    }

    // The exit code if the current step fails. It starts at 1 and is raised to 2 where a step asks
    // for what the game or the level does not have, such as an unknown tower, a day beyond the
    // last or a missing interface. The caller must reset it before each step.
    int code_ = 1;

    // Taps a message's close button when one is on screen and takes the tap; false otherwise.
    bool DismissMessage() {
        auto* info = InfoPanelController::Instance();
        // The interface manager is tested here because UiTarget, reached through Reach, uses it
        // without a test.
        if (!info || !info->PanelExsit() || !UIManager::Instance()) return false;
        // A step made up on the spot, so that the button is found and checked in the same way as
        // by tapUi "message". Requiring it to be pressable keeps the caller from tapping a button
        // that is still disabled.
        ScriptStep close;
        close.target = "message";
        Vec2 p;
        if (!Reach(close, p, true).empty()) return false;
        Tap(p);
        return true;
    }

  private:
    Input& EnsureInput() {
        World& world = session_.world();
        if (Input* input = world.getSystem<Input>()) return *input;
        return world.addSystem<Input>();
    }

    // A whole tap: down in one frame, up in the next (short and still, so no drag).
    std::string Tap(Vec2 p) {
        Input& input = EnsureInput();
        input.injectTouch(0, TouchPhase::Began, p);
        // The frame between the two injections makes the touch a press followed by a release. The
        // second frame lets the game handle the release before the next step, and the empty result
        // lets callers return a tap as their own outcome.
        run_.frame();
        input.injectTouch(0, TouchPhase::Ended, p);
        run_.frame();
        return "";
    }

    // The object a tapUi step means, or null when it is not there; `what` names it for messages.
    GameObject* UiTarget(const ScriptStep& s, std::string& what) {
        // Not tested for null: TapUi, WaitFor and DismissMessage check for the interface first,
        // and a new caller has to do the same.
        UIManager* ui = UIManager::Instance();
        World& world = session_.world();
        const std::string& t = s.target;
        // Filled in before the lookup, so that a target which is not found can still be named, as
        // in "upgrade 1 is not on screen". The number is added only for the targets that are
        // picked by one.
        what = t;
        if (!s.tower.empty())
            what += " '" + s.tower + "'";
        else if (t == "owned" || t == "slot" || t == "card" || t == "upgrade" || t == "speed")
            what += " " + std::to_string(s.option);
        auto objectOf = [](Component* c) { return c ? &c->gameObject() : nullptr; };
        // The s.option-th entry of a list of buttons, or the first one whose tower is s.tower.
        auto pick = [&](auto& list, auto towerOf) -> GameObject* {
            // An empty entry is skipped but keeps its index, so option 2 means the third place
            // whatever stands before it. With a tower name the option is ignored and the first
            // match is taken.
            for (size_t i = 0; i < list.size(); ++i) {
                if (!list[i]) continue;
                bool match = s.tower.empty() ? static_cast<int>(i) == s.option : towerOf(*list[i]) == s.tower;
                if (match) return objectOf(list[i]);
            }
            return nullptr;
        };
        auto nameOf = [&](const TemplateRef& ref) {
            // An empty reference is a place without a tower. It gets no name, which cannot match,
            // since names are compared only when the step gives one.
            const TowerData_SO* data = ref.empty() ? nullptr : TowerCatalog::DataOf(world, ref);
            return data ? data->towerName : std::string();
        };
        PreparePanelController* prepare = ui->preparePanelController;
        if (t == "start" || t == "select" || t == "done") {
            if (!prepare) return nullptr;
            UiRef<Button>& ref = t == "start"    ? prepare->startButton
                                 : t == "select" ? prepare->selectButton
                                                 : prepare->closeButton;
            return objectOf(ref.get(*prepare));
        }
        if (t == "owned")
            return prepare ? pick(prepare->towerSelectButtons,
                                  [&](TowerSelectButton& b) { return nameOf(b.CurrentTower()); })
                           : nullptr;
        if (t == "slot")
            return prepare ? pick(prepare->towerHoldButtons,
                                  [&](TowerHoldButton& b) { return nameOf(b.CurrentTower()); })
                           : nullptr;
        if (t == "card")
            return ui->buildPanelController
                       ? pick(ui->buildPanelController->buildButtonList,
                              [](BuildButton& b) { return b.Tower() ? b.Tower()->towerName : std::string(); })
                       : nullptr;
        if (t == "upgrade")
            return ui->upgradePanelController ? pick(ui->upgradePanelController->upgradeButtonList,
                                                     [](UpgradeButton&) { return std::string(); })
                                              : nullptr;
        if (t == "sell" || t == "degrade") {
            TowerInfoPanelController* info = ui->towerInfoPanelController;
            // The two buttons count as present only while the tower panel is open, so with no
            // tower selected the step fails as not on screen.
            if (!info || !info->panelExsit) return nullptr;
            return t == "sell" ? objectOf(info->sellButton.get(*info))
                               : objectOf(info->degradeButton.get(*info));
        }
        if (t == "speed") {
            TimeScaleController* speeds = ui->timeScaleController;
            // An option past the last button is answered like a missing target, which an optional
            // step then skips.
            if (!speeds || s.option >= static_cast<int>(speeds->buttons.size())) return nullptr;
            return objectOf(speeds->buttons[static_cast<size_t>(s.option)].get(*speeds));
        }
        if (t == "message") {
            auto* info = InfoPanelController::Instance();
            return info && info->PanelExsit() ? objectOf(info->closeButton.get(*info)) : nullptr;
        }
        if (t == "yes" || t == "no") {
            auto* dialog = SelectPanelController::Instance();
            if (!dialog) return nullptr;
            return objectOf(t == "yes" ? dialog->yesButton.get(*dialog) : dialog->noButton.get(*dialog));
        }
        // A word that is none of the fixed targets is read as a path below the interface root. A
        // new fixed word therefore hides a root child of the same name.
        return resolveUiPath(ui->gameObject(), t);
    }

    // A tap at the centre of an interface element, as a finger would: it must land on that element (not
    // on a panel in front of it, not beside a target smaller than it looks) and the element must take it.
    std::string TapUi(const ScriptStep& s) {
        if (!UIManager::Instance()) {
            code_ = 2;
            return "the level has no interface (give the script \"interface\": true)";
        }
        std::string what;
        // Optional forgives only a target that is not on screen. One that is there but covered by
        // a panel goes on to Reach and fails. The skipped step still runs one frame.
        if (s.optional && ScreenRectOf(UiTarget(s, what)).empty()) {
            run_.frame();
            return "";
        }
        Vec2 p;
        // A disabled element is let through here, since it may still react to the tap; WaitFor is
        // the stricter one.
        std::string why = Reach(s, p);
        return why.empty() ? Tap(p) : why;
    }

    // Game time passes (real time in a preparation) until the target is on screen and takes a tap: a
    // player waiting for a button to light up, whenever the level's pace brings it.
    std::string WaitFor(const ScriptStep& s) {
        if (!UIManager::Instance()) {
            code_ = 2;
            return "the level has no interface (give the script \"interface\": true)";
        }
        Vec2 p;
        std::string why;
        // The limit is counted in frames: at 60 frames a second, 2.5 seconds are 150 of them.
        // Frames go on during a preparation, where game time stands still, so the limit holds
        // there too.
        const long long frames = std::llround(s.seconds / GameSession::kFrameTime);
        // The target is tried before the first frame, so one that is already there passes at once,
        // even with a wait of 0 seconds. It is tried once more after the last frame. No tap is
        // made; that takes a step of its own.
        for (long long i = 0; !(why = Reach(s, p, true)).empty(); ++i) {
            if (i >= frames) {
                auto* info = InfoPanelController::Instance();
                return "after " + FormatSeconds(s.seconds) + " s: " + why +
                       (info && info->PanelExsit()
                            ? " (a message waits for its close button: tapUi \"message\")"
                            : "");
            }
            // Reports the last reason along with the end of the level, because an element that was
            // never reachable and one that came too late call for different changes to the script.
            if (run_.levelOver() || run_.unloaded()) return "the level ended first: " + why;
            run_.frame();
        }
        return "";
    }

    // Empty when a tap at the centre of the target reaches it (p is that point); else why not. A tap must
    // land on the element itself, not on a panel in front of it or beside a target smaller than it looks.
    // A disabled element may still hear the tap (a chosen owned tower gives its card back); with
    // mustBePressable it has to be enabled too.
    std::string Reach(const ScriptStep& s, Vec2& p, bool mustBePressable = false) {
        std::string what;
        GameObject* target = UiTarget(s, what);
        // The target may be null here, and the empty rectangle is what keeps it from being used
        // further down. ScreenRectOf therefore has to answer a null object with an empty one.
        Rect r = ScreenRectOf(target);
        if (r.empty()) return what + " is not on screen";
        p = r.center();
        auto* events = session_.world().getSystem<EventSystem>();
        GameObject* top = events ? events->raycastTop(p) : nullptr;
        bool inside = false;
        // Walks up from the object hit, because the topmost one is often a child of the target,
        // such as the caption of a button. Reaching the target on the way up means that the tap is
        // its own.
        for (Transform* t = top ? &top->transform() : nullptr; t && !inside; t = t->parent())
            inside = &t->gameObject() == target;
        // Looks upward as well, so a target that is only a part of a button is judged by that
        // button's state. An element with no control above it counts as pressable.
        auto* widget = target->getComponentInParent<Selectable>();
        bool pressable = !widget || widget->isInteractable();
        if (inside && (pressable || !mustBePressable)) return "";
        // Comes before the report on position, so an element that is both disabled and covered is
        // reported as disabled.
        if (!pressable) return what + " cannot be pressed now";
        char at[64];
        std::snprintf(at, sizeof at, "(%.0f, %.0f)", p.x, p.y);
        return "the tap on " + what + " at " + at + " lands on " +
               (top ? uiObjectPath(*top) : std::string("the map"));
    }

    static std::string FormatSeconds(double s) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", s);
        return text;
    }

    // Seconds of frames (60 a second) whatever the speed; ends early once the level is over.
    std::string Wait(double seconds) {
        // Rounded, not cut off, so that a quotient a hair below a whole number does not lose a
        // frame.
        const long long frames = std::llround(seconds / GameSession::kFrameTime);
        for (long long i = 0; i < frames; ++i) {
            // The end of the level ends the wait without a failure, so a script may ask for a
            // generous wait and then expect the outcome.
            if (run_.levelOver() || run_.unloaded()) return "";
            run_.frame();
        }
        return "";
    }

    std::string Give(const ScriptStep& s) {
        auto* data = LevelDataManager::Instance();
        if (!data) {
            code_ = 2;
            return "no level is loaded";
        }
        // A zero means that the script did not ask for this currency, so no gain is reported to
        // the level for it. The frame afterwards lets the level and its panels take up the new
        // amounts.
        if (s.money) data->GainMoney(s.money);
        if (s.rock) data->GainRock(s.rock);
        run_.frame();
        return "";
    }

    // Enemies of the template from a spawnpoint of the map (at a random point of its area, as a wave
    // releases them) or at the centre of a cell, heading along that spawnpoint's route.
    std::string Spawn(const ScriptStep& s) {
        auto* spawns = LevelSpawnManager::Instance();
        std::vector<EnemySpawnpoint*> points;
        // Missing entries are dropped, so the script's number counts the spawnpoints that exist,
        // in the order of the level's list.
        if (spawns)
            for (EnemySpawnpoint* p : spawns->levelSpawnpointList)
                if (p) points.push_back(p);
        if (points.empty()) {
            code_ = 2;
            return "the level has no spawnpoint";
        }
        if (!s.hasCell && s.spawnpoint >= static_cast<int>(points.size())) {
            code_ = 2;
            return "'spawnpoint' " + std::to_string(s.spawnpoint) + ": the map has " +
                   std::to_string(points.size()) + " spawnpoints (0 to " + std::to_string(points.size() - 1) +
                   ")";
        }
        if (!session_.assets().templates().has(s.name)) {
            code_ = 2;
            return "'spawn': no enemy template '" + s.name + "'";
        }
        // At a cell the first spawnpoint serves as the source of the route. The manager used in
        // the next line cannot be null, since points would then have been empty.
        EnemySpawnpoint* from = points[static_cast<size_t>(s.hasCell ? 0 : s.spawnpoint)];
        float rate = spawns->DayRate();
        Vec2 at = TowerShop::CellCenter(s.cell.row, s.cell.column);
        for (int i = 0; i < s.option; ++i) {
            // A failure ends the step at once and names the template, as it exists but makes no
            // enemy. All the enemies of the step are made before the single frame below, so they
            // start together.
            Enemy* enemy = from->SpawnEnemy(TemplateRef{s.name}, rate);
            if (!enemy) {
                code_ = 2;
                return "'spawn': '" + s.name + "' is not an enemy template";
            }
            // Placed again without a second grow-in: the first one is still running, and a second one
            // would restart it from the scale of zero it has just set.
            if (s.hasCell) enemy->Init(Vec3{at.x, at.y, 0}, rate, from->targetList, 0, false, false);
        }
        run_.frame();
        return "";
    }

    // Jumps the running level's clock to the start of the time state of the day: every day and time state
    // on the way begins in turn (their events are raised, their waves drawn), but the time between them is
    // not played. Preparations on the way are closed by the start button.
    std::string SkipTo(const ScriptStep& s) {
        auto* clock = LevelTimeManager::Instance();
        if (!clock || !clock->levelStarted) {
            code_ = 2;
            return "the level's clock is not running (skipTo comes after the start)";
        }
        // Scripts count days from 1, the clock from 0. In a level of three days the script's day 3
        // becomes 2 and passes the check below, while day 4 becomes 3 and is refused.
        const int day = s.day - 1;
        if (day >= clock->TotalDay()) {
            code_ = 2;
            return "'day' " + std::to_string(s.day) + ": the level has " + std::to_string(clock->TotalDay()) +
                   " days";
        }
        TimeState target = s.name == "Evening"     ? TimeState::Evening
                           : s.name == "Afternoon" ? TimeState::Afternoon
                                                   : TimeState::Morning;
        // Gives the order within a day explicitly, so the comparison does not depend on how the
        // enum's values are numbered.
        auto order = [](TimeState t) {
            return t == TimeState::Evening ? 2 : t == TimeState::Afternoon ? 1 : 0;
        };
        auto reached = [&] {
            return clock->CurrentDay() > day ||
                   (clock->CurrentDay() == day && order(clock->GetTimeState()) >= order(target));
        };
        // Being in the wanted time state already is a success and moves nothing; being anywhere
        // later is an error, since the clock cannot be turned back.
        if (reached() && !(clock->CurrentDay() == day && clock->GetTimeState() == target))
            return "the level is already past day " + std::to_string(s.day) + " " + s.name;
        for (int guard = 0; !reached(); ++guard) {
            if (run_.levelOver() || run_.unloaded())
                return "the level ended before day " + std::to_string(s.day) + " " + s.name;
            if (guard > 100000) return "the clock did not reach day " + std::to_string(s.day) + " " + s.name;
            // The clock stands still during a preparation, so adding time would not bring the next
            // state. The preparation is closed first, and the loop then looks at the clock afresh.
            if (run_.preparing()) {
                run_.start();
                run_.frame();
                continue;
            }
            // The index is in range because the loop goes on only while the current day is at most
            // the wanted one, which was checked against the number of days.
            const DayData& d = clock->dayData[static_cast<size_t>(clock->CurrentDay())];
            // The edges are seconds since the start of the day. With a morning of 30 and an
            // afternoon of 40 seconds they lie at 30 and 70. A clock at 12 in the morning gets a
            // jump of 30 - 12 - 0.001 = 17.999, and the frame after it crosses into the afternoon.
            float morning = static_cast<float>(d.MorningSecond());
            float evening = morning + static_cast<float>(d.AfternoonSecond());
            float next = clock->GetTimeState() == TimeState::Morning && clock->CurrentSecond() < morning
                             ? morning
                         : clock->GetTimeState() != TimeState::Evening && clock->CurrentSecond() < evening
                             ? evening
                             : static_cast<float>(d.TotalSecond());
            // A hair short of the edge: the frame's own time carries the clock over it.
            float jump = next - clock->CurrentSecond() - 0.001f;
            // Nothing is added when the clock is already within that hair of the edge; the frame
            // alone takes it across. Only one edge is passed each time round, so that no state on
            // the way is left out.
            if (jump > 0) clock->AddSeconds(jump);
            run_.frame();
        }
        return "";
    }

    // Turns the shop's answer into the step's outcome. If the script expects WrongTile and the
    // shop says so, the step passes; if the action goes through instead, it fails with "got none
    // (it went through)". A matching result runs one frame, for an expected refusal as well as for
    // a success.
    std::string Refusal(const ScriptStep& s, ShopRefusal got) {
        std::string name = got == ShopRefusal::None ? "" : RefusalName(got);
        if (name == s.refused) {
            run_.frame();
            return "";
        }
        if (s.refused.empty()) return std::string("refused: ") + ToString(got) + " (" + name + ")";
        return "expected the refusal " + s.refused + ", got " +
               (name.empty() ? std::string("none (it went through)") : name);
    }

    std::string Build(const ScriptStep& s) {
        // Looks among all the tower templates, not only the cards in the hand, so a script can
        // build a tower that no card offers. The shop still decides whether it may stand there.
        auto ref = FindTowerTemplate(session_, s.name);
        if (!ref) {
            code_ = 2;
            return "the game has no tower named '" + s.name + "'";
        }
        ShopRefusal refusal = ShopRefusal::None;
        TowerShop::Build(*ref, TowerShop::CellCenter(s.cell.row, s.cell.column), &refusal);
        return Refusal(s, refusal);
    }

    std::string OnTower(const ScriptStep& s) {
        // Looked up anew for each step, and not used after the shop call, because selling may take
        // the tower off the map.
        Tower* tower = TowerAtCell(s.cell);
        if (!tower) return "no tower stands on " + CellText(s.cell);
        ShopRefusal r = ShopRefusal::None;
        if (s.kind == ScriptStep::Kind::Upgrade)
            r = TowerShop::Upgrade(*tower, s.option);
        else if (s.kind == ScriptStep::Kind::Degrade)
            r = TowerShop::Degrade(*tower);
        else
            r = TowerShop::Sell(*tower);
        return Refusal(s, r);
    }

    // A key press lasts this many frames: down in the first, taken by the game in the next ones.
    static constexpr int kKeyFrames = 3;
    // Long enough for the build panel to slide its cards out and in again.
    static constexpr int kHandFrames = 150;

    GameSession& session_;
    const Script& script_;
    LevelRun& run_;
    const ScriptRunOptions& options_;
    ScriptWatch watch_;
};

} // namespace

ScriptResult runScript(GameSession& session, const Script& script, const ScriptRunOptions& options) {
    ScriptResult result;
    // Failures in this function give code 2, as no step has been played yet.
    if (!options.group) {
        result.exitCode = 2;
        result.message = script.file + ": no level to play";
        return result;
    }
    if (script.interface && !EnsureLevelInterface(session, script.screenWidth, script.screenHeight)) {
        result.exitCode = 2;
        result.message = script.file + ": the content has no in-level interface (ui/game/InLevelUI)";
        return result;
    }
    if (script.form != ScriptForm::Level) {
        result.exitCode = 2;
        result.message =
            script.file + ": a whole-game script (it names no level) runs under heliostat-sim run";
        return result;
    }
    // Events and log lines count from the level's loading on.
    ScriptWatch watch;
    // A copy, because the caller's options are const. A watch given by the caller is kept, so its
    // counts can also cover what happened before this call.
    ScriptRunOptions withWatch = options;
    if (!withWatch.watch) withWatch.watch = &watch;
    // Created before load so that its handlers hear the loading events, and after the watch, so
    // that it is destroyed while the watch still counts.
    LevelRun run(session);
    std::string error;
    if (!run.load(*options.group, options.challenge, error,
                  options.mapTemplate.empty() ? script.map : options.mapTemplate)) {
        result.exitCode = 2;
        result.message = script.file + ": " + error;
        return result;
    }
    return runScriptOn(run, script, withWatch);
}

bool EnsureLevelInterface(GameSession& session, int width, int height) {
    World& world = session.world();
    // Both systems get the same size, even when the interface already exists: taps are placed by
    // the input's size and matched to elements by the event system's. If the two differed, a tap
    // could land beside its target.
    world.system<Input>().setScreenSize(width, height);
    world.system<EventSystem>().setScreenSize({static_cast<float>(width), static_cast<float>(height)});
    if (UIManager::Instance()) return true;
    return session.assets().templates().instantiate("ui/game/InLevelUI", world) != nullptr;
}

// Plays the steps on a level that has already been loaded through the given run, and stops at the
// first failure. With runToEnd it then carries the level on to its unloading, but only when each
// step has passed.
ScriptResult runScriptOn(LevelRun& run, const Script& script, const ScriptRunOptions& options) {
    ScriptResult result;
    GameSession& session = run.session();
    Runner runner(session, script, run, options);
    for (size_t i = 0; i < script.steps.size(); ++i) {
        const ScriptStep& s = script.steps[i];
        runner.code_ = 1;
        // An expected notice is one shown since the last step that did something began.
        if (s.kind != ScriptStep::Kind::Expect) RefusalNotice::ClearShown();
        std::string failure = runner.Step(s);
        // Counted before the result is looked at, so the failed step is included: a failure at
        // step 3, counting from 0, gives a stepsRun of 4.
        ++result.stepsRun;
        if (!failure.empty()) {
            result.exitCode = runner.code_;
            result.message =
                script.file + ": step " + std::to_string(i) + " (" + StepName(s.kind) + "): " + failure;
            break;
        }
    }
    if (result.exitCode == 0 && options.runToEnd) {
        World& world = session.world();
        // Frames in a row without any progress of game time. At 60 frames a second the limit of 60
        // * 60 is a minute, which catches a paused level that the limit on game time could never
        // end.
        int still = 0;
        while (!run.unloaded() && world.time().time() < options.maxGameSeconds && still < 60 * 60) {
            // Preparations that open after the script are closed with whatever hand there is,
            // since game time would not move otherwise. Once the level is over they are left
            // alone.
            if (run.preparing() && !run.levelOver()) run.start();
            // Under the interface a message holds the fight until its close button is tapped.
            if (script.interface && runner.DismissMessage()) {
                // Counted as standing still although frames were run, so that a message which
                // comes back each time it is closed ends the loop in the end.
                ++still;
                continue;
            }
            double before = world.time().time();
            run.frame();
            // A level that is over counts as moving even if its clock has stopped, which leaves it
            // time to unload.
            still = world.time().time() > before || run.levelOver() ? 0 : still + 1;
        }
        // Tested before the time limit, since a paused level has not ended either and would
        // otherwise be reported with the less helpful message. A level that is over but not yet
        // unloaded when the time runs out is no failure.
        if (still >= 60 * 60) {
            result.exitCode = 1;
            result.message = script.file + ": after the script game time stood still for a minute (paused)";
        } else if (!run.unloaded() && !run.levelOver()) {
            result.exitCode = 1;
            result.message = script.file + ": the level did not end within " +
                             std::to_string(options.maxGameSeconds) + " game seconds";
        }
    }
    // Filled in after a failed step too, so the caller can see whether the level had already ended
    // by then.
    result.levelOver = run.levelOver();
    result.victory = run.victory();
    return result;
}

} // namespace hs::tools
