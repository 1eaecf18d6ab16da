// Scenario scripts played against a headless level, and the level driver they share with the bot.
#include "tools/script_runner.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/game_object.h"
#include "engine/core/template_library.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"
#include "game/core/event_hubs.h"
#include "game/core/game_const_config.h"
#include "game/core/game_manager.h"
#include "game/core/level_state_manager.h"
#include "game/level/level_data_group_so.h"
#include "game/level/level_data_manager.h"
#include "game/map/level_map.h"
#include "game/map/map_data_manager.h"
#include "game/map/map_tower_manager.h"
#include "game/services/camera_controller.h"
#include "game/towers/tower.h"
#include "game/towers/tower_catalog.h"
#include "game/towers/tower_data_so.h"
#include "game/towers/tower_shop.h"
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
    LevelEventHander::AddStartSelectTowerEvent(this, &LevelRun::OnStartSelectTowerEvent);
    LevelEventHander::AddEnableUIEvent(this, &LevelRun::OnEnableUIEvent);
    LevelEventHander::AddEndSelectTowerEvent(this, &LevelRun::OnEndSelectTowerEvent);
    LevelEventHander::AddDisableUIEvent(this, &LevelRun::OnDisableUIEvent);
    LevelEventHander::AddLevelOverEvent(this, &LevelRun::OnLevelOverEvent);
    LevelEventHander::AddLevelUnloadEvent(this, &LevelRun::OnLevelUnloadEvent);
}

LevelRun::~LevelRun() {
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
    if (!grid || grid->Width() > 0 || !world.findObjectOfType<LevelMap>()) return;
    grid->OnLevelLoadedEvent(level);
    if (auto* towers = MapTowerManager::Instance()) towers->OnLevelLoadedEvent(level);
}

} // namespace

bool LevelRun::load(const LevelDataGroup_SO& group, int challenge, std::string& error,
                    const std::string& mapTemplate) {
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
    TemplateRef authored = level.levelTemplate;
    if (!mapTemplate.empty()) level.levelTemplate = TemplateRef{mapTemplate};
    gm->LoadLevel(&group, challenge, false);
    // The scene loads over a few frames; a level that is not ready after a minute never will be.
    for (int i = 0; i < 60 * 60 && !ready_; ++i)
        frame();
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
    if (auto* gm = GameManager::Instance()) gm->ContinueGame(firstSelect_);
}

void LevelRun::setSpeed(float scale) {
    speed_ = scale;
    if (!preparing_)
        if (auto* s = LevelStateManager::Instance()) s->SetTimeScale(scale);
}

void LevelRun::OnStartSelectTowerEvent(bool first) {
    preparing_ = true;
    firstSelect_ = first;
    if (auto* s = LevelStateManager::Instance()) s->SetTimeScale(0);
}

void LevelRun::OnEnableUIEvent(const LevelData_SO*) {
    ready_ = true;
}

void LevelRun::OnEndSelectTowerEvent(bool) {
    preparing_ = false;
    if (auto* s = LevelStateManager::Instance()) s->SetTimeScale(speed_);
}

void LevelRun::OnDisableUIEvent(bool) {
    if (auto* s = LevelStateManager::Instance()) s->SetTimeScale(1);
}

void LevelRun::OnLevelOverEvent(bool isVictory, bool) {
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
    return towers ? towers->GetTower(cell.row, cell.column) : nullptr;
}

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

Camera& EnsureLevelCamera(World& world) {
    if (Camera* c = CameraController::FindMainCamera(world)) return *c;
    GameObject& object = world.createObject("LevelCamera");
    Camera& camera = object.addComponent<Camera>();
    camera.setKeepAspect(16.0f / 9.0f);
    if (auto* input = world.getSystem<Input>()) camera.setScreenSize(input->screenSize());
    if (auto* grid = MapDataManager::Instance(); grid && grid->Width() > 0) {
        Vec2 mid = grid->StartMapMidPos();
        object.transform().setPosition(Vec3{mid.x, mid.y, -10});
        float half =
            std::max(static_cast<float>(grid->Height()) / 2, static_cast<float>(grid->Width()) / 2 * 9 / 16);
        camera.setOrthographicSize(half + 0.5f);
    }
    return camera;
}

