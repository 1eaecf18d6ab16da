// The greedy bot: cards, towers on the cells that cover the most of the enemies' routes, a gold mine
// early, upgrades when the money allows.
#include "tools/bot.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "engine/core/world.h"
#include "game/level/level_data_group_so.h"
#include "game/level/level_data_manager.h"
#include "game/level/level_time_manager.h"
#include "game/map/level_map.h"
#include "game/map/map_data_manager.h"
#include "game/map/map_tower_manager.h"
#include "game/progress/game_data_manager.h"
#include "game/towers/tower.h"
#include "game/towers/tower_catalog.h"
#include "game/towers/tower_data_so.h"
#include "game/towers/tower_shop.h"
#include "tools/bot_attack.h"
#include "tools/bot_bombs.h"
#include "tools/bot_crystals.h"
#include "tools/bot_resources.h"
#include "tools/bot_support.h"
#include "tools/game_setup.h"
#include "tools/script_runner.h"

namespace hs::tools {

using namespace hs::game;

namespace {

struct Kind {
    TemplateRef ref;
    const TowerData_SO* data = nullptr;
    bool attack = false; // aims at enemies
    bool gold = false;   // a mine: stands only on deposits (gold, crystal) and pays
    bool money = false;  // a mine that pays money (not only rock)
    float damagePerSecond = 0;
};

class GreedyBot {
  public:
    GreedyBot(LevelRun& run, const BotOptions& options) : run_(run), options_(options) {}

    BotResult Play() {
        BotResult result;
        World& world = run_.session().world();
        PickCards();
        if (auto* progress = GameDataManager::Instance())
            crystals_.ReadHand(world, progress->currentTowerList);
        if (auto* progress = GameDataManager::Instance())
            resources_.ReadHand(world, progress->currentTowerList);
        if (auto* progress = GameDataManager::Instance()) bombs_.ReadHand(world, progress->currentTowerList);
        if (auto* progress = GameDataManager::Instance())
            support_.ReadHand(world, progress->currentTowerList);
        ReadTheMap();
        CountStanding(standing_);
        FindRouteCells();
        double nextThink = 0;
        // The limits count from when the bot takes the level, not from the start of the run: a whole-game
        // script plays one level after another on the same clock.
        const double startTime = world.time().time(), startReal = world.time().realTime();
        while (!run_.unloaded()) {
            double now = world.time().time();
            // Game time stands still while the level is paused or waits in a preparation that never
            // ends; the unscaled clock bounds the run then.
            if (now - startTime >= options_.maxGameSeconds ||
                world.time().realTime() - startReal >= options_.maxGameSeconds * 4 + 60) {
                result.timedOut = true;
                break;
            }
            if (options_.stopAtGameSeconds > 0 && now >= options_.stopAtGameSeconds) break;
            if (run_.preparing() && !run_.levelOver()) {
                // The clock stands still: spend what is worth spending, then start.
                while (Think())
                    NoteBuilt(result);
                run_.start();
            } else if (!run_.levelOver() && now >= nextThink) {
                while (Think())
                    NoteBuilt(result);
                nextThink = now + options_.thinkInterval;
            }
            run_.frame();
        }
        result.ok = true;
        result.levelOver = run_.levelOver();
        result.victory = run_.victory();
        result.towersBuilt = built_;
        result.upgrades = upgrades_;
        result.gameSeconds = world.time().time();
        return result;
    }

  private:
    // Living towers on the map by kind.
    static void CountStanding(std::map<std::string, int>& counts) {
        counts.clear();
        if (auto* towers = MapTowerManager::Instance())
            for (auto& [name, list] : towers->MapTowers())
                for (Tower* t : list)
                    if (t && !t->IsDeath()) ++counts[t->Data().towerName];
    }

    // After a purchase: every kind with more towers standing than when the bot took over has been built.
    void NoteBuilt(BotResult& result) {
        std::map<std::string, int> now;
        CountStanding(now);
        for (auto& [name, count] : now)
            if (count > standing_[name]) result.kindsBuilt.insert(name);
    }

