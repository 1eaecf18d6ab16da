// Bombs, walls and the special towers: fuses and blasts, the ice bomb under snow, the sacred bomb's
// blessing, the wall's self-revival branch, thorns and bullet-proofing, and the towers that turn into
// others (secret towers, the sign).
#include <gtest/gtest.h>

#include "engine/render/render_assets.h"
#include "game/core/level_state_manager.h"
#include "game/enemies/enemy_state_data_so.h"
#include "game/level/level_data_manager.h"
#include "game/map/map_data_manager.h"
#include "game/map/map_tower_manager.h"
#include "game/services/pool_manager.h"
#include "game/towers/bullet.h"
#include "game/towers/kinds/barbed_wall.h"
#include "game/towers/kinds/bomb.h"
#include "game/towers/kinds/buller_proof_wall.h"
#include "game/towers/kinds/ice_bomb.h"
#include "game/towers/kinds/power_bomb.h"
#include "game/towers/kinds/sacred_bomb.h"
#include "game/towers/kinds/secret_tower.h"
#include "game/towers/kinds/sign_tower.h"
#include "game/towers/kinds/super_secret_tower.h"
#include "game/towers/kinds/tower_kinds.h"
#include "game/towers/kinds/wall.h"
#include "game/towers/tower_const_config.h"
#include "game/towers/tower_shop.h"
#include "game/towers/tower_state_data_so.h"
#include "tests/game/enemy_fixture.h"
#include "tests/game/map_fixtures.h"

