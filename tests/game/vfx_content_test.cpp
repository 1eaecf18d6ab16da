// The authored effects: every effect the configuration names builds from its template, plays, stays within
// its particle budget and goes back to the pool by itself (held sun tower effects wait for their tower).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/particle_emitter.h"
#include "game/enemies/pooled_effect.h"
#include "game/services/line_vfx.h"
#include "game/services/pool_manager.h"
#include "game/services/vfx_manager.h"
#include "tests/game/game_fixture.h"
#include "tools/game_setup.h"

namespace hs::game::test {
namespace {

// A pooled effect kept on screen by its caller loops for as long as the caller holds it.
bool Held(GameObject& object) {
    std::vector<ParticleEmitter*> emitters;
    object.getComponentsInChildren(emitters, true);
    for (ParticleEmitter* e : emitters)
        if (e->effect().loop) return true;
    return false;
}

TEST(VFXContent, EveryNamedEffectPlaysAndReturnsToThePool) {
    TempDir dir;
    tools::GameSession session;
    tools::GameSetupOptions options;
    options.dataDir = dir.str();
    Diagnostics diag;
    ASSERT_TRUE(session.start(options, diag)) << diag.toString();
    VFXManager* vfx = VFXManager::Instance();
    ASSERT_NE(vfx, nullptr);
    ASSERT_TRUE(vfx->VFXData);
    const VFXConfig& c = *vfx->VFXData;

    struct Row {
        std::string name;
        TemplateRef ref;
    };
    std::vector<Row> rows = {
        {"lineVFX", c.lineVFX},
        {"lineVFX2", c.lineVFX2},
        {"lineVFX3", c.lineVFX3},
        {"lineVFXEnemy", c.lineVFXEnemy},
        {"thunder", c.thunder},
        {"towerAttack", c.towerAttack},
        {"towerBuild", c.towerBuild},
        {"towerDamage", c.towerDamage},
        {"towerDeath", c.towerDeath},
        {"towerUpgrade", c.towerUpgrade},
        {"towerRevive", c.towerRevive},
        {"towerSell", c.towerSell},
        {"thermalTowerExplose", c.thermalTowerExplose},
        {"bulletBounce", c.bulletBounce},
        {"bulletDamage", c.bulletDamage},
        {"bulletDamageThunder", c.bulletDamageThunder},
        {"bulletExplosionDarkSun", c.bulletExplosionDarkSun},
        {"bulletExplosion", c.bulletExplosion},
        {"bulletExplosionPulse", c.bulletExplosionPulse},
        {"bulletExplosionFade", c.bulletExplosionFade},
        {"enemyWallDeathVFX", c.enemyWallDeathVFX},
        {"sunTowerRaisePower1VFX", c.sunTowerRaisePower1VFX},
        {"sunTowerRaisePower2VFX", c.sunTowerRaisePower2VFX},
        {"sunTowerRaisePower3VFX", c.sunTowerRaisePower3VFX},
        {"sunTowerFullPowerVFX", c.sunTowerFullPowerVFX},
        {"sunTowerExploseVFX", c.sunTowerExploseVFX},
        {"sunTowerGlowVFX", c.sunTowerGlowVFX},
        {"sunTowerDeathVFX", c.sunTowerDeathVFX},
        {"sunTowerEnterDeathVFX", c.sunTowerEnterDeathVFX},
        {"sunTowerHugeDamage", c.sunTowerHugeDamage},
    };
    for (size_t i = 0; i < c.enemyDamageVFX.size(); ++i)
        rows.push_back({"enemyDamageVFX[" + std::to_string(i) + "]", c.enemyDamageVFX[i]});
    for (size_t i = 0; i < c.enemyDeathVFX.size(); ++i)
        rows.push_back({"enemyDeathVFX[" + std::to_string(i) + "]", c.enemyDeathVFX[i]});

    const Vec3 at{4, 3, 0};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_FALSE(row.ref.empty()) << "no template named";
        GameObject* object = row.ref.name.rfind("game/vfx/Line", 0) == 0
                                 ? vfx->InitLineVFX(row.ref, at, at + Vec3{2, 0, 0}, 0, 0.3f, 0.05f, 0.3f)
                                 : vfx->InitBulletExploseVFX(row.ref, at, 1.5f);
        ASSERT_NE(object, nullptr) << row.ref.name << " does not build";
        const uint64_t id = object->id();
        const bool line = object->getComponent<LineVFX>() != nullptr;
        ASSERT_TRUE(line || object->getComponent<PooledEffect>()) << "neither a pooled effect nor a line";
        std::vector<ParticleEmitter*> emitters;
        object->getComponentsInChildren(emitters, true);
        int budget = 0, shown = 0;
        for (ParticleEmitter* e : emitters)
            budget += e->effect().maxParticles;
        // Hundreds play at once in a fight: tower and bullet effects stay small; a boss's death burst is
        // the one big exception.
        EXPECT_LE(budget, row.ref.name.rfind("game/vfx/", 0) == 0 ? 32 : 72);

        const bool held = Held(*object);
        int frames = 0;
        for (; frames < 5 * 60 && object->activeSelf(); ++frames) {
            session.frame();
            for (ParticleEmitter* e : emitters)
                shown = std::max(shown, e->particleCount());
        }
        if (!line) {
            EXPECT_GT(shown, 0) << "shows nothing";
        }
        if (held) {
            // Held effects stay until their tower lets them go.
            EXPECT_TRUE(object->activeSelf());
            PoolManager::Instance()->PushObject(object);
        } else {
            EXPECT_FALSE(object->activeSelf()) << "still out after " << frames << " frames";
        }
        // The next request reuses it.
        GameObject* again = PoolManager::Instance()->GetObject(row.ref);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->id(), id);
        PoolManager::Instance()->PushObject(again);
    }
}

// A reused effect starts from its template's turn and size, not from the last use's; and the effects of
// what the player does in the paused preparation play on real time.
TEST(VFXContent, ReuseStartsFromTheTemplateAndPlayerActionsPlayWhilePaused) {
    TempDir dir;
    tools::GameSession session;
    tools::GameSetupOptions options;
    options.dataDir = dir.str();
    Diagnostics diag;
    ASSERT_TRUE(session.start(options, diag)) << diag.toString();
    VFXManager* vfx = VFXManager::Instance();
    ASSERT_TRUE(vfx && vfx->VFXData);
    PoolManager* pool = PoolManager::Instance();

    for (int use = 0; use < 3; ++use) {
        GameObject* object = vfx->InitEnemyDamageVFX(EnemyBodyType::Small, {1, 1, 0}, {0, 1}, 0.5f);
        ASSERT_NE(object, nullptr);
        SCOPED_TRACE(use);
        EXPECT_NEAR(object->transform().rotation(), 90.0f, 1e-3f);
        EXPECT_NEAR(object->transform().localScale().x, 1.0f, 1e-5f);
        pool->PushObject(object);
    }

    session.world().time().setTimeScale(0);
    GameObject* build = vfx->InitVFX(vfx->VFXData->towerBuild, {2, 2, 0}, {});
    ASSERT_NE(build, nullptr);
    int frames = 0;
    for (; frames < 5 * 60 && build->activeSelf(); ++frames)
        session.frame();
    EXPECT_FALSE(build->activeSelf()) << "a build effect stands still while the game is paused";
}

} // namespace
} // namespace hs::game::test