namespace {

const char* kRefusalNames[] = {"None",          "NoLevel",      "UnknownTower",   "OutsideArea",
                               "WrongTile",     "Occupied",     "NotEnoughMoney", "NotEnoughRock",
                               "TechLevel",     "NotInPrepare", "NoSuchOption",   "MaxLevel",
                               "CannotDegrade", "CannotSell"};

std::string RefusalName(ShopRefusal r) {
    auto i = static_cast<size_t>(r);
    return i < std::size(kRefusalNames) ? kRefusalNames[i] : "?";
}

bool IsRefusalName(const std::string& name) {
    for (const char* n : kRefusalNames)
        if (name == n) return true;
    return false;
}

const char* KindName(ScriptStep::Kind k) {
    switch (k) {
    case ScriptStep::Kind::Wait:
        return "wait";
    case ScriptStep::Kind::Build:
        return "build";
    case ScriptStep::Kind::Upgrade:
        return "upgrade";
    case ScriptStep::Kind::Degrade:
        return "degrade";
    case ScriptStep::Kind::Sell:
        return "sell";
    case ScriptStep::Kind::Start:
        return "start";
    case ScriptStep::Kind::Speed:
        return "speed";
    case ScriptStep::Kind::Tap:
        return "tap";
    case ScriptStep::Kind::Key:
        return "key";
    case ScriptStep::Kind::TapCard:
        return "tapCard";
    case ScriptStep::Kind::TapCell:
        return "tapCell";
    case ScriptStep::Kind::TapUi:
        return "tapUi";
    case ScriptStep::Kind::WaitFor:
        return "waitFor";
    case ScriptStep::Kind::Expect:
        return "expect";
    }
    return "?";
}

bool ReadCell(const Json& v, CellRC& out) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() || !v[1].is_number_integer())
        return false;
    out.row = v[0].get<int>();
    out.column = v[1].get<int>();
    return true;
}

const char* kExpectKeys[] = {"money",  "rock",  "towerAt", "towerName", "level",
                             "health", "state", "cards",   "selected",  "notice"};

std::string ExpectKeyList() {
    std::string out;
    for (const char* k : kExpectKeys)
        out += (out.empty() ? "" : ", ") + std::string(k);
    return out;
}