namespace hs::game {
namespace {

using test::EnemyWorldTest;
using test::MakeEnemyData;

// Sets off bombs, strikes walls and lets disguised towers change, then reads the result from
// health, states and the name of the tower on a cell. Bombs and walls are placed freely in the
// world and mostly triggered by one huge loss of health, whose effects are checked right after the
// call. Towers that replace themselves need the map and its registry, so those tests call MakeMap
// and register kinds before building. Time is run only where a fuse, an immunity or a delayed
// replacement has to pass.
class BombsWallsTest : public EnemyWorldTest {
  protected:
    void SetUp() override {
        EnemyWorldTest::SetUp();
        // A fatal failure in the base set-up only returns from that function, so without this
        // check the lines below would run on a half-built world.
        if (HasFatalFailure()) return;
        registerRenderComponents(library.components());
        registerTowerKinds(library.components());
        constants.TowerLevelColor = {Color::white(), Color::white(), Color::white(), Color::white(),
                                     Color::white()};
        // The manager gets a pointer to the fixture's own member, so no constants file has to be
        // loaded.
        ConstManager::Instance()->towerConstConfig.ptr = &constants;
        // One kind per body type, named after it, so that a test picks the body type through the
        // kind name it passes to Target.
        for (auto [name, body] : {std::pair{"Small", EnemyBodyType::Small},
                                  {"Normal", EnemyBodyType::Normal},
                                  {"Large", EnemyBodyType::Large},
                                  {"Boss", EnemyBodyType::Boss}}) {
            EnemyData_SO still = MakeEnemyData(name, 100);
            // Motionless enemies keep the distances to a blast exact.
            still.maxSpeed = 0;
            still.acceleration = 0;
            still.enemyBodyType = body;
            AddEnemyKind(name, still, 0.2f);
        }
    }
    // A still enemy of the body type's kind with 100 health, hurt at once.
    Enemy* Target(Vec2 at, const std::string& kind = "Normal") {
        Enemy* e = Spawn(kind, at);
        e->invincibleTime = 0;
        return e;
    }
    // A bomb kind: 100 health, power 30, blast radius 1.5, on the enemy layers.
    static TowerData_SO BombData() {
        TowerData_SO d;
        d.towerName = "Bomb";
        d.maxHealth = 100;
        d.attackPower = 30;
        // This decides what happens at zero health: such a tower is removed from the world, while
        // one that can be revived stays as a dead tower.
        d.canBeRevive = false;
        // Both enemy layers are searched, so a bomb that spares enemy walls has to do so by its
        // own rule.
        d.attackLayer = {"Enemy", "EnemyWall"};
        d.specialValues = {{SpecialElementType::ExplotionRadio, 1.5f}};
        return d;
    }
    // Describes one upgrade: the level and branch the tower must have, the branch it then gets and
    // the maximum health it gains.
    static UpgradeData Step(int level, TowerRepackType need, TowerRepackType repack, int health = 0) {
        UpgradeData u;
        u.needTowerLevel = level;
        u.needRepackType = need;
        u.repackType = repack;
        u.maxHealthEncrease = health;
        return u;
    }
    // Upgrades a tower to level 4 on the branch.
    static void ToLevelFour(Tower& t, TowerRepackType branch) {
        // The tower's upgrade history hands out pointers to its steps, and a test degrades through
        // them later. Static steps stay valid for that, where locals would be gone.
        static const UpgradeData a = Step(1, TowerRepackType::None, TowerRepackType::None, 100);
        static const UpgradeData b = Step(2, TowerRepackType::None, TowerRepackType::None, 100);
        static const UpgradeData c1 = Step(3, TowerRepackType::None, TowerRepackType::Repack1, 100);
        static const UpgradeData c2 = Step(3, TowerRepackType::None, TowerRepackType::Repack2, 100);
        t.TowerUpgrade(a, false);
        t.TowerUpgrade(b, false);
        // Anything other than the second branch takes the first. In total the three steps add 300
        // to the maximum health.
        t.TowerUpgrade(branch == TowerRepackType::Repack2 ? c2 : c1, false);
    }
    // A map of ground with a sea cell at (1, 1), and the registry on it.
    void MakeMap() {
        // Rows and columns count from zero, so the S in the middle row is cell (1, 1). The map
        // data is set up before the tower registry that is used with it.
        Tilemap& layer = test::MakeLevelLayer(*world, {"GGGG", "GSGG", "GGGG"});
        MapDataManager::Instance()->Init({&layer});
        MapTowerManager::Instance()->Init({});
    }
    // A tower kind under "towers/<name>" run by the class `type`, its data kept by the test.
    void AddKind(const std::string& name, TowerData_SO data, const std::string& type,
                 Json fields = Json::object()) {
        // The kind's name is written into its data, because NameAt reads it from there to tell
        // which tower stands on a cell.
        data.towerName = name;
        assets.add("towers/data/" + name + ".json", std::move(data));
        Json tower = {{"type", type}, {"towerData", "towers/data/" + name + ".json"}};
        // The extra fields are merged into the component's own, which lets a test set members such
        // as the fuse speed or the default tower.
        tower.update(fields);
        AddTemplate("towers/" + name,
                    {{"name", name},
                     {"layer", Layer("Tower")},
                     {"components", {tower, {{"type", "CircleCollider2D"}, {"radius", 0.45}}}}});
    }
    template <class T = Tower> T* Build(const std::string& name, int row, int column) {
        GameObject* o = MapTowerManager::Instance()->BuildTower({"towers/" + name},
                                                                TowerShop::CellCenter(row, column), false);
        // The result is null when the registry does not build the tower, so tests that go on to
        // use the pointer should check it.
        return o ? o->getComponent<T>() : nullptr;
    }
    std::string NameAt(int row, int column) {
        // An empty cell gives an empty name, which lets a test compare a free cell and an occupied
        // one in the same way.
        Tower* t = MapTowerManager::Instance()->GetTower(row, column);
        return t ? t->Data().towerName : "";
    }

