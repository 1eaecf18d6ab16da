// A game world for the tower tests (see content_fixture.h): a small map grid, tower constants and terms
// owned by the test, and tower kinds whose data the test owns.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/i18n/localization.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/render_assets.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/level_buff_manager.h"
#include "game/map/map_data_manager.h"
#include "game/map/map_tower_manager.h"
#include "game/towers/kinds/tower_kinds.h"
#include "game/towers/tower.h"
#include "game/towers/tower_const_config.h"
#include "game/towers/tower_seams.h"
#include "game/towers/tower_shop.h"
#include "game/towers/tower_state_data_so.h"
#include "tests/game/content_fixture.h"
#include "tests/game/map_fixtures.h"

namespace hs::game::test {

// A tower that records what its feedback and shots were asked to show.
class ProbeTower final : public Tower {
  public:
    const char* typeName() const override { return "ProbeTower"; }
    std::vector<int> damageShown, healShown;
    std::vector<Vec2> shots;
    void DamageAnime(int damage, TowerDamageType type) override {
        damageShown.push_back(damage);
        Tower::DamageAnime(damage, type);
    }
    void HealAnime(int damage) override {
        healShown.push_back(damage);
        Tower::HealAnime(damage);
    }
    void Shoot(const TemplateRef& bullet, Vec2 dir) override {
        shots.push_back(dir);
        Tower::Shoot(bullet, dir);
    }
};

// A ground tower: 200 health, costs 125, no attack.
inline TowerData_SO MakeTowerData(const std::string& name, int buildCost = 125, int maxHealth = 200) {
    TowerData_SO d;
    d.towerName = name;
    d.towerNameKey = "Tower_Test_Name";
    d.buildCost = buildCost;
    d.maxHealth = maxHealth;
    d.tilemapType = {TileType::Ground};
    return d;
}

// An attacking kind that needs a target: range 3, one bullet per volley, one volley per second.
inline TowerData_SO MakeShooterData(const std::string& name) {
    TowerData_SO d = MakeTowerData(name);
    d.canAttack = true;
    d.needTarget = true;
    d.attackLayer = {"Enemy"};
    d.attackPower = 10;
    d.attackTime = 1;
    d.attackRange = 3;
    d.comboCount = 1;
    d.bulletNumber = 1;
    d.bulletSpeed = 10;
    return d;
}

// An upgrade option offered at that level and branch, leading to `repack`, with its two prices.
inline UpgradeData Option(int level, TowerRepackType need, TowerRepackType repack, float costRate,
                          int rock = 0) {
    UpgradeData u;
    u.needTowerLevel = level;
    u.needRepackType = need;
    u.repackType = repack;
    u.upgradeCostRate = costRate;
    u.upgradeCostRock = rock;
    u.upgradeNameKey = "Upgrade_Sharp";
    return u;
}

class TowerTest : public ContentWorldTest {
  protected:
    void SetUp() override {
        ContentWorldTest::SetUp();
        if (HasFatalFailure()) return;
        registerRenderComponents(library.components());
        registerTowerKinds(library.components());
        library.components().registerType<ProbeTower>("ProbeTower");
        constants.sellFundsRate = 0.5f;
        constants.TowerLevelColor = {Color::white(),     {0.3f, 0.9f, 1, 1}, {0.4f, 1, 0.5f, 1},
                                     {1, 0.9f, 0.3f, 1}, {1, 0.5f, 0.2f, 1}, {1, 0.3f, 0.8f, 1}};
        ConstManager::Instance()->towerConstConfig.ptr = &constants;
        world->system<Localization>().loadText(kTerms, "terms.csv");
        world->createObject("LevelBuffManager").addComponent<LevelBuffManager>();
        SetMoney(1000, 100);
        SetLevelState(LevelState::Preparation);
    }

