// Audio channels and the same-sound cooldown, the object pool, effect levels and popup colours.
#include <gtest/gtest.h>

#include "engine/core/template_library.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_emitter.h"
#include "game/core/game_content.h"
#include "game/core/game_registry.h"
#include "game/services/auto_push_into_pool.h"
#include "game/services/line_vfx.h"
#include "game/services/vfx_manager.h"
#include "tests/game/game_fixture.h"

namespace hs::game {
namespace {

using test::GameTest;

// Counts how often a clip is in the audio manager's record of played sounds; each comparison adds
// 0 or 1. The record is not emptied between checks, so the expected counts below are running
// totals.
int Plays(const AudioManager& audio, const std::string& clip) {
    int n = 0;
    for (auto& p : audio.PlayedSounds())
        n += p.clip == clip;
    return n;
}

TEST_F(GameTest, SameSoundWithinTheCooldownIsDropped) {
    auto* audio = AudioManager::Instance();
    // Tick gives the manager the time that cooldowns are measured by, so the three sounds below
    // all fall at 10.0. The cooldown belongs to a clip: "death" plays at the very moment the
    // second "hit" is dropped.
    audio->Tick(10.0);
    audio->PlaySoundEffect(AudioType::SE, "hit");
    audio->PlaySoundEffect(AudioType::SE, "hit");
    audio->PlaySoundEffect(AudioType::SE, "death");
    EXPECT_EQ(Plays(*audio, "hit"), 1);
    EXPECT_EQ(Plays(*audio, "death"), 1);
    audio->Tick(10.05);
    audio->PlaySoundEffect(AudioType::SE, "hit");
    EXPECT_EQ(Plays(*audio, "hit"), 1) << "0.05 s later it is still cooling down";
    audio->Tick(10.1);
    audio->PlaySoundEffect(AudioType::SE, "hit");
    EXPECT_EQ(Plays(*audio, "hit"), 2) << "0.1 s later it plays";
    // An empty clip name and an empty list to choose from are both accepted and add nothing, so
    // the total stays at 3: hit, death, hit.
    audio->PlaySoundEffect(AudioType::SE, "");
    audio->PlaySoundEffect(AudioType::SE, std::vector<std::string>{});
    EXPECT_EQ(audio->PlayedSounds().size(), 3u);
}

TEST_F(GameTest, MusicChangeFadesThroughSilenceFromTheCurrentVolume) {
    auto* audio = AudioManager::Instance();
    std::vector<std::string> started;
    AudioManager::Output out;
    // Recording the clips at the output shows when a piece really starts, not just when it was
    // asked for.
    out.playMusic = [&](AudioType, const std::string& clip, bool) { started.push_back(clip); };
    audio->SetOutput(out);
    audio->Tick(0);
    audio->PlayLoopMusic(AudioType::BGM, "map", true);
    audio->FadeOutLoopMusic(AudioType::BGM, 2);
    audio->Tick(1);
    EXPECT_NEAR(audio->BGMSource.volume, 0.5f, 1e-4f);
    // Fading in cancels the fade-out; silence is reached from 0.5 over the new duration, then up again.
    audio->FadeInLoopMusic(AudioType::BGM, "battle", 1);
    // Half of the one-second fade from 0.5 has passed, which leaves 0.25. The old clip is still
    // the only one started.
    audio->Tick(1.5);
    EXPECT_NEAR(audio->BGMSource.volume, 0.25f, 1e-4f);
    EXPECT_EQ(started, std::vector<std::string>{"map"});
    // Silence comes at 1 + 1 = 2 s, and only then does the clip change. The climb back to full
    // volume takes another whole second, so the given duration holds for each half of the change.
    audio->Tick(2.0);
    EXPECT_EQ(started, (std::vector<std::string>{"map", "battle"}));
    EXPECT_TRUE(audio->BGMSource.loop);
    audio->Tick(3.0);
    EXPECT_NEAR(audio->BGMSource.volume, 1.0f, 1e-4f);
    audio->PlayLoopMusic(AudioType::BGM, "", true);
    EXPECT_EQ(audio->BGMSource.clip, "battle") << "no clip changes nothing";
    EXPECT_EQ(audio->GetAudioSource(static_cast<AudioType>(9)), nullptr);
}

class PoolTest : public GameTest {
  protected:
    // The template goes into the library before the world gets its content system. That system is
    // handed a pointer, so the library has to stay in place while the world uses it.
    void SetUp() override {
        GameTest::SetUp();
        registerGameComponents(library.components());
        Diagnostics diag;
        ASSERT_TRUE(library.add("vfx/Spark",
                                Json::parse(R"({"name": "Spark", "transform": {"rotation": 30}})"), diag))
            << diag.toString();
        world->addSystem<GameContent>(&library);
    }
    TemplateLibrary library;
};

TEST_F(PoolTest, ObjectsAreReusedInTheOrderTheyCameBack) {
    auto* pool = PoolManager::Instance();
    GameObject* a = pool->GetObject({"vfx/Spark"});
    GameObject* b = pool->GetObject({"vfx/Spark"});
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->name(), "vfx/Spark");
    EXPECT_EQ(a->transform().position(), Vec3(-1000, -1000, 0));
    // Each template has its own parent under the shared root, named after it with the slash turned
    // into an underscore and "Pool" added.
    EXPECT_EQ(a->transform().parent()->gameObject().name(), "vfx_SparkPool");
    EXPECT_EQ(a->transform().root().gameObject().name(), "ObjectPool");
    // b goes back first and comes out first, so the pool is a queue and not a stack.
    pool->PushObject(b);
    pool->PushObject(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pool->GetObject({"vfx/Spark"}), b);
    EXPECT_EQ(pool->GetObject({"vfx/Spark"}), a);
    EXPECT_EQ(pool->GetObject({"vfx/Missing"}), nullptr);