    TowerConstConfig constants;
};

TEST_F(BombsWallsTest, ABombBurnsDownEvenWhenInvincibleAndHurtsOnlyWhatLiesWithinItsRadius) {
    auto* bomb = AddTower<Bomb>(BombData(), {0, 0});
    // Losing 50 a second, a bomb with 100 health goes off after 2 s. The runs below stop shortly
    // before and shortly after that moment.
    bomb->autoHealthDecrease = 50;
    // Far longer than the test, so the burning fuse has to get past invincibility for the bomb to
    // go off.
    bomb->invincibleTime = 100;
    // Bodies of radius 0.2: the blast reaches a body whose edge is within 1.5.
    struct Row {
        // The third enemy's edge is at 1.65 - 0.2 = 1.45, inside the radius of 1.5 although its
        // centre is not. The fourth one's is at 1.8 - 0.2 = 1.6, just outside.
        Vec2 at;
        bool hurt;
    } rows[] = {
        {{0.5f, 0}, true}, {{0, -1.25f}, true}, {{1.65f, 0}, true}, {{0, 1.8f}, false}, {{3, 3}, false}};
    std::vector<Enemy*> enemies;
    for (const Row& r : rows)
        enemies.push_back(Target(r.at));
    Run(1.9f);
    // At 1.9 s one loss has been taken and the second is still to come, so no enemy is hurt yet.
    EXPECT_EQ(bomb->Health(), 50) << "one loss a second, invincible or not";
    EXPECT_EQ(enemies[0]->Health(), 100);
    Run(0.2f);
    for (size_t i = 0; i < enemies.size(); ++i)
        EXPECT_EQ(enemies[i]->Health(), rows[i].hurt ? 70 : 100) << "enemy " << i;
    Run(0.1f);
    // The removed bomb is freed, so it is looked for among the world's objects, not through its pointer.
    EXPECT_TRUE(world->findObjectsOfType<Bomb>(true).empty()) << "a bomb that cannot be revived is removed";
}

TEST_F(BombsWallsTest, APowerBombHurtsOnlyLargeEnemiesAndBossesAndNeverAWall) {
    auto* bomb = AddTower<PowerBomb>(BombData(), {0, 0});
    Enemy* small = Target({0.5f, 0}, "Small");
    Enemy* normal = Target({-0.5f, 0}, "Normal");
    Enemy* large = Target({0, 0.5f}, "Large");
    Enemy* boss = Target({0, -0.5f}, "Boss");
    // A large body would be hurt by this bomb, so only the layer set on the next line can spare
    // it.
    Enemy* wall = Target({0.5f, 0.5f}, "Large");
    wall->gameObject().setLayer(Layer("EnemyWall"));
    // The loss exceeds the bomb's 100 health, and the blast happens within this call, so the
    // healths can be read without running the world.
    bomb->GainHp(-1000, TowerDamageType::EnemyBody, nullptr);
    EXPECT_EQ(small->Health(), 100);
    EXPECT_EQ(normal->Health(), 100);
    EXPECT_EQ(large->Health(), 70);
    EXPECT_EQ(boss->Health(), 70);
    EXPECT_EQ(wall->Health(), 100);
}

TEST_F(BombsWallsTest, TheIceBombFreezesAndUnderSnowFreezesDeeperTheHeavierTheSnow) {
    EnemyStateData_SO frozen;
    frozen.enemyStateName = "Frozen";
    frozen.effectCoolDown = -1;
    EnemyStateData_SO deep = frozen;
    deep.enemyStateName = "DeepFrozen";
    TowerData_SO data = BombData();
    // The base freeze lasts 3 s. Under snow a second, deeper freeze is added that lasts 3 s plus
    // the snow level, for example 3 + 2 = 5.
    data.specialValues.push_back({SpecialElementType::FreezeTime, 3});
    // Snow level (0 for none) and the deep freeze it gives.
    for (auto [snow, seconds] : {std::pair{0, 0.0f}, {1, 4.0f}, {2, 5.0f}, {3, 6.0f}, {4, 7.0f}}) {
        SCOPED_TRACE(snow);
        // Each round is 20 units from the last, so a blast of radius 1.5 cannot touch enemies left
        // from earlier rounds.
        auto* bomb = AddTower<IceBomb>(data, {20.0f * static_cast<float>(snow), 0});
        bomb->enemyState.ptr = &frozen;
        bomb->enemyFreeze.ptr = &deep;
        if (snow > 0) {
            TowerStateData_SO mark;
            // The snow level is read from the end of the state's name, and the state must be on
            // the bomb before it goes off.
            mark.towerStateName = "Tower_Weather_Snowy_Lv" + std::to_string(snow);
            bomb->AddState(&Keep(mark), -1);
        }
        Enemy* e = Target(bomb->Position2D() + Vec2{0.5f, 0});
        bomb->GainHp(-1000, TowerDamageType::EnemyBody, nullptr);
        // The bomb's data still has a power of 30, so an unhurt enemy shows that this kind does
        // not use it.
        EXPECT_EQ(e->Health(), 100) << "the ice bomb hurts nobody";
        ASSERT_TRUE(e->HasState("Frozen"));
        // The plain freeze is the first state in the list, and the deep one, when there is snow,
        // is the last.
        EXPECT_FLOAT_EQ(e->currentStateList[0].effectTime, 3);
        EXPECT_EQ(e->HasState("DeepFrozen"), snow > 0);
        if (snow > 0) {
            EXPECT_FLOAT_EQ(e->currentStateList.back().effectTime, seconds);
        }
    }
}

TEST_F(BombsWallsTest, TheSacredBombHealsBlessesAndShieldsTheTowersInReach) {
    TowerData_SO data = BombData();
    // This blast is meant for friends, so the enemy layers are replaced by the towers' layer.
    data.attackLayer = {"Tower"};
    data.specialValues.push_back({SpecialElementType::HealPower, 60});
    // Kept by the fixture: the blessed tower still holds the state when the world goes.
    TowerStateData_SO& blessing = Keep(TowerStateData_SO{});
    blessing.towerStateName = "Blessed";
    blessing.effectCoolDown = -1;
    auto* bomb = AddTower<SacredBomb>(data, {0, 0});
    bomb->towerState.ptr = &blessing;
    TowerData_SO post;
    post.maxHealth = 200;
    Tower* near = AddTower(post, {1.2f, 0});
    Tower* far = AddTower(post, {4, 0});
    // Both towers start at half of their 200, so healing by 60 shows in full and is not cut off at
    // the maximum.
    near->Health(100);
    far->Health(100);
    bomb->GainHp(-1000, TowerDamageType::EnemyBody, nullptr);
    EXPECT_EQ(near->Health(), 160);
    EXPECT_TRUE(near->HasState("Blessed"));
    // Neither the 10 s of blessing nor the 5 s of invincibility is set in this test, so both
    // expectations depend on the bomb's own values.
    EXPECT_FLOAT_EQ(near->currentStateList.back().effectTime, 10);
    EXPECT_FLOAT_EQ(near->InvincibleTime(), 5);
    EXPECT_EQ(far->Health(), 100);
    EXPECT_FALSE(far->HasState("Blessed"));
}

TEST_F(BombsWallsTest, AWallOnTheSecondBranchSurvivesOneDeathAndARevivalArmsItAgain) {
    TowerData_SO data;
    data.maxHealth = 1000;
    auto* wall = AddTower<Wall>(data, {0, 0});
    ToLevelFour(*wall, TowerRepackType::Repack2);
    ASSERT_EQ(wall->MaxHealth(), 1300);
    // Reaching the second branch also arms the revival, so the wall is ready to survive a death
    // straight away.
    EXPECT_TRUE(wall->upgrade3B);
    EXPECT_TRUE(wall->reviveCD);
    EXPECT_FALSE(wall->flag);

    wall->GainHp(-5000, TowerDamageType::EnemyBody, nullptr);
    EXPECT_EQ(wall->Health(), 600) << "back at once";
    EXPECT_EQ(wall->GetTowerActiveState(), TowerActiveState::Cooldown);
    EXPECT_FLOAT_EQ(wall->InvincibleTime(), 3);
    // The revived wall is invincible for 3 s. Without waiting that out, the next blow would not
    // kill it.
    Run(3.1f);
    wall->GainHp(-5000, TowerDamageType::EnemyBody, nullptr);
    EXPECT_TRUE(wall->IsDeath()) << "the second death is a real one";
    EXPECT_FALSE(wall->isDestroyed()) << "a wall stays as a dead tower";

    wall->ReviveTower();
    EXPECT_EQ(wall->Health(), 1300);
    EXPECT_TRUE(wall->reviveCD) << "each revival on the branch arms it again";

    // Degrading keeps the armed revival and the health share.
    wall->Health(650);
    wall->TowerDegrade(*wall->HistoryUpgradeList().back());
    EXPECT_FALSE(wall->upgrade3B);
    EXPECT_TRUE(wall->reviveCD);
    EXPECT_EQ(wall->Health(), 600) << "half of the new 1200";
    // The first branch never arms it.
    auto* other = AddTower<Wall>(data, {5, 0});
    ToLevelFour(*other, TowerRepackType::Repack1);
    EXPECT_FALSE(other->reviveCD);
    // The same blow that the second branch survived kills this wall for good.
    other->GainHp(-5000, TowerDamageType::EnemyBody, nullptr);
    EXPECT_TRUE(other->IsDeath());
}

TEST_F(BombsWallsTest, ShotsBarelyScratchABulletProofWallWhileStrikesAndThornsCountInFull) {
    TowerData_SO data;
    data.maxHealth = 1000;
    // Damage type, value, health lost plain and on the second branch.
    struct Row {
        TowerDamageType type;
        // A plain wall loses at most 5 to bullets, explosions and electricity, and nothing on the
        // second branch. Body strikes and state damage go through in full on both.
        int value, lost, lostOnBranch;
    } rows[] = {{TowerDamageType::EnemyBullet, -200, 5, 0},
                {TowerDamageType::EnemyExplose, -300, 5, 0},
                {TowerDamageType::Eletric, -50, 5, 0},
                {TowerDamageType::EnemyBody, -200, 200, 200},
                {TowerDamageType::StateDamage, -30, 30, 30}};
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.type));
        // Fresh walls for each row keep the losses of one damage type out of the next check.
        auto* plain = AddTower<BullerProofWall>(data, {0, 0});
        auto* branch = AddTower<BullerProofWall>(data, {3, 0});
        ToLevelFour(*branch, TowerRepackType::Repack2);
        plain->GainHp(r.value, r.type, nullptr);
        branch->GainHp(r.value, r.type, nullptr);
        // The loss is measured from each wall's own maximum, because the upgraded wall has 1300
        // and the plain one 1000.
        EXPECT_EQ(plain->MaxHealth() - plain->Health(), r.lost);
        EXPECT_EQ(branch->MaxHealth() - branch->Health(), r.lostOnBranch);
    }

    // A real enemy bullet: 200 of power, 5 taken.
    AddTemplate("bullets/Star", {{"name", "Star"},
                                 {"layer", Layer("EnemyBullet")},
                                 {"components",
                                  {{{"type", "Rigidbody2D"}, {"gravityScale", 0}},
                                   {{"type", "CircleCollider2D"}, {"radius", 0.1}, {"isTrigger", true}},
                                   {{"type", "HexagramBullet"}}}}});
    auto* shot = AddTower<BullerProofWall>(data, {20, 0});
    GameObject* star = PoolManager::Instance()->GetObject({"bullets/Star"});
    // The bullet is placed 0.3 from the wall's centre with a zero direction, so they touch without
    // any flight and a single tick is enough.
    star->getComponent<Bullet>()->Init(nullptr, {20.3f, 0, 0}, {}, 200, 0, 0, 10, nullptr, 0);
    world->frame(0.02f);
    EXPECT_EQ(shot->Health(), 995);

    // Only the barbed wall uses this power. It is what a striker gets back: 100 - 12 = 88.
    data.attackPower = 12;
    auto* barbed = AddTower<BarbedWall>(data, {8, 0});
    Enemy* striker = Target({9, 0});
    barbed->GainHp(-40, TowerDamageType::EnemyBody, striker);
    // The striker is named for this hit too, so it is the damage type that stops the thorns from
    // answering a second time.
    barbed->GainHp(-40, TowerDamageType::EnemyBullet, striker);
    EXPECT_EQ(striker->Health(), 88) << "thorns answer strikes only";
    EXPECT_EQ(barbed->Health(), 920);
}

