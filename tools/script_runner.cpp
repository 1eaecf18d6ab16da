// Scenario scripts played against a headless level, and the level driver they share with the bot.
#include "tools/script_runner.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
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
#include "game/ui/build_panel_controller.h"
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

const char* kExpectKeys[] = {"money", "rock", "towerAt", "towerName", "level", "health", "state"};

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
    if (j.contains("expect")) {
        s.kind = K::Expect;
        const Json& x = j["expect"];
        if (!x.is_object() || x.empty()) return "'expect' wants an object such as {\"money\": 130}";
        for (auto& [key, value] : x.items()) {
            bool known = false;
            for (const char* k : kExpectKeys)
                known |= key == k;
            if (!known) return "expect: unknown member '" + key + "'";
        }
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
           "tapCell, expect";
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
        case K::Expect:
            return Expect(s);
        }
        return "";
    }

    int code_ = 1;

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

    // Game seconds; while a preparation holds game time still, the wait counts real seconds instead so
    // that it ends.
    std::string Wait(double seconds) {
        World& world = session_.world();
        double waited = 0;
        while (waited + 1e-9 < seconds) {
            if (run_.levelOver() || run_.unloaded()) return "";
            if (world.time().time() >= options_.maxGameSeconds) return "the level ran past the time limit";
            double before = world.time().time();
            bool paused = run_.preparing();
            run_.frame();
            waited += paused ? GameSession::kFrameTime : world.time().time() - before;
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
        std::string out;
        for (auto& w : wrong)
            out += (out.empty() ? "expected " : "; expected ") + w;
        return out;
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
            else {
                error = file + ": '" + key +
                        "' is not a script member (steps, level, challenge, map) or has the wrong type";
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

ScriptResult runScriptOn(LevelRun& run, const Script& script, const ScriptRunOptions& options) {
    ScriptResult result;
    GameSession& session = run.session();
    Runner runner(session, script, run, options);
    for (size_t i = 0; i < script.steps.size(); ++i) {
        const ScriptStep& s = script.steps[i];
        runner.code_ = 1;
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
        while (!run.unloaded() && world.time().time() < options.maxGameSeconds) {
            if (run.preparing() && !run.levelOver()) run.start();
            run.frame();
        }
        if (!run.unloaded() && !run.levelOver()) {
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