// Parses one step; an empty return means it is fine.
std::string ParseStep(const Json& j, ScriptStep& s) {
    if (!j.is_object()) return "a step is an object such as {\"wait\": 2}";
    using K = ScriptStep::Kind;
    auto allowOnly = [&](std::initializer_list<const char*> keys) -> std::string {
        for (auto& [key, value] : j.items()) {
            bool known = false;
            for (const char* k : keys)
                known |= key == k;
            if (!known) return "unknown member '" + key + "'";
        }
        return "";
    };
    auto cellOf = [&](const char* key) -> std::string {
        if (!j.contains(key) || !ReadCell(j[key], s.cell))
            return std::string("'") + key + "' wants [row, column]";
        return "";
    };
    auto refusedOf = [&]() -> std::string {
        if (!j.contains("refused")) return "";
        if (!j["refused"].is_string() || !IsRefusalName(j["refused"].get<std::string>()))
            return "'refused' names a refusal such as \"WrongTile\", \"OutsideArea\" or \"NotEnoughMoney\"";
        s.refused = j["refused"].get<std::string>();
        return "";
    };
    std::string e;
    if (j.contains("wait")) {
        s.kind = K::Wait;
        if (!j["wait"].is_number() || j["wait"].get<double>() < 0)
            return "'wait' wants game seconds, 0 or more";
        s.seconds = j["wait"].get<double>();
        return allowOnly({"wait"});
    }
    if (j.contains("build")) {
        s.kind = K::Build;
        if (!j["build"].is_string() || j["build"].get<std::string>().empty())
            return "'build' wants a tower name";
        s.name = j["build"].get<std::string>();
        if (!(e = cellOf("cell")).empty() || !(e = refusedOf()).empty()) return e;
        return allowOnly({"build", "cell", "refused"});
    }
    if (j.contains("upgrade")) {
        s.kind = K::Upgrade;
        if (!(e = cellOf("upgrade")).empty() || !(e = refusedOf()).empty()) return e;
        if (j.contains("option")) {
            if (!j["option"].is_number_integer() || j["option"].get<int>() < 0)
                return "'option' wants an index, 0 or more";
            s.option = j["option"].get<int>();
        }
        return allowOnly({"upgrade", "option", "refused"});
    }
    if (j.contains("degrade") || j.contains("sell")) {
        bool degrade = j.contains("degrade");
        s.kind = degrade ? K::Degrade : K::Sell;
        if (!(e = cellOf(degrade ? "degrade" : "sell")).empty() || !(e = refusedOf()).empty()) return e;
        return allowOnly({degrade ? "degrade" : "sell", "refused"});
    }
    if (j.contains("start")) {
        s.kind = K::Start;
        if (j["start"] != true) return "'start' wants true";
        return allowOnly({"start"});
    }
    if (j.contains("speed")) {
        s.kind = K::Speed;
        if (!j["speed"].is_number() || j["speed"].get<double>() <= 0 || j["speed"].get<double>() > 10)
            return "'speed' wants a time scale above 0 and at most 10";
        s.seconds = j["speed"].get<double>();
        return allowOnly({"speed"});
    }
    if (j.contains("tap")) {
        s.kind = K::Tap;
        const Json& p = j["tap"];
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            return "'tap' wants [x, y] in screen pixels";
        s.point = {p[0].get<float>(), p[1].get<float>()};
        return allowOnly({"tap"});
    }
    if (j.contains("key")) {
        s.kind = K::Key;
        if (!j["key"].is_string() || j["key"].get<std::string>().empty())
            return "'key' wants a key name such as \"Escape\"";
        s.name = j["key"].get<std::string>();
        return allowOnly({"key"});
    }
    if (j.contains("tapCard")) {
        s.kind = K::TapCard;
        if (!j["tapCard"].is_number_integer() || j["tapCard"].get<int>() < 0)
            return "'tapCard' wants a card index, 0 or more";
        s.option = j["tapCard"].get<int>();
        return allowOnly({"tapCard"});
    }
    if (j.contains("tapCell")) {
        s.kind = K::TapCell;
        if (!(e = cellOf("tapCell")).empty()) return e;
        return allowOnly({"tapCell"});
    }
    if (j.contains("tapUi") || j.contains("waitFor")) {
        bool tap = j.contains("tapUi");
        const char* key = tap ? "tapUi" : "waitFor";
        s.kind = tap ? K::TapUi : K::WaitFor;
        if (!j[key].is_string() || j[key].get<std::string>().empty())
            return std::string("'") + key +
                   "' wants a target such as \"start\" or a path below the interface";
        s.target = j[key].get<std::string>();
        bool indexed = false;
        for (const char* t : {"owned", "slot", "card", "upgrade", "speed"})
            indexed |= s.target == t;
        if (j.contains("index")) {
            if (!j["index"].is_number_integer() || j["index"].get<int>() < 0)
                return "'index' wants a whole number, 0 or more";
            s.option = j["index"].get<int>();
        }
        if (j.contains("tower")) {
            if (!j["tower"].is_string() || j["tower"].get<std::string>().empty())
                return "'tower' wants a tower name such as \"ArrowTower\"";
            s.tower = j["tower"].get<std::string>();
        }
        if ((j.contains("index") || j.contains("tower")) && !indexed)
            return "'" + s.target + "' takes no 'index' or 'tower' (owned, slot, card, upgrade and speed do)";
        if (j.contains("index") && j.contains("tower")) return "give 'index' or 'tower', not both";
        if (!s.tower.empty() && (s.target == "upgrade" || s.target == "speed"))
            return "'" + s.target + "' is picked by 'index'";
        if (!tap) {
            if (!j.contains("seconds") || !j["seconds"].is_number() || j["seconds"].get<double>() <= 0)
                return "'waitFor' wants \"seconds\", the longest wait (game seconds above 0)";
            s.seconds = j["seconds"].get<double>();
            return allowOnly({"waitFor", "index", "tower", "seconds"});
        }
        if (j.contains("optional")) {
            if (!j["optional"].is_boolean()) return "'optional' wants true or false";
            s.optional = j["optional"].get<bool>();
        }
        return allowOnly({"tapUi", "index", "tower", "optional"});
    }
    if (j.contains("expect")) {
        s.kind = K::Expect;
        const Json& x = j["expect"];
        if (!x.is_object() || x.empty()) return "'expect' wants an object such as {\"money\": 130}";
        for (auto& [key, value] : x.items()) {
            bool known = false;
            for (const char* k : kExpectKeys)
                known |= key == k;
            if (!known) return "expect: unknown member '" + key + "' (members are " + ExpectKeyList() + ")";
        }
        if (x.contains("notice") && x["notice"] != false &&
            (!x["notice"].is_string() || x["notice"].get<std::string>().empty()))
            return "expect: 'notice' wants the term of a refusal notice (\"UI_Refuse_WrongTile\") or false";
        for (const char* k : {"money", "rock", "level", "health"})
            if (x.contains(k) && !x[k].is_number_integer())
                return std::string("expect: '") + k + "' wants a whole number";
        if (x.contains("towerAt") && !ReadCell(x["towerAt"], s.cell))
            return "expect: 'towerAt' wants [row, column]";
        if (x.contains("towerName") && !x["towerName"].is_string())
            return "expect: 'towerName' wants a text (\"\" for a free cell)";
        for (const char* k : {"towerName", "level"})
            if (x.contains(k) && !x.contains("towerAt"))
                return std::string("expect: '") + k + "' needs 'towerAt'";
        if (x.contains("cards")) {
            bool ok = x["cards"].is_array();
            for (auto& c : ok ? x["cards"] : Json::array())
                ok &= c.is_string();
            if (!ok) return "expect: 'cards' wants the tower names of the build cards in order";
        }
        if (x.contains("selected")) {
            CellRC unused;
            if (x["selected"] != false && !ReadCell(x["selected"], unused))
                return "expect: 'selected' wants [row, column] of the tower the panels show, or false";
        }
        if (x.contains("state")) {
            bool ok = x["state"].is_string();
            bool named = false;
            for (int i = 0; ok && i <= 4; ++i)
                named |= x["state"].get<std::string>() == ToString(static_cast<LevelState>(i));
            if (!named) return "expect: 'state' is one of None, Preparation, Fight, Win, Lose";
        }
        s.expect = x;
        return allowOnly({"expect"});
    }
    return "unknown step; steps are wait, build, upgrade, degrade, sell, start, speed, tap, key, tapCard, "
           "tapCell, tapUi, waitFor, expect";
}