TEST_F(BombsWallsTest, SecretTowersTurnIntoAFreeTowerOnTheirCell) {
    MakeMap();
    TowerData_SO post;
    post.maxHealth = 100;
    // The cost matters because the money is set to 0 below: a replacement that had to be paid for
    // could not appear.
    post.buildCost = 70;
    post.tilemapType = {TileType::Ground};
    AddKind("Post", post, "Tower");
    TowerData_SO secret;
    secret.maxHealth = 20;
    secret.canBeRevive = false;
    // With 20 health and a loss of 10 a second the fuse lasts 2 s. The checks at 1.9 and 2.1 s lie
    // on either side of it.
    AddKind("SecretTower", secret, "SecretTower",
            {{"autoHealthDecrease", 10}, {"defaultTower", {"towers/Post"}}});
    // No fuse speed is given here, so the class's own applies, and it has to use up the 20 health
    // within the 1.1 s runs below.
    AddKind("SuperSecretTower", secret, "SuperSecretTower");
    config.baseTowers = {{"towers/Post"}};
    config.hideTowers = {};
    LevelDataManager::Instance()->money = 0;

    // On sea no card fits (there are none here): it becomes its default tower, free, after its fuse.
    auto* onSea = Build<SecretTower>("SecretTower", 1, 1);
    ASSERT_NE(onSea, nullptr);
    // The only candidate is the default tower. It then appears on the sea cell although its data
    // lists ground as its tile type.
    EXPECT_EQ(onSea->Candidates().size(), 1u);
    Run(1.9f);
    EXPECT_EQ(NameAt(1, 1), "SecretTower");
    Run(0.2f);
    EXPECT_EQ(NameAt(1, 1), "Post");
    // The registry's list for the kind must be cleared as well as the cell, or counts by kind
    // would include a tower that is gone.
    EXPECT_EQ(MapTowerManager::Instance()->GetTowerByType("SecretTower").size(), 0u);
    EXPECT_EQ(LevelDataManager::Instance()->Money(), 0) << "the new tower is free";

    Build("SuperSecretTower", 2, 3);
    Run(1.1f);
    EXPECT_EQ(NameAt(2, 3), "Post") << "the whole catalogue is Post here";
    // With nothing to turn into, the tower still burns out, and its cell ends up empty.
    config.baseTowers = {};
    Build("SuperSecretTower", 0, 0);
    Run(1.1f);
    EXPECT_EQ(NameAt(0, 0), "") << "an empty catalogue builds nothing";
}