    static constexpr const char* kTerms = "term,en,zh-CN\n"
                                          "TowerElement_NormalElement_MaxHealthName,Health,\n"
                                          "TowerElement_NormalElement_AttackPowerName,Power,\n"
                                          "TowerElement_NormalElement_AttackTimeName,Attack time,\n"
                                          "TowerElement_NormalElement_ComboTimeName,Combo time,\n"
                                          "TowerElement_NormalElement_BulletSpeedName,Bullet speed,\n"
                                          "Element_MoneyProduction,Gold,\n"
                                          "Upgrade_Extra,Pierces walls,\n"
                                          "Tower_Test_Name,Test tower,\n"
                                          "Upgrade_Sharp,Sharp,\n";

    void SetMoney(int money, int rock) {
        auto* level = LevelDataManager::Instance();
        level->money = money;
        level->rock = rock;
    }
    int Money() const { return LevelDataManager::Instance()->Money(); }
    int Rock() const { return LevelDataManager::Instance()->Rock(); }
    void SetLevelState(LevelState state) { LevelStateManager::Instance()->CurrentLevelState(state); }

    // A map from rows of letters (see map_fixtures.h); row 0 is the top row. Registers nothing.
    void MakeMap(const std::vector<std::string>& rows) {
        Tilemap& layer = MakeLevelLayer(*world, rows);
        MapDataManager::Instance()->Init({&layer});
        MapTowerManager::Instance()->Init({});
    }
    static Vec2 Cell(int row, int column) { return TowerShop::CellCenter(row, column); }

    // A tower kind under "towers/<name>", with its data (and upgrades) at "towers/data/<name>.json".
    TowerData_SO& AddKind(const std::string& name, TowerData_SO data, std::vector<UpgradeData> upgrades = {},
                          const std::string& type = "ProbeTower") {
        TowerData_SO& stored = assets.add("towers/data/" + name + ".json", std::move(data));
        Json tower = {{"type", type}, {"towerData", "towers/data/" + name + ".json"}};
        if (!upgrades.empty()) {
            UpgradeDatas_SO list;
            list.upgradeList = std::move(upgrades);
            assets.add("towers/upgrades/" + name + ".json", std::move(list));
            tower["upgradeList_SO"] = "towers/upgrades/" + name + ".json";
        }
        Json t = {
            {"name", name},
            {"layer", LayerMask::nameToLayer("Tower")},
            {"components",
             {tower,
              {{"type", "CircleCollider2D"}, {"radius", 0.45}},
              {{"type", "SpriteRenderer"}, {"shape", "Hexagon"}}}},
            {"children",
             {{{"name", "IconOutline"}, {"components", {{{"type", "SpriteRenderer"}, {"shape", "Ring"}}}}},
              {{"name", "IconImage"}, {"components", {{{"type", "SpriteRenderer"}, {"shape", "Arrow"}}}}}}}};
        Diagnostics diag;
        EXPECT_TRUE(library.add("towers/" + name, t, diag, "towers/" + name + ".json")) << diag.toString();
        return stored;
    }

    // Builds through the registry without checks; the price is taken when gainMoney is set.
    template <class T = ProbeTower>
    T* Build(const std::string& name, int row, int column, bool gainMoney = true) {
        GameObject* o =
            MapTowerManager::Instance()->BuildTower({"towers/" + name}, Cell(row, column), gainMoney);
        return o ? o->getComponent<T>() : nullptr;
    }

    // A still enemy body on the "Enemy" layer (moving with the given velocity when set).
    GameObject& AddEnemy(Vec2 at, Vec2 velocity = {}) {
        GameObject& o = world->createObject("Enemy");
        o.setLayer(LayerMask::nameToLayer("Enemy"));
        o.transform().setPosition({at.x, at.y, 0});
        auto& body = o.addComponent<Rigidbody2D>();
        body.setBodyType(BodyType::Kinematic);
        o.addComponent<CircleCollider2D>().setRadius(0.2f);
        body.setVelocity(velocity);
        return o;
    }

    TowerConstConfig constants;
};

} // namespace hs::game::test