    // The cards: the player's own list when it holds an attack tower, else the best kinds the game has
    // (the tools own every tower), cheapest damage first, with a gold mine when the level has gold.
    void PickCards() {
        GameSession& session = run_.session();
        World& world = session.world();
        auto* progress = GameDataManager::Instance();
        std::vector<Kind> all;
        std::set<std::string> seen;
        for (auto& name : session.assets().templates().names()) {
            TemplateRef ref{name};
            const TowerData_SO* data = TowerCatalog::DataOf(world, ref);
            if (!data || data->tilemapType.empty() || !seen.insert(data->towerName).second) continue;
            Kind k{ref, data};
            k.attack = data->canAttack && data->needTarget && data->attackRange > 0 && data->attackTime > 0 &&
                       AimsAtEnemies(*data);
            // A mine stands on deposits only and pays money or rock; kinds that may stand on gold among other
            // ground (an apple tower, a resource convertor) are no mines.
            bool depositsOnly =
                std::all_of(data->tilemapType.begin(), data->tilemapType.end(),
                            [](TileType t) { return t == TileType::Gold || t == TileType::Crystal; });
            k.money = data->GetSpecialElementValueData(SpecialElementType::MoneyProduction) > 0;
            k.gold = !data->needTarget && depositsOnly &&
                     (k.money || data->GetSpecialElementValueData(SpecialElementType::RockProduction) > 0);
            if (k.attack)
                k.damagePerSecond = static_cast<float>(data->attackPower) *
                                    static_cast<float>(std::max(1, data->bulletNumber)) *
                                    static_cast<float>(std::max(1, data->comboCount)) / data->attackTime *
                                    AttackWorth(*data);
            all.push_back(k);
        }
        auto onList = [&](const Kind& k) {
            if (!progress) return true;
            for (auto& t : progress->currentTowerList)
                if (t == k.ref) return true;
            return false;
        };
        bool ownAttack = false;
        for (auto& k : all)
            ownAttack |= k.attack && onList(k);
        if (progress && !ownAttack) {
            std::vector<Kind> attack;
            for (auto& k : all)
                if (k.attack) attack.push_back(k);
            std::sort(attack.begin(), attack.end(), [](const Kind& a, const Kind& b) {
                return a.damagePerSecond / static_cast<float>(std::max(1, a.data->buildCost)) >
                       b.damagePerSecond / static_cast<float>(std::max(1, b.data->buildCost));
            });
            std::vector<TemplateRef> cards;
            size_t max = static_cast<size_t>(std::max(1, progress->MaxSelectTower()));
            // Mines that pay money (rock alone buys no defence).
            for (auto& k : all)
                if (k.gold && k.money && cards.size() < max) cards.push_back(k.ref);
            for (auto& k : attack)
                if (cards.size() < max) cards.push_back(k.ref);
            progress->CurrentTowerList(cards);
        }
        for (auto& k : all)
            if (onList(k) && (k.attack || k.gold)) kinds_.push_back(k);
    }

    // The plan so far is what stands on the map: a bot handed a level already under way (a second call,
    // a botFor step of a run script after another) counts those towers as its own line and goes on with
    // it instead of starting it over beside it.
    void ReadTheMap() {
        auto* towers = MapTowerManager::Instance();
        auto* grid = MapDataManager::Instance();
        if (!towers || !grid) return;
        for (auto& [name, list] : towers->MapTowers())
            for (Tower* t : list) {
                if (!t || t->IsDeath()) continue;
                for (auto& k : kinds_) {
                    if (k.data->towerName != t->Data().towerName) continue;
                    if (k.gold) ++goldMines_;
                    if (k.attack) {
                        Vector2Int c = grid->WorldToArrayPos(t->Position2D());
                        placed_.push_back({c.y, c.x, k.data->attackRange});
                        ++attackOfKind_[k.data->towerName];
                        ++attackTowers_;
                    }
                    break;
                }
            }
    }