TEST_F(BombsWallsTest, ASignBesideAnAppleAndABugCallsAFairyAndOtherwiseLeavesItsCellFree) {
    MakeMap();
    LevelStateManager::Instance()->CurrentLevelState(LevelState::Fight);
    TowerData_SO plain;
    plain.maxHealth = 100;
    for (const char* name : {"AppleTower", "BugTower", "FairyTower"})
        AddKind(name, plain, "Tower");
    AddKind("SignTower", plain, "SignTower", {{"fairyTower", "towers/FairyTower"}});
    auto* registry = MapTowerManager::Instance();

    // Selling is what triggers the sign. The short run afterwards gives a replacement time to
    // appear before the cell is checked.
    registry->SellTower(Build("SignTower", 0, 0));
    Run(0.1f);
    EXPECT_EQ(NameAt(0, 0), "") << "alone it only names a tower";

    // The apple lies above cell (2, 2) and the bug to its right. Both also touch cell (1, 3), so
    // the last sign of this test has what it needs to call a fairy while the world is being taken
    // down.
    Build("AppleTower", 1, 2);
    Build("BugTower", 2, 3);
    registry->SellTower(Build("SignTower", 2, 2));
    Run(0.1f);
    EXPECT_EQ(NameAt(2, 2), "FairyTower");
    // A sign still standing when the world goes (a level left mid-fight) must not build while it does.
    Build("SignTower", 1, 3);
}

} // namespace
} // namespace hs::game
