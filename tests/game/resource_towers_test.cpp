// Resource, pulse and short-lived tower kinds on small maps with data the tests own: what the level
// scripts cannot show quickly (the ice mine's timer standing still, the snow periods, the apple ring, the
// seeded random pick over many seeds, payouts by time of day, electric immunity).
#include <set>

#include "game/enemies/enemy.h"
#include "game/level/level_buff_event_manager.h"
#include "game/level/level_time_manager.h"
#include "game/towers/kinds/armed_gold_mine.h"
#include "game/towers/kinds/ice_gold_mine.h"
#include "game/towers/kinds/resource_convertor.h"
#include "tests/game/tower_fixture.h"

namespace hs::game::test {
namespace {

// The name is what the tests look states up by, through HasState or towerStateName, so it is the
// part that has to be right.
TowerStateData_SO NamedState(const std::string& name) {
    TowerStateData_SO s;
    s.towerStateName = name;
    s.effectCoolDown = -1;
    return s;
}

// A producing kind: no target, one production per attack time.
TowerData_SO Producer(const std::string& name, std::vector<TileType> tiles, float money, float rock) {
    TowerData_SO d = MakeTowerData(name);
    d.tilemapType = std::move(tiles);
    d.canAttack = true;
    // The base period the tests reckon with: the convertor shows it as 12 on ground and as 72 on
    // gold.
    d.attackTime = 12;
    d.comboCount = 1;
    // A zero leaves the entry out instead of storing a zero amount. The ice mine, made with 0 and
    // 4, therefore has a rock entry of 4 and no money entry.
    if (money != 0) d.specialValues.push_back({SpecialElementType::MoneyProduction, money});
    if (rock != 0) d.specialValues.push_back({SpecialElementType::RockProduction, rock});
    return d;
}

class ResourceTowersTest : public TowerTest {
  protected:
    // A kind of the given class under "towers/<name>"; `members` go on its component (template fields).
    void AddTyped(const std::string& name, TowerData_SO data, const std::string& type,
                  Json members = Json::object(), std::vector<UpgradeData> upgrades = {}) {
        // The data is stored under the same path that the template names below. It is taken by
        // value, so one TowerData_SO can serve several kinds, as with the three random towers.
        assets.add("towers/data/" + name + ".json", std::move(data));
        Json tower = {{"type", type}, {"towerData", "towers/data/" + name + ".json"}};
        // Members land beside "type" and "towerData" on the tower component. A member with one of
        // those names would replace the value set above.
        for (auto& [key, value] : members.items())
            tower[key] = value;
        // Without upgrades the field is left out altogether, so the template does not name a list
        // that was never added.
        if (!upgrades.empty()) {
            UpgradeDatas_SO list;
            list.upgradeList = std::move(upgrades);
            assets.add("towers/upgrades/" + name + ".json", std::move(list));
            tower["upgradeList_SO"] = "towers/upgrades/" + name + ".json";
        }
        Json t = {{"name", name},
                  {"layer", LayerMask::nameToLayer("Tower")},
                  {"components",
                   {tower,
                    {{"type", "CircleCollider2D"}, {"radius", 0.45}},
                    {{"type", "SpriteRenderer"}, {"shape", "Hexagon"}}}}};
        Diagnostics diag;
        // A rejected template fails the test with its diagnostics but does not stop it, so tests
        // still check the result of Build before using it.
        EXPECT_TRUE(library.add("towers/" + name, t, diag, "towers/" + name + ".json")) << diag.toString();
    }
    // The file name and the state's name are separate because they can differ: "Snow1" holds
    // "Tower_Weather_Snowy_Lv1". The pointer is to the stored asset, not to the temporary passed
    // in, so it can be given to towers later.
    const TowerStateData_SO* AddState(const std::string& file, const std::string& name) {
        return &assets.add("states/towers/" + file + ".json", NamedState(name));
    }
    // Lists the files for levels 1 to 4 in that order, so level 1 is at index 0. "Power" gives
    // states/towers/Power1.json to Power4.json, and a test has to add all four with AddState under
    // the same prefix.
    static Json StatePaths(const std::string& prefix) {
        Json list = Json::array();
        for (int i = 1; i <= 4; ++i)
            list.push_back("states/towers/" + prefix + std::to_string(i) + ".json");
        return list;
    }
    // Sets both the list of current buffs and the parameters by type, which belong together. It
    // appends, so a second call adds to the earlier weather; ResetData has to come first when a
    // test changes it.
    void SetWeather(BuffType type, float param) {
        auto* buffs = LevelBuffEventManager::Instance();
        buffs->currentBuffList.push_back(type);
        buffs->buffTypeDict[type].push_back(param);
    }
    // Gives the name in the tower's data, not that of its template, and an empty string for a free
    // cell. Expecting "" thus means that nothing stands there.
    std::string NameAt(int row, int column) const {
        Tower* t = MapTowerManager::Instance()->GetTower(row, column);
        return t ? t->Data().towerName : "";
    }
};

TEST_F(ResourceTowersTest, TheIceMineDigsRockOnlyInSnowOrWithItsPermafrostUpgrade) {
    MakeMap({"$$"});
    // The last two entries are the rival branches of the same step: index 2 leads to Repack1 and
    // index 3 to Repack2.
    std::vector<UpgradeData> upgrades = {Option(1, TowerRepackType::None, TowerRepackType::None, 0.5f),
                                         Option(2, TowerRepackType::None, TowerRepackType::None, 0.5f),
                                         Option(3, TowerRepackType::None, TowerRepackType::Repack1, 0.5f),
                                         Option(3, TowerRepackType::None, TowerRepackType::Repack2, 0.5f)};
    AddTyped("IceGoldMine", Producer("IceGoldMine", {TileType::Gold}, 0, 4), "IceGoldMine", Json::object(),
             upgrades);
    auto* mine = Build<IceGoldMine>("IceGoldMine", 0, 0, false);
    ASSERT_NE(mine, nullptr);
    // The first wait is drawn from a range, so only its bounds can be checked. The test then sets
    // the timer itself.
    EXPECT_GE(mine->produceRockCooldown, 180);
    EXPECT_LE(mine->produceRockCooldown, 220);

    // Clear weather: the timer stands still.
    mine->produceRockCooldown = 1;
    // Five seconds against one left on the timer: if it ran at all, the rock would rise above the
    // starting 100.
    Run(5);
    EXPECT_EQ(Rock(), 100);
    EXPECT_FLOAT_EQ(mine->produceRockCooldown, 1);

    // The level-4 upgrade of the first branch changes nothing; that of the second runs the timer in any
    // weather, and degrading it stops it again.
    const auto& list = mine->upgradeList_SO->upgradeList;
    // Entries 0, 1 and 2 have to be applied in order to reach the first branch. Degrading entry 2
    // afterwards returns the mine to the fork, where entry 3 can be taken instead.
    for (int i : {0, 1, 2})
        mine->TowerUpgrade(list[static_cast<size_t>(i)], false);
    EXPECT_FALSE(mine->upgrade3B);
    mine->TowerDegrade(list[2]);
    mine->TowerUpgrade(list[3], false);
    EXPECT_TRUE(mine->upgrade3B);
    // The timer still holds 1 second. It runs out, pays 4 rock on top of 100 and restarts at 260,
    // of which the remaining 0.1 second has already passed.
    Run(1.1f);
    EXPECT_EQ(Rock(), 104);
    EXPECT_NEAR(mine->produceRockCooldown, 260 - 0.1f, 0.05f);
    mine->TowerDegrade(list[3]);
    EXPECT_FALSE(mine->upgrade3B);
    float standing = mine->produceRockCooldown;
    Run(1);
    EXPECT_FLOAT_EQ(mine->produceRockCooldown, standing);

    // Snow runs it whatever the upgrade.
    SetWeather(BuffType::Snowy, 0);
    Run(1);
    // The bound is 0.9 and not a full second, to leave room for the length of a frame.
    EXPECT_LT(mine->produceRockCooldown, standing - 0.9f);
}

TEST_F(ResourceTowersTest, TheDeeperTheSnowTheMineStandsInTheShorterItsRockPeriod) {
    MakeMap({"$"});
    AddTyped("IceGoldMine", Producer("IceGoldMine", {TileType::Gold}, 0, 4), "IceGoldMine");
    std::vector<const TowerStateData_SO*> snow;
    for (int i = 1; i <= 4; ++i)
        snow.push_back(AddState("Snow" + std::to_string(i), "Tower_Weather_Snowy_Lv" + std::to_string(i)));
    struct Case {
        // Snow levels in the order they are added. The deepest one decides, whatever the order:
        // {4, 2} gives 170 like {4} alone, and {1, 3} gives 180 like {3}. Without snow the period
        // is 260.
        std::vector<int> held;
        float period;
    } cases[] = {{{}, 260}, {{1}, 200}, {{2}, 190}, {{3}, 180}, {{4}, 170}, {{1, 3}, 180}, {{4, 2}, 170}};
    for (const Case& c : cases) {
        auto* mine = Build<IceGoldMine>("IceGoldMine", 0, 0, false);
        ASSERT_NE(mine, nullptr);
        for (int level : c.held)
            mine->AddState(snow[static_cast<size_t>(level - 1)], -1);
        EXPECT_EQ(mine->RockPeriod(), c.period) << c.held.size();
        // The map has a single cell, so this mine must go, and a frame must run, before the next
        // case can build.
        MapTowerManager::Instance()->SellTower(mine);
        world->frame(kFrame);
    }
}

TEST_F(ResourceTowersTest, TheConvertorMakesRockOnGoldSixTimesSlowerAndMoneyElsewhere) {
    MakeMap({"$G"});
    AddTyped("ResourceConvertor",
             Producer("ResourceConvertor", {TileType::Gold, TileType::Ground}, 18, 10.5f),
             "ResourceConvertor");
    auto* onGold = Build<ResourceConvertor>("ResourceConvertor", 0, 0, false);
    auto* onGround = Build<ResourceConvertor>("ResourceConvertor", 0, 1, false);
    ASSERT_TRUE(onGold && onGround);
    EXPECT_FALSE(onGold->gold);
    // Six times the attack time in the data: 12 * 6 = 72. The first wait is drawn separately and
    // is longer still, 240 to 360.
    EXPECT_FLOAT_EQ(onGold->AttackTime(), 72);
    EXPECT_GE(onGold->attackCooldown, 240);
    EXPECT_LE(onGold->attackCooldown, 360);
    EXPECT_TRUE(onGround->gold);
    EXPECT_FLOAT_EQ(onGround->AttackTime(), 12);
    EXPECT_GE(onGround->attackCooldown, 6);
    EXPECT_LE(onGround->attackCooldown, 10);

    // One production each: 10.5 rock is paid as 10.
    onGold->attackCooldown = 0.01f;
    onGround->attackCooldown = 0.01f;
    // Long enough for the waits of 0.01 to run out and far too short for a second production,
    // which is at least 12 seconds away.
    Run(0.2f);
    EXPECT_EQ(Rock(), 110);
    // The 18 money comes from the ground tower alone, on top of 1000. Both towers share data with
    // both amounts, so a tower paying both would show here or in the rock.
    EXPECT_EQ(Money(), 1018);
}

TEST_F(ResourceTowersTest, ElectricHitsShowButDoNotHurtTheDeepMineOrTheGenerator) {
    MakeMap({"$G"});
    AddTyped("DeepGoldMine", Producer("DeepGoldMine", {TileType::Gold}, 55, 0), "DeepGoldMine");
    for (int i = 1; i <= 4; ++i)
        AddState("Power" + std::to_string(i), "Tower_Powered_Lv" + std::to_string(i));
    TowerData_SO generator = MakeTowerData("Generator");
    generator.canAttack = true;
    generator.attackTime = 10;
    generator.attackRange = 2;
    generator.attackLayer = {"Tower"};
    AddTyped("Generator", generator, "Generator", {{"towerWeatherStateData", StatePaths("Power")}});
    for (const char* kind : {"DeepGoldMine", "Generator"}) {
        // Each kind gets a tile it can stand on: the mine the gold at column 0, the generator the
        // ground at column 1.
        Tower* t = Build<Tower>(kind, 0, std::string(kind) == "Generator" ? 1 : 0, false);
        ASSERT_NE(t, nullptr) << kind;
        t->GainHp(-50, TowerDamageType::Eletric, nullptr);
        EXPECT_EQ(t->Health(), 200) << kind;
        // The same amount with another damage type is the counter-check: 200 - 50 = 150 shows that
        // the tower can be hurt, so the first result was due to the type.
        t->GainHp(-50, TowerDamageType::EnemyBullet, nullptr);
        EXPECT_EQ(t->Health(), 150) << kind;
    }
}

TEST_F(ResourceTowersTest, AGeneratorOfLevelTwoPowersTheTowersInRangeItselfIncluded) {
    MakeMap({"GGGGG"});
    for (int i = 1; i <= 4; ++i)
        AddState("Power" + std::to_string(i), "Tower_Powered_Lv" + std::to_string(i));
    TowerData_SO generator = MakeTowerData("Generator");
    generator.canAttack = true;
    generator.attackTime = 9;
    // Reaches the post in column 1 but not the one in column 3.
    generator.attackRange = 1.5f;
    generator.attackLayer = {"Tower"};
    AddTyped("Generator", generator, "Generator", {{"towerWeatherStateData", StatePaths("Power")}});
    AddKind("Post", MakeTowerData("Post"));
    Tower* g = Build<Tower>("Generator", 0, 0, false);
    Tower* near = Build("Post", 0, 1, false);
    Tower* far = Build("Post", 0, 3, false);
    ASSERT_TRUE(g && near && far);
    // The first pulse comes after a third of the attack time, 9 / 3 = 3, so a run of 3.1 seconds
    // sees exactly one.
    EXPECT_FLOAT_EQ(g->attackCooldown, 3);
    // The level is set directly, without upgrades, and has to be in place before the pulse that
    // picks the state.
    g->level = 2;
    Run(3.1f);
    for (Tower* t : {g, near}) {
        EXPECT_TRUE(t->HasState("Tower_Powered_Lv2"));
        EXPECT_FALSE(t->HasState("Tower_Powered_Lv1"));
        ASSERT_FALSE(t->currentStateList.empty());
        // The state lasts 10 seconds and 0.1 has passed. That is longer than the 9 seconds between
        // pulses, so a tower in range stays powered from one to the next.
        EXPECT_NEAR(t->currentStateList.back().effectTime, 10 - 0.1f, 0.1f);
    }
    EXPECT_FALSE(far->HasState("Tower_Powered_Lv2"));
}

TEST_F(ResourceTowersTest, TheWindCapsTheLevelOfTheAcceleratorsStates) {
    MakeMap({"GG"});
    for (int i = 1; i <= 4; ++i) {
        AddState("Gale" + std::to_string(i), "Gale" + std::to_string(i));
        AddState("Tail" + std::to_string(i), "Tail" + std::to_string(i));
    }
    TowerData_SO wind = MakeTowerData("WindAccelerator");
    wind.canAttack = true;
    wind.attackTime = 6;
    wind.attackRange = 1.5f;
    wind.attackLayer = {"Tower"};
    AddTyped("WindAccelerator", wind, "WindAccelerator",
             {{"towerStateData", StatePaths("Gale")}, {"towerWeatherStateData", StatePaths("Tail")}});
    AddKind("Post", MakeTowerData("Post"));
    struct Case {
        bool windy;
        // The strength of the wind, which limits the state level of a level-4 tower: 1 holds it to
        // level 2, while 7 is above what the tower has and leaves it at 4. Without wind there is
        // no Gale state and Tail is not limited.
        float param;
        std::vector<std::string> has;
    } cases[] = {{false, 0, {"Tail4"}}, {true, 1, {"Gale2", "Tail2"}}, {true, 7, {"Gale4", "Tail4"}}};
    for (const Case& c : cases) {
        // SetWeather appends, so without this the wind of 1 would still be listed in the case with
        // 7.
        LevelBuffEventManager::Instance()->ResetData();
        if (c.windy) SetWeather(BuffType::Windy, c.param);
        Tower* w = Build<Tower>("WindAccelerator", 0, 0, false);
        Tower* post = Build("Post", 0, 1, false);
        ASSERT_TRUE(w && post);
        w->level = 4;
        Run(2.1f);
        std::set<std::string> held;
        for (const auto& s : post->currentStateList)
            held.insert(s.stateData->towerStateName);
        // Comparing the whole set also catches a state that should not be there, such as a Gale
        // without wind.
        EXPECT_EQ(held, std::set<std::string>(c.has.begin(), c.has.end())) << c.param;
        MapTowerManager::Instance()->SellTower(w);
        MapTowerManager::Instance()->SellTower(post);
        world->frame(kFrame);
    }
}

TEST_F(ResourceTowersTest, TheArmedMineShootsOnItsLevelsCooldownAndPaysOnItsOwnTimer) {
    MakeMap({"$"});
    TowerData_SO d = MakeShooterData("ArmedGoldMine");
    d.tilemapType = {TileType::Gold};
    d.attackTime = 12;
    d.specialValues = {{SpecialElementType::MoneyProduction, 20.7f}};
    AddTyped("ArmedGoldMine", d, "ArmedGoldMine",
             {{"levelDamage", {10, 14, 19, 26}}, {"levelAttackCooldown", {1.0, 0.9, 0.8, 0.7}}});
    auto* mine = Build<ArmedGoldMine>("ArmedGoldMine", 0, 0, false);
    ASSERT_NE(mine, nullptr);
    // The shooting wait starts from the first entry of levelAttackCooldown, not from the attack
    // time of 12, which serves the money timer.
    EXPECT_FLOAT_EQ(mine->attackCooldown, 1.0f);
    EXPECT_GE(mine->produceMoneyCooldown, 6);
    EXPECT_LE(mine->produceMoneyCooldown, 10);

    mine->produceMoneyCooldown = 0.01f;
    Run(0.1f);
    // The 20.7 is paid as 20 on top of 1000.
    EXPECT_EQ(Money(), 1020);
    // The payout came after 0.01 of the 0.1 seconds, so about 0.09 has gone from the new 12.
    EXPECT_NEAR(mine->produceMoneyCooldown, 12 - 0.09f, 0.05f);

    // A shot at level 2 adds that level's cooldown, not the attack time.
    GameObject& enemy = AddEnemy(Cell(0, 0) + Vec2{1, 0});
    mine->level = 2;
    mine->SetLockTarget(&enemy);
    // The shot adds to what is left of the cooldown. Starting from zero makes the result exactly
    // the level-2 entry, 0.9. Target and state are set by hand, so no game time passes in between.
    mine->attackCooldown = 0;
    mine->SetTowerActiveState(TowerActiveState::Attack);
    mine->OnAttackState();
    EXPECT_FLOAT_EQ(mine->attackCooldown, 0.9f);
    EXPECT_EQ(mine->GetTowerActiveState(), TowerActiveState::Cooldown);
}

TEST_F(ResourceTowersTest, AnAppleRingedByEightMinesOfAKindRipensWhenItGoes) {
    MakeMap({"$$$$", "$$$$", "$$$$", "CCCC"});
    AddKind("GoldMine", MakeTowerData("GoldMine"));
    AddKind("CrystalMine", MakeTowerData("CrystalMine"));
    AddKind("GoldApple", MakeTowerData("GoldApple"));
    AddKind("CrystalApple", MakeTowerData("CrystalApple"));
    TowerData_SO apple = MakeTowerData("AppleTower");
    apple.canBeRevive = false;
    AddTyped("AppleTower", apple, "AppleTower",
             {{"goldApple", "towers/GoldApple"}, {"crystalApple", "towers/CrystalApple"}});
    struct Case {
        // How many of the eight mines are crystal; the rest are gold. One crystal among seven gold
        // breaks the ring, so nothing grows.
        int crystalMines;
        const char* grows;
    } cases[] = {{0, "GoldApple"}, {1, ""}, {8, "CrystalApple"}};
    for (const Case& c : cases) {
        int placed = 0;
        for (int r = 0; r < 3; ++r)
            for (int col = 0; col < 3; ++col) {
                if (r == 1 && col == 1) continue;
                // The count goes up with each mine, so the crystal ones fill the first cells row
                // by row: with 1, only the corner at row 0, column 0.
                Build(placed++ < c.crystalMines ? "CrystalMine" : "GoldMine", r, col, false);
            }
        Tower* t = Build<Tower>("AppleTower", 1, 1, false);
        ASSERT_NE(t, nullptr);
        MapTowerManager::Instance()->SellTower(t);
        world->frame(kFrame);
        EXPECT_EQ(NameAt(1, 1), c.grows) << c.crystalMines;
        // Clears the centre as well, where an apple may have grown, so that the next case finds
        // all nine cells free. In the mixed case the centre is empty and is passed over.
        for (int r = 0; r < 3; ++r)
            for (int col = 0; col < 3; ++col)
                if (Tower* left = MapTowerManager::Instance()->GetTower(r, col))
                    MapTowerManager::Instance()->SellTower(left);
        world->frame(kFrame);
    }
}

TEST_F(ResourceTowersTest, ARandomTowerBecomesAPickOfTheSeededSourceAfterOneSecond) {
    MakeMap({"GGGG"});
    AddKind("GoldMine", Producer("GoldMine", {TileType::Gold}, 30, 0));
    AddKind("CrystalMine", Producer("CrystalMine", {TileType::Crystal}, 0, 3));
    AddKind("Shooter", MakeShooterData("Shooter"));
    AddKind("Wall", MakeTowerData("Wall", 50, 800));
    // The pool the random towers pick from. It holds two producers, one shooter and one tower with
    // high health, so each random kind has a known set of outcomes.
    config.baseTowers = {{"towers/GoldMine"}, {"towers/Shooter"}, {"towers/CrystalMine"}, {"towers/Wall"}};
    TowerData_SO fleeting = MakeTowerData("Fleeting", 100, 50);
    fleeting.canBeRevive = false;
    for (const char* kind : {"ResourceRandomTower", "AttackRandomTower", "HealthRandomTower"})
        AddTyped(kind, fleeting, kind);
    LevelStateManager::Instance()->CurrentLevelState(LevelState::Fight);

    // Which kinds each may leave, over many seeds; the same seed always leaves the same one.
    struct Case {
        const char* kind;
        std::set<std::string> outcomes;
    } cases[] = {{"ResourceRandomTower", {"GoldMine", "CrystalMine"}},
                 {"AttackRandomTower", {"Shooter"}},
                 {"HealthRandomTower", {"Wall"}}};
    for (const Case& c : cases) {
        std::set<std::string> seen;
        for (uint64_t seed = 1; seed <= 12; ++seed) {
            std::string first;
            for (int again = 0; again < 2; ++again) {
                // Seeded before Build, so that anything drawn while building or changing is the
                // same in both rounds.
                world->random().setSeed(seed);
                ASSERT_NE(Build<Tower>(c.kind, 0, again, false), nullptr);
                // Just short of one second, so the tower is still itself; the next 0.1 takes it
                // past the change. All three kinds share data, hence the one name "Fleeting".
                Run(0.98f);
                EXPECT_EQ(NameAt(0, again), "Fleeting");
                Run(0.1f);
                std::string left = NameAt(0, again);
                if (again == 0) first = left;
                EXPECT_EQ(left, first) << c.kind << " seed " << seed;
                seen.insert(left);
            }
            for (int col : {0, 1})
                MapTowerManager::Instance()->SellTower(MapTowerManager::Instance()->GetTower(0, col));
            world->frame(kFrame);
        }
        // Equal sets mean two things: no other kind was left, and each allowed kind turned up at
        // least once in the twelve seeds.
        EXPECT_EQ(seen, c.outcomes) << c.kind;
    }

    // No base tower qualifies: nothing is left.
    config.baseTowers = {{"towers/Wall"}};
    Build<Tower>("AttackRandomTower", 0, 3, false);
    Run(1.1f);
    EXPECT_EQ(NameAt(0, 3), "");
}

TEST_F(ResourceTowersTest, TheSensorPaysDoubleMoneyInTheEveningAndDoubleRockInTheMorning) {
    MakeMap({"G"});
    TowerData_SO sensor = MakeTowerData("TemperatureSensor", 50, 300);
    sensor.canBeRevive = false;
    // The fraction is dropped before doubling: in the evening 70.9 pays 2 * 70 = 140, where
    // doubling first would give 141.
    sensor.specialValues = {{SpecialElementType::MoneyProduction, 70.9f},
                            {SpecialElementType::RockProduction, 3}};
    AddTyped("TemperatureSensor", sensor, "TemperatureSensor");
    struct Case {
        TimeState when;
        int money, rock;
    } cases[] = {{TimeState::Morning, 70, 6}, {TimeState::Afternoon, 70, 3}, {TimeState::Evening, 140, 3}};
    for (const Case& c : cases) {
        // Starting from zero makes the amounts below this tower's payout alone.
        SetMoney(0, 0);
        LevelTimeManager::Instance()->timeState = c.when;
        Tower* t = Build<Tower>("TemperatureSensor", 0, 0, false);
        ASSERT_NE(t, nullptr);
        // Takes exactly the health it has, so the tower dies by damage and not by a sale.
        t->GainHp(-t->Health(), TowerDamageType::SelfDamage, nullptr);
        t->GainHp(-10, TowerDamageType::SelfDamage, nullptr); // dead: pays once
        world->frame(kFrame);
        EXPECT_EQ(Money(), c.money) << static_cast<int>(c.when);
        EXPECT_EQ(Rock(), c.rock) << static_cast<int>(c.when);
        EXPECT_EQ(NameAt(0, 0), "");
    }
}

TEST_F(ResourceTowersTest, ABugTowerBurstHurtsOnlyTheTowersWithinItsRadius) {
    MakeMap({"GGGG"});
    TowerData_SO bug = MakeTowerData("BugTower", 40, 100);
    bug.canBeRevive = false;
    bug.attackPower = 80;
    bug.attackLayer = {"Tower"};
    bug.specialValues = {{SpecialElementType::ExplotionRadio, 1.2f}};
    // With 100 health and 50 lost each second, the tower is at 50 after the first run and dies at
    // two seconds, within the second.
    AddTyped("BugTower", bug, "BugTower", {{"autoHealthDecrease", 50}});
    AddKind("Post", MakeTowerData("Post", 100, 300));
    Tower* b = Build<Tower>("BugTower", 0, 0, false);
    Tower* near = Build("Post", 0, 1, false);
    Tower* far = Build("Post", 0, 3, false);
    ASSERT_TRUE(b && near && far);
    Run(1.05f);
    EXPECT_EQ(b->Health(), 50);
    // The neighbour is still whole, so the loss checked later comes from the burst and not from
    // standing nearby.
    EXPECT_EQ(near->Health(), 300);
    Run(1);
    EXPECT_EQ(NameAt(0, 0), "");
    // The burst deals the attack power of 80 once: 300 - 80 = 220. Column 3 lies outside the
    // radius of 1.2 and loses nothing.
    EXPECT_EQ(near->Health(), 220);
    EXPECT_EQ(far->Health(), 300);
}

} // namespace
} // namespace hs::game::test