// Where a player taps for a build card: the centre of the card on the build panel.
bool BuildCardScreenPoint(World& world, int index, Vec2& out) {
    auto* panel = world.findObjectOfType<BuildPanelController>();
    if (!panel) return false;
    Rect r = panel->ButtonScreenRect(index);
    if (r.empty()) return false;
    out = r.center();
    return true;
}

class Runner {
  public:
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
            run_.frame();
            return "";
        case K::Speed:
            run_.setSpeed(static_cast<float>(s.seconds));
            return "";
        case K::Tap:
            return Tap(s.point);
        case K::Key: {
            Input& input = EnsureInput();
            input.injectKey(s.name);
            run_.frame();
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
            return Expect(s);
        }
        return "";
    }

    int code_ = 1;

    // Taps a message's close button when one is on screen and takes the tap; false otherwise.
    bool DismissMessage() {
        auto* info = InfoPanelController::Instance();
        if (!info || !info->PanelExsit() || !UIManager::Instance()) return false;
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
        run_.frame();
        input.injectTouch(0, TouchPhase::Ended, p);
        run_.frame();
        return "";
    }

    // The object a tapUi step means, or null when it is not there; `what` names it for messages.
    GameObject* UiTarget(const ScriptStep& s, std::string& what) {
        UIManager* ui = UIManager::Instance();
        World& world = session_.world();
        const std::string& t = s.target;
        what = t;
        if (!s.tower.empty())
            what += " '" + s.tower + "'";
        else if (t == "owned" || t == "slot" || t == "card" || t == "upgrade" || t == "speed")
            what += " " + std::to_string(s.option);
        auto objectOf = [](Component* c) { return c ? &c->gameObject() : nullptr; };
        // The s.option-th entry of a list of buttons, or the first one whose tower is s.tower.
        auto pick = [&](auto& list, auto towerOf) -> GameObject* {
            for (size_t i = 0; i < list.size(); ++i) {
                if (!list[i]) continue;
                bool match = s.tower.empty() ? static_cast<int>(i) == s.option : towerOf(*list[i]) == s.tower;
                if (match) return objectOf(list[i]);
            }
            return nullptr;
        };
        auto nameOf = [&](const TemplateRef& ref) {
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
            if (!info || !info->panelExsit) return nullptr;
            return t == "sell" ? objectOf(info->sellButton.get(*info))
                               : objectOf(info->degradeButton.get(*info));
        }
        if (t == "speed") {
            TimeScaleController* speeds = ui->timeScaleController;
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
        if (s.optional && ScreenRectOf(UiTarget(s, what)).empty()) {
            run_.frame();
            return "";
        }
        Vec2 p;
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
        double waited = 0;
        int still = 0;
        while (!(why = Reach(s, p, true)).empty()) {
            if (waited >= s.seconds) return "after " + FormatSeconds(s.seconds) + " s: " + why;
            if (run_.levelOver() || run_.unloaded()) return "the level ended first: " + why;
            if (std::string e = Advance(waited, still); !e.empty()) return e;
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
        Rect r = ScreenRectOf(target);
        if (r.empty()) return what + " is not on screen";
        p = r.center();
        auto* events = session_.world().getSystem<EventSystem>();
        GameObject* top = events ? events->raycastTop(p) : nullptr;
        bool inside = false;
        for (Transform* t = top ? &top->transform() : nullptr; t && !inside; t = t->parent())
            inside = &t->gameObject() == target;
        auto* widget = target->getComponentInParent<Selectable>();
        bool pressable = !widget || widget->isInteractable();
        if (inside && (pressable || !mustBePressable)) return "";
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

    // One frame of a wait: adds the game time it took (a frame of real time during a preparation) and
    // gives up when game time stands still for a minute of frames outside one (a message waits for its
    // close button, the speed bar is on pause).
    std::string Advance(double& waited, int& still) {
        World& world = session_.world();
        if (world.time().time() >= options_.maxGameSeconds) return "the level ran past the time limit";
        double before = world.time().time();
        bool paused = run_.preparing();
        run_.frame();
        double step = paused ? GameSession::kFrameTime : world.time().time() - before;
        waited += step;
        still = step > 0 ? 0 : still + 1;
        if (still > 60 * 60) {
            auto* info = InfoPanelController::Instance();
            return std::string("game time stood still for a minute") +
                   (info && info->PanelExsit() ? ": a message waits for its close button (tapUi \"message\")"
                                               : ": the game is paused");
        }
        return "";
    }

    // Game seconds; while a preparation holds game time still, the wait counts real seconds instead so
    // that it ends.
    std::string Wait(double seconds) {
        double waited = 0;
        int still = 0;
        while (waited + 1e-9 < seconds) {
            if (run_.levelOver() || run_.unloaded()) return "";
            if (std::string e = Advance(waited, still); !e.empty()) return e;
        }
        return "";
    }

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

    static std::string CellText(CellRC c) {
        return "[" + std::to_string(c.row) + ", " + std::to_string(c.column) + "]";
    }

    std::string Expect(const ScriptStep& s) {
        const Json& x = s.expect;
        std::vector<std::string> wrong;
        auto number = [&](const char* key, int found) {
            if (x.contains(key) && x[key].get<int>() != found)
                wrong.push_back(std::string(key) + " " + std::to_string(x[key].get<int>()) + ", found " +
                                std::to_string(found));
        };
        auto* data = LevelDataManager::Instance();
        number("money", data ? data->Money() : 0);
        number("rock", data ? data->Rock() : 0);
        if (x.contains("state")) {
            auto* state = LevelStateManager::Instance();
            std::string found = state ? ToString(state->CurrentLevelState()) : "None";
            if (found != x["state"].get<std::string>())
                wrong.push_back("state " + x["state"].get<std::string>() + ", found " + found);
        }
        if (x.contains("towerAt")) {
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
                number("level", tower->Level());
                number("health", tower->Health());
            } else if (x.contains("level") || x.contains("health")) {
                wrong.push_back("level or health of a tower" + at + ", but there is none");
            }
        } else if (x.contains("health")) {
            // Without a cell: the main sun tower.
            Tower* sun = data && !data->sunnyTowerList.empty() ? data->sunnyTowerList.front() : nullptr;
            if (!sun)
                wrong.push_back("health of the sun tower, but the level has none");
            else
                number("health", sun->Health());
        }
        if (x.contains("cards")) {
            std::vector<std::string> found;
            UIManager* ui = UIManager::Instance();
            if (ui && ui->buildPanelController)
                for (BuildButton* b : ui->buildPanelController->buildButtonList)
                    found.push_back(b && b->Tower() ? b->Tower()->towerName : "?");
            if (Json(found) != x["cards"])
                wrong.push_back("cards " + x["cards"].dump() + ", found " + Json(found).dump());
        }
        if (x.contains("selected")) ExpectSelected(x["selected"], wrong);
        if (x.contains("notice")) ExpectNotice(x["notice"], wrong);
        std::string out;
        for (auto& w : wrong)
            out += (out.empty() ? "expected " : "; expected ") + w;
        return out;
    }

    // A refusal notice with the term is on screen or was shown since the last step began; false: none was
    // shown since then (an older one may still be fading).
    void ExpectNotice(const Json& want, std::vector<std::string>& wrong) {
        if (!RefusalNotice::Instance()) {
            wrong.push_back(
                "a refusal notice, but the level has no interface (give the script \"interface\": "
                "true)");
            return;
        }
        std::vector<std::string> shown = RefusalNotice::ShownTerms();
        auto list = [](const std::vector<std::string>& terms) {
            std::string out;
            for (const std::string& t : terms)
                out += (out.empty() ? "" : ", ") + t;
            return out.empty() ? std::string("none") : out;
        };
        if (want == false) {
            if (!shown.empty()) wrong.push_back("no refusal notice, found " + list(shown));
            return;
        }
        std::string current = RefusalNotice::CurrentTerm();
        if (!current.empty() && std::find(shown.begin(), shown.end(), current) == shown.end())
            shown.push_back(current);
        std::string found = list(shown);
        std::string term = want.get<std::string>();
        if (std::find(shown.begin(), shown.end(), term) == shown.end())
            wrong.push_back("the notice " + term + ", found " + found);
    }

    // The tower panel and the upgrade panel both show the tower on the cell, or (false) the tower panel is
    // closed.
    void ExpectSelected(const Json& want, std::vector<std::string>& wrong) {
        UIManager* ui = UIManager::Instance();
        TowerInfoPanelController* info = ui ? ui->towerInfoPanelController : nullptr;
        UpgradePanelController* upgrades = ui ? ui->upgradePanelController : nullptr;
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
        if (shown != tower)
            wrong.push_back("the tower panel on " + CellText(cell) + ", found " +
                            (shown ? "it on " + cellOf(shown) : std::string("it closed")));
        if (!upgrades || !upgrades->lastTower.Is(tower))
            wrong.push_back("the upgrade panel on " + CellText(cell) + ", found " +
                            (upgrades && upgrades->lastTower ? "it on " + cellOf(upgrades->lastTower.Get())
                                                             : std::string("it on no tower")));
    }

    GameSession& session_;
    const Script& script_;
    LevelRun& run_;
    const ScriptRunOptions& options_;
};

} // namespace

