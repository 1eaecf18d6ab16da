// The cast towers' shells: the arc lands on the body, the sprite turns instead of the body, and the burst
// hurts up to ShrapnelNumber enemies with the tower's attack power, kept if the tower goes meanwhile.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/render_assets.h"
#include "game/towers/bullets/cast_tower_bullet.h"
#include "game/towers/bullets/mega_cast_tower_bullet.h"
#include "game/towers/tower.h"
#include "tests/game/enemy_fixture.h"

namespace hs::game {
namespace {

class CastShellTest : public test::EnemyWorldTest, public ::testing::WithParamInterface<std::string> {
  protected:
    void SetUp() override {
        EnemyWorldTest::SetUp();
        if (HasFatalFailure()) return;
        registerRenderComponents(library.components());
        EnemyData_SO still = test::MakeEnemyData("Still", 100);
        still.maxSpeed = 0;
        still.acceleration = 0;
        AddEnemyKind("Still", still, 0.3f);
        AddTemplate(
            "bullets/Shell",
            {{"name", "Shell"},
             {"layer", Layer("Bullet")},
             {"components",
              {{{"type", "Rigidbody2D"}, {"gravityScale", 0}},
               {{"type", "CircleCollider2D"}, {"radius", 0.1}, {"isTrigger", true}},
               {{"type", GetParam()}, {"flyingHeight", 1.0}, {"randomRotate", true}}}},
             {"children",
              {{{"name", "Sprite"}, {"components", {{{"type", "SpriteRenderer"}, {"shape", "Circle"}}}}}}}});
        TowerData_SO caster;
        caster.attackPower = 30;
        caster.attackRange = 4;
        caster.bulletSpeed = 4;
        caster.attackLayer = {"Enemy"};
        caster.specialValues = {{SpecialElementType::ExplotionRadio, 1.5f},
                                {SpecialElementType::ShrapnelNumber, 2.5f}};
        tower = AddTower(caster, {-5, 5});
    }
    // A shell from `from` that lands 4 to the right after a second.
    Bullet* Fire(Vec2 from = {}) {
        GameObject* o = PoolManager::Instance()->GetObject({"bullets/Shell"});
        Bullet* b = o ? o->getComponent<Bullet>() : nullptr;
        if (b) b->Init(tower, {from.x, from.y, 0}, {4, 0}, 5, 0, 0, 1.0f, nullptr, 0);
        return b;
    }
    Enemy* Target(Vec2 at) {
        Enemy* e = Spawn("Still", at);
        e->invincibleTime = 0;
        return e;
    }
    // Health lost by the three enemies around the landing point.
    static int BlastDamage(Enemy* const (&near)[3]) {
        int lost = 0;
        for (Enemy* e : near)
            lost += 100 - e->Health();
        return lost;
    }

    Tower* tower = nullptr;
};

TEST_P(CastShellTest, ArcsLandsOnItsBodyAndBurstsOnTheFirstEnemiesUpToTheLimit) {
    Enemy* near[3] = {Target({4.6f, 0}), Target({4, 0.8f}), Target({3.5f, -0.8f})};
    Enemy* passed = Target({2, 3});
    Bullet* shell = Fire();
    ASSERT_NE(shell, nullptr);
    Transform* sprite = shell->transform().find("Sprite");
    ASSERT_NE(sprite, nullptr);
    EXPECT_FLOAT_EQ(shell->transform().localRotation(), 0) << "the body keeps its heading";
    EXPECT_NE(sprite->localRotation(), 0) << "the sprite turns";
    float highest = 0;
    while (shell->bulletState == BulletState::Flying) {
        world->frame(kFrame);
        if (shell->bulletState == BulletState::Flying) highest = std::max(highest, sprite->localPosition().y);
    }
    // H = speed 4 x time 1 / range 4 x height 1.
    EXPECT_NEAR(highest, 1.0f, 0.01f);
    EXPECT_NEAR(sprite->localPosition().y, 0, 1e-4) << "lands exactly on the body";
    // trunc(2.5) enemies take the tower's 30, not the bullet's own 5.
    EXPECT_EQ(BlastDamage(near), 60);
    EXPECT_EQ(passed->Health(), 100);
    EXPECT_EQ(PoolManager::Instance()->objectPool["bullets/Shell"].size(), 1u);
}

// The burst takes the tower's power at the time it bursts; a tower gone meanwhile leaves what it had when
// it fired.
TEST_P(CastShellTest, BurstsWithTheTowersCurrentPowerOrWhatItHadWhenItIsGone) {
    Enemy* live[3] = {Target({4.6f, 0}), Target({4, 0.8f}), Target({3.5f, -0.8f})};
    Fire();
    tower->attackPowerEncrease = 10;
    Run(1.2f);
    EXPECT_EQ(BlastDamage(live), 80);

    Enemy* orphaned[3] = {Target({4.6f, 10}), Target({4, 10.8f}), Target({3.5f, 9.2f})};
    Bullet* shell = Fire({0, 10});
    ASSERT_NE(shell, nullptr);
    world->destroy(tower->gameObject());
    tower = nullptr;
    Run(1.2f);
    EXPECT_EQ(shell->bulletState, BulletState::Death);
    EXPECT_EQ(BlastDamage(orphaned), 80);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CastShellTest, ::testing::Values("CastTowerBullet", "MegaCastTowerBullet"),
                         [](const auto& info) { return info.param; });

} // namespace
} // namespace hs::game