    // Every cell an enemy crosses: from each spawnpoint open by the end of the current day along its
    // waypoints to the main sun tower (a spawnpoint that opens later is defended when its day comes). A
    // cell weighs more the nearer the sun it lies on its route: enemies that get that far are the
    // dangerous ones, and every route passes there.
    void FindRouteCells() {
        auto* clock = LevelTimeManager::Instance();
        routeDay_ = clock ? clock->CurrentDay() : 0;
        route_.clear();
        World& world = run_.session().world();
        auto* grid = MapDataManager::Instance();
        auto* map = world.findObjectOfType<LevelMap>();
        if (!grid || !map || !map->Data()) return;
        const LevelMapAsset& asset = *map->Data();
        Vec2 sun = grid->StartMapMidPos();
        if (auto* data = LevelDataManager::Instance(); data && !data->sunnyTowerList.empty())
            sun = data->GetMainSunnyTowerPosition().xy();
        std::map<std::pair<int, int>, float> cells;
        for (auto& sp : asset.spawnpoints) {
            if (sp.pushDay > static_cast<float>(routeDay_)) continue;
            std::vector<Vec2> points{sp.area.position};
            for (int w : sp.route)
                if (w >= 0 && w < static_cast<int>(asset.waypoints.size()))
                    points.push_back(asset.waypoints[static_cast<size_t>(w)].area.position);
            points.push_back(sun);
            float total = 0;
            for (size_t i = 0; i + 1 < points.size(); ++i)
                total += Vec2::distance(points[i], points[i + 1]);
            float walked = 0;
            for (size_t i = 0; i + 1 < points.size(); ++i) {
                Vec2 a = points[i], b = points[i + 1];
                float length = Vec2::distance(a, b);
                int samples = std::max(1, static_cast<int>(length / 0.25f));
                for (int s = 0; s <= samples; ++s) {
                    float t = static_cast<float>(s) / static_cast<float>(samples);
                    Vector2Int c = grid->WorldToArrayPos(Vec2{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
                    float weight = 1 + (total > 0 ? (walked + length * t) / total : 0);
                    float& w = cells[{c.y, c.x}];
                    w = std::max(w, weight);
                }
                walked += length;
            }
        }
        for (auto& [cell, weight] : cells)
            route_.push_back({cell.first, cell.second, weight, 0});
        for (auto& t : placed_)
            Cover(t.row, t.column, t.range);
    }

    // The route cells within range of a cell's centre, each by its weight and less for every tower of
    // ours that already covers it, so the line spreads along the routes instead of piling up.
    float Coverage(int row, int column, float range) const {
        float score = 0;
        for (auto& cell : route_) {
            float dr = static_cast<float>(cell.row - row), dc = static_cast<float>(cell.column - column);
            if (dr * dr + dc * dc <= range * range)
                score += cell.weight / static_cast<float>(1 + cell.covered);
        }
        return score;
    }

    void Cover(int row, int column, float range) {
        for (auto& cell : route_) {
            float dr = static_cast<float>(cell.row - row), dc = static_cast<float>(cell.column - column);
            if (dr * dr + dc * dc <= range * range) ++cell.covered;
        }
    }

    // One purchase, the best the money allows now. False when nothing is worth buying.
    bool Think() {
        auto* data = LevelDataManager::Instance();
        auto* grid = MapDataManager::Instance();
        if (!data || !grid) return false;
        if (auto* clock = LevelTimeManager::Instance(); clock && clock->CurrentDay() != routeDay_)
            FindRouteCells();
        // With pulse, random or short-lived towers in the cards: pulses among the line (money is kept
        // for one when it is due), random towers, a thermometer.
        if (resources_.Active()) {
            auto plan = resources_.Think(
                run_.session().world(), attackTowers_, BeforeFirstWave(),
                [this](int r, int c, float range) { return Coverage(r, c, range); },
                [this](int r, int c, float range) { Cover(r, c, range); });
            if (plan != ResourceTowerBot::Plan::Nothing) return plan == ResourceTowerBot::Plan::Bought;
        }
        // Gold mines on every deposit: each pays for itself within a wave or two. Before the first
        // enemies come they go first; later only once a small line stands.
        // Mines that pay only rock wait for a real line: rock buys upgrades, not the first towers.
        const bool moneyMines = BeforeFirstWave() || attackTowers_ >= 2, rockMines = attackTowers_ >= 6;
        if (moneyMines || rockMines)
            for (auto& k : kinds_)
                if (k.gold && (k.money ? moneyMines : rockMines) &&
                    TowerShop::BuildPrice(*k.data) <= data->Money() && BuildBest(k, true)) {
                    ++goldMines_;
                    return true;
                }
        // With crystals in the cards: links that carry their light farther, a heal or revive crystal.
        if (crystals_.Active() && attackTowers_ >= 1 &&
            crystals_.Think(
                attackTowers_, [this](int r, int c, float range) { return Coverage(r, c, range); },
                [this](int r, int c, float range) { Cover(r, c, range); }))
            return true;
        // With support towers or gambles in the cards: a rod and a sign among the line, bait on the routes, a
        // convertor by the sun.
        if (support_.Active() && support_.Think(
                                     run_.session().world(), attackTowers_,
                                     [this](int r, int c, float range) { return Coverage(r, c, range); },
                                     [this](int r, int c, float range) { Cover(r, c, range); }))
            return true;
        // With bombs or walls in the cards: a bomb under a crowd near the sun, walls in front of it.
        if (bombs_.Active() &&
            bombs_.Think(run_.session().world(), attackTowers_, run_.preparing(),
                         [this](int r, int c, float range) { return Coverage(r, c, range); }))
            return true;
        // Attack towers first until there are a few; then the sun tower's upgrade (it raises the tech
        // level that every other upgrade waits for), an upgrade whenever one is affordable, a new tower
        // otherwise.
        const int line = 4 + 2 * SunLevel();
        if (attackTowers_ >= line && UpgradeSun()) return true;
        // An attack card not tried yet that the tech level allows: once a small line stands the money is
        // kept for it, or the cheap kinds and upgrades would take every coin as it comes.
        if (attackTowers_ >= 3) {
            const int before = attackTowers_;
            const bool wait = WaitsForANewKind();
            if (attackTowers_ != before) return true;
            if (wait) return false;
        }
        if (attackTowers_ >= 3 && Upgrade()) return true;
        // With a fair defence standing, save for the sun tower's upgrade when only money is missing; only
        // in the Morning, when no enemy comes: under attack the money goes into the defence.
        if (attackTowers_ >= line + 2 && InMorning() && SunWaitsForMoney()) return false;
        // The strongest affordable kind first (damage times reach); a kind the shop refuses everywhere
        // (tech level, tiles) gives way to the next.
        std::vector<const Kind*> affordable;
        for (auto& k : kinds_)
            if (k.attack && TowerShop::BuildPrice(*k.data) <= data->Money() &&
                WorthBuilding(*k.data, attackTowers_))
                affordable.push_back(&k);
        // Each tower of a kind already standing makes the next one worth less: kinds cover for each
        // other (splash and single shots, reach and speed, air and ground), so the line mixes its cards.
        auto worth = [this](const Kind* k) {
            return k->damagePerSecond * k->data->attackRange /
                   (1 + kSameKindDiscount * static_cast<float>(attackOfKind_[k->data->towerName]));
        };
        std::stable_sort(affordable.begin(), affordable.end(),
                         [&](const Kind* a, const Kind* b) { return worth(a) > worth(b); });
        for (const Kind* k : affordable)
            if (BuildBest(*k, false)) {
                ++attackTowers_;
                return true;
            }
        return attackTowers_ < 3 ? false : Upgrade();
    }

    bool WaitsForANewKind() {
        auto* data = LevelDataManager::Instance();
        if (!data) return false;
        for (auto& k : kinds_)
            if (k.attack && attackOfKind_[k.data->towerName] == 0 && !untried_.count(k.data->towerName) &&
                k.data->techLevel <= data->TechLevel() && WorthBuilding(*k.data, attackTowers_)) {
                if (TowerShop::BuildPrice(*k.data) > data->Money()) return true;
                if (BuildBest(k, false)) {
                    ++attackTowers_;
                    return false;
                }
                untried_.insert(k.data->towerName); // no cell takes it: not worth waiting for
            }
        return false;
    }

    // The preparation and the first Morning: no enemy comes yet, so income is worth more than defence.
    bool BeforeFirstWave() const {
        auto* clock = LevelTimeManager::Instance();
        if (run_.preparing()) return true;
        return clock && clock->CurrentDay() == 0 && clock->GetTimeState() == TimeState::Morning;
    }

    bool InMorning() const {
        auto* clock = LevelTimeManager::Instance();
        return clock && clock->GetTimeState() == TimeState::Morning;
    }

    int SunLevel() const {
        auto* data = LevelDataManager::Instance();
        if (!data) return 1;
        for (Tower* sun : data->sunnyTowerList)
            if (sun && !sun->IsDeath()) return sun->Level();
        return 1;
    }

    // Builds the kind on the free cell it may stand on with the most route cells in range (attack) or
    // nearest the routes (a mine). False when no cell takes it or the shop refuses.
    bool BuildBest(const Kind& k, bool mine) {
        auto* grid = MapDataManager::Instance();
        float range = k.attack ? k.data->attackRange : 3.0f;
        float bestScore = 0;
        int bestRow = 0, bestColumn = 0;
        for (int row = 0; row < grid->Height(); ++row)
            for (int column = 0; column < grid->Width(); ++column) {
                if (TowerShop::CheckBuild(k.ref, TowerShop::CellCenter(row, column)) != ShopRefusal::None)
                    continue;
                // Mines want any gold; attack towers want cover.
                float score = mine ? 1 : Coverage(row, column, range);
                if (score > bestScore) {
                    bestScore = score;
                    bestRow = row;
                    bestColumn = column;
                }
            }
        if (bestScore <= 0) return false;
        if (!TowerShop::Build(k.ref, TowerShop::CellCenter(bestRow, bestColumn))) return false;
        if (k.attack) {
            Cover(bestRow, bestColumn, range);
            placed_.push_back({bestRow, bestColumn, range});
            ++attackOfKind_[k.data->towerName];
        }
        ++built_;
        return true;
    }

    bool SunWaitsForMoney() const {
        auto* data = LevelDataManager::Instance();
        if (!data) return false;
        for (Tower* sun : data->sunnyTowerList)
            if (sun && !sun->IsDeath() && TowerShop::CheckUpgrade(*sun, 0) == ShopRefusal::NotEnoughMoney)
                return true;
        return false;
    }

    bool UpgradeSun() {
        auto* data = LevelDataManager::Instance();
        if (!data) return false;
        for (Tower* sun : data->sunnyTowerList) {
            if (!sun || sun->IsDeath() || TowerShop::CheckUpgrade(*sun, 0) != ShopRefusal::None) continue;
            if (TowerShop::Upgrade(*sun, 0) != ShopRefusal::None) continue;
            ++upgrades_;
            return true;
        }
        return false;
    }

    // Upgrades the cheapest affordable option of the attack towers, first option of the lowest level.
    bool Upgrade() {
        auto* towers = MapTowerManager::Instance();
        if (!towers) return false;
        Tower* bestTower = nullptr;
        int bestOption = 0;
        int bestPrice = 0;
        for (auto& [name, list] : towers->MapTowers())
            for (Tower* t : list) {
                if (!t || t->IsDeath()) continue;
                bool ours = false;
                for (auto& k : kinds_)
                    ours |= k.attack && k.data->towerName == t->Data().towerName;
                if (!ours) continue;
                auto offered = TowerShop::OfferedUpgrades(*t);
                for (size_t i = 0; i < offered.size(); ++i) {
                    if (TowerShop::CheckUpgrade(*t, static_cast<int>(i)) != ShopRefusal::None) continue;
                    int price = TowerShop::UpgradeMoneyPrice(*t, *offered[i]);
                    if (!bestTower || price < bestPrice) {
                        bestTower = t;
                        bestOption = static_cast<int>(i);
                        bestPrice = price;
                    }
                }
            }
        if (!bestTower || TowerShop::Upgrade(*bestTower, bestOption) != ShopRefusal::None) return false;
        ++upgrades_;
        return true;
    }

    LevelRun& run_;
    const BotOptions& options_;
    std::vector<Kind> kinds_;
    CrystalNetworkBot crystals_;
    ResourceTowerBot resources_;
    BombAndWallBot bombs_;
    SupportTowerBot support_;
    std::map<std::string, int> standing_;     // living towers by kind when the bot took over
    std::map<std::string, int> attackOfKind_; // our attack towers by kind
    std::set<std::string> untried_;           // attack kinds no free cell takes
    static constexpr float kSameKindDiscount = 0.5f;
    struct RouteCell {
        int row = 0, column = 0;
        float weight = 1;
        int covered = 0; // towers of ours in range of it
    };
    std::vector<RouteCell> route_;
    int routeDay_ = 0;
    struct Placed {
        int row = 0, column = 0;
        float range = 0;
    };
    std::vector<Placed> placed_; // our attack towers
    int goldMines_ = 0;
    int attackTowers_ = 0;
    int built_ = 0;
    int upgrades_ = 0;
};

} // namespace

BotResult playGreedy(LevelRun& run, const BotOptions& options) {
    return GreedyBot(run, options).Play();
}

BotResult runGreedyBot(GameSession& session, const BotOptions& options) {
    BotResult result;
    if (!options.group) {
        result.error = "no level to play";
        return result;
    }
    LevelRun run(session);
    if (!run.load(*options.group, options.challenge, result.error, options.mapTemplate)) return result;
    return playGreedy(run, options);
}

} // namespace hs::tools