bool parseScript(const Json& document, const std::string& file, Script& out, std::string& error) {
    const Json* steps = &document;
    if (!document.is_object() && !document.is_array()) {
        error = file + ": a script is a list of steps or an object with \"steps\"";
        return false;
    }
    if (document.is_object()) {
        if (!document.contains("steps")) {
            error = file + ": a script is a list of steps or an object with \"steps\"";
            return false;
        }
        steps = &document["steps"];
        for (auto& [key, value] : document.items()) {
            if (key == "steps" || key == "$comment") continue;
            if (key == "level" && value.is_string())
                out.level = value.get<std::string>();
            else if (key == "challenge" && value.is_number_integer() && value.get<int>() >= 0)
                out.challenge = value.get<int>();
            else if (key == "map" && value.is_string())
                out.map = value.get<std::string>();
            else if (key == "interface" && value.is_boolean())
                out.interface = value.get<bool>();
            else if (key == "screen" && value.is_array() && value.size() == 2 &&
                     value[0].is_number_integer() && value[1].is_number_integer() &&
                     value[0].get<int>() >= 320 && value[1].get<int>() >= 240) {
                out.screenWidth = value[0].get<int>();
                out.screenHeight = value[1].get<int>();
            } else {
                error =
                    file + ": '" + key +
                    "' is not a script member (steps, level, challenge, map, interface, screen) or has the "
                    "wrong type";
                return false;
            }
        }
    }
    if (!steps->is_array()) {
        error = file + ": \"steps\" must be a list";
        return false;
    }
    out.file = file;
    out.steps.clear();
    for (size_t i = 0; i < steps->size(); ++i) {
        ScriptStep s;
        std::string e = ParseStep((*steps)[i], s);
        if (!e.empty()) {
            error = file + ": step " + std::to_string(i) + ": " + e;
            return false;
        }
        out.steps.push_back(std::move(s));
    }
    return true;
}