    // After a scene change the pool forgets its objects; the next request makes a fresh one.
    pool->ClearObject();
    // The pool forgets its pointers before the objects go, otherwise the next request could hand
    // out a destroyed one.
    world->destroySceneObjects();
    world->flushDestroyed();
    GameObject* c = pool->GetObject({"vfx/Spark"});
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->activeInHierarchy());
}

TEST_F(PoolTest, EffectsAreOrientedAndSized) {
    auto& vfx = world->createObject("VFX").addComponent<VFXManager>();
    // The direction (0, 5) points at 90 degrees, and the template's own 30 are added to it, giving
    // 120.
    GameObject* o = vfx.InitVFX({"vfx/Spark"}, {2, 3, 0}, {0, 5});
    ASSERT_NE(o, nullptr);
    EXPECT_NEAR(o->transform().rotation(), 120, 1e-3) << "the template's 30 degrees turned to face +y";
    // The last argument acts as a radius: 1.5 gives a scale of 3 in x and y, while z stays 1.
    GameObject* e = vfx.InitBulletExploseVFX({"vfx/Spark"}, {0, 0, 0}, 1.5f);
    EXPECT_EQ(e->transform().localScale(), Vec3(3, 3, 1));

    vfx.particalLevelDelta = -2;
    EXPECT_EQ(vfx.EnemyEffectLevel(EnemyBodyType::Normal), 0);
    EXPECT_LT(vfx.EnemyEffectLevel(EnemyBodyType::Small), 0);
    EXPECT_EQ(vfx.EnemyEffectLevel(EnemyBodyType::Boss), 4);
}

TEST_F(PoolTest, EffectsGoBackToThePoolWhenTheirTimeIsOver) {
    // A particle effect of half a second, turned since it was made: reuse restores its rotation.
    GameObject& spark = world->createObject("vfx/Burst");
    // The object stays inactive while it is put together, so its components wake with the effect
    // and the 15 degrees already set. The turn to 80 comes after waking and must not be the
    // rotation that is restored.
    spark.setActive(false);
    auto& emitter = spark.addComponent<ParticleEmitter>();
    ParticleEffect effect;
    effect.duration = 0.5f;
    effect.loop = false;
    emitter.setEffect(effect);
    spark.transform().setLocalRotation(15);
    spark.addComponent<AutoPushIntoPool>();
    spark.setActive(true);
    spark.transform().setLocalRotation(80);
    RunUntil([&] { return !spark.activeSelf(); }, 2);
    EXPECT_FALSE(spark.activeSelf());
    EXPECT_NEAR(world->time().time(), 0.5 + kFrame, 0.05);
    // The library has no "vfx/Burst" template, so getting this very object back proves that it was
    // pushed into the pool under its name.
    EXPECT_EQ(PoolManager::Instance()->GetObject({"vfx/Burst"}), &spark);
    EXPECT_FLOAT_EQ(spark.transform().localRotation(), 15);

    // A line: 0.1 s delay, 0.1 s in, 0.2 s shown, 0.1 s out, then back to the pool.
    GameObject& lineObject = world->createObject("vfx/Line");
    lineObject.setActive(false);
    auto& line = lineObject.addComponent<LineRenderer>();
    auto& vfx = lineObject.addComponent<LineVFX>();
    vfx.startColor = Color(1, 1, 1, 0);
    vfx.endColor = Color(1, 1, 1, 1);
    lineObject.setActive(true);
    // The four times add up to 0.5 s, the total checked at the end.
    vfx.Init({0, 0, 0}, {3, 4, 0}, 0.1f, 0.2f, 0.1f, 0.1f);
    ASSERT_EQ(line.pointCount(), 2u);
    EXPECT_EQ(line.points()[1], Vec2(3, 4));
    double start = world->time().time();
    // Phase 2 is the one where the line is fully shown, so its alpha has reached that of the end
    // colour.
    RunUntil([&] { return vfx.phrase == 2; }, 1);
    EXPECT_FLOAT_EQ(line.startColor().a, 1);
    RunUntil([&] { return !lineObject.activeSelf(); }, 2);
    EXPECT_NEAR(world->time().time() - start, 0.5, 0.15) << "each of its phases ends on a whole game tick";
    EXPECT_FLOAT_EQ(line.startColor().a, 0);
}

TEST(PopupText, ColoursByValueAndNeonLevel) {
    // The entry with the highest threshold not above the value wins: 150 takes the colour of 100.
    // A value below the first threshold still gets the first colour.
    std::vector<ValueColorList> list{{0, Color(1, 0, 0)}, {100, Color(0, 1, 0)}, {1000, Color(0, 0, 1)}};
    EXPECT_EQ(PopupTextManager::GetColor(list, 150), Color(0, 1, 0));
    EXPECT_EQ(PopupTextManager::GetColor(list, -5), Color(1, 0, 0));
    EXPECT_EQ(PopupTextManager::GetColor(list, 5000), Color(0, 0, 1));
    PopupTextManager popups;
    // Five colours leave the indexes 0 to 4, and level 9 is held at the last one.
    popups.neonColors.resize(5);
    EXPECT_EQ(popups.NeonColorIndex(9), 4);
    EXPECT_EQ(popups.NeonColorIndex(0), 0);
}

} // namespace
} // namespace hs::game