bool loadScript(const std::string& path, Script& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot read the script";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    Json document;
    try {
        document = Json::parse(text.str());
    } catch (const Json::parse_error& e) {
        error = path + ": not valid JSON: " + e.what();
        return false;
    }
    return parseScript(document, path, out, error);
}

ScriptResult runScript(GameSession& session, const Script& script, const ScriptRunOptions& options) {
    ScriptResult result;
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
    LevelRun run(session);
    std::string error;
    if (!run.load(*options.group, options.challenge, error,
                  options.mapTemplate.empty() ? script.map : options.mapTemplate)) {
        result.exitCode = 2;
        result.message = script.file + ": " + error;
        return result;
    }
    return runScriptOn(run, script, options);
}

bool EnsureLevelInterface(GameSession& session, int width, int height) {
    World& world = session.world();
    world.system<Input>().setScreenSize(width, height);
    world.system<EventSystem>().setScreenSize({static_cast<float>(width), static_cast<float>(height)});
    if (UIManager::Instance()) return true;
    return session.assets().templates().instantiate("ui/game/InLevelUI", world) != nullptr;
}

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
        ++result.stepsRun;
        if (!failure.empty()) {
            result.exitCode = runner.code_;
            result.message =
                script.file + ": step " + std::to_string(i) + " (" + KindName(s.kind) + "): " + failure;
            break;
        }
    }
    if (result.exitCode == 0 && options.runToEnd) {
        World& world = session.world();
        int still = 0;
        while (!run.unloaded() && world.time().time() < options.maxGameSeconds && still < 60 * 60) {
            if (run.preparing() && !run.levelOver()) run.start();
            // Under the interface a message holds the fight until its close button is tapped.
            if (script.interface && runner.DismissMessage()) {
                ++still;
                continue;
            }
            double before = world.time().time();
            run.frame();
            still = world.time().time() > before || run.levelOver() ? 0 : still + 1;
        }
        if (still >= 60 * 60) {
            result.exitCode = 1;
            result.message = script.file + ": after the script game time stood still for a minute (paused)";
        } else if (!run.unloaded() && !run.levelOver()) {
            result.exitCode = 1;
            result.message = script.file + ": the level did not end within " +
                             std::to_string(options.maxGameSeconds) + " game seconds";
        }
    }
    result.levelOver = run.levelOver();
    result.victory = run.victory();
    return result;
}

} // namespace hs::tools
