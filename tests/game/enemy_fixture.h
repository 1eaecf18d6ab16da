// A game world for enemy, bullet and spawning tests (see content_fixture.h) with small enemy and bullet
// kinds whose data the test owns.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/physics/circle_collider_2d.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_kinds.h"
#include "game/towers/bullets/bullet_kinds.h"
#include "game/towers/tower.h"
#include "tests/game/content_fixture.h"

namespace hs::game::test {

// A kind that costs 1, weighs 1, has 100 health and moves at up to 2 units a second.
inline EnemyData_SO MakeEnemyData(const std::string& type, int health = 100) {
    EnemyData_SO d;
    d.enemyType = type;
    d.enemyStrength = 1;
    d.enemySpawnValue = 1;
    d.baseMaxHealth = health;
    d.attackPower = 10;
    d.attackTime = 1;
    d.maxSpeed = 2;
    d.acceleration = 8;
    d.rotateSpeed = 6;
    d.bounceSpeed = 1;
    d.minInitSpeed = 3;
    d.maxInitSpeed = 4;
    return d;
}

class EnemyWorldTest : public ContentWorldTest {
  protected:
    void SetUp() override {
        ContentWorldTest::SetUp();
        if (HasFatalFailure()) return;
        for (auto& d : config.difficultyConfigs)
            d.hpRate = 1;
        registerEnemyComponents(library.components());
        registerBulletComponents(library.components());
    }

    static int Layer(const char* name) { return LayerMask::nameToLayer(name); }

    // An enemy kind under "enemies/<name>" with a circle body of the given radius.
    EnemyData_SO& AddEnemyKind(const std::string& name, EnemyData_SO data, float radius = 0.25f,
                               const std::string& type = "Enemy") {
        EnemyData_SO& stored = assets.add("enemies/data/" + name + ".json", std::move(data));
        Json t = {{"name", name},
                  {"layer", Layer("Enemy")},
                  {"components",
                   {{{"type", "Rigidbody2D"}, {"gravityScale", 0}, {"fixedRotation", true}},
                    {{"type", "CircleCollider2D"}, {"radius", radius}},
                    {{"type", type}, {"enemyData", "enemies/data/" + name + ".json"}}}}};
        AddTemplate("enemies/" + name, t);
        return stored;
    }
    void AddTemplate(const std::string& name, const Json& json) {
        Diagnostics diag;
        ASSERT_TRUE(library.add(name, json, diag, name + ".json")) << diag.toString();
    }

    TargetPosition* AddWaypoint(Vec2 at, float radio = 0.5f) {
        GameObject& o = world->createObject("Waypoint");
        o.transform().setPosition({at.x, at.y, 0});
        auto& w = o.addComponent<TargetPosition>();
        w.radio = radio;
        return &w;
    }
    SharedTargetList Route(std::initializer_list<Vec2> points, float radio = 0.5f) {
        auto list = std::make_shared<TargetList>();
        for (Vec2 p : points)
            list->push_back(AddWaypoint(p, radio));
        return list;
    }

    // An enemy from the pool placed at `at` heading for waypoint 0 of the route.
    Enemy* Spawn(const std::string& name, Vec2 at, SharedTargetList route = nullptr, float rate = 1) {
        GameObject* o = PoolManager::Instance()->GetObject({"enemies/" + name});
        if (!o) return nullptr;
        Enemy* e = o->getComponent<Enemy>();
        e->Init({at.x, at.y, 0}, rate, route ? route : std::make_shared<TargetList>(), 0, false, false);
        return e;
    }
    // Active enemies of the pool, or of one kind.
    std::vector<Enemy*> LiveEnemies(const std::string& name = "") const {
        std::vector<Enemy*> out;
        for (Enemy* e : world->findObjectsOfType<Enemy>())
            if (name.empty() || e->gameObject().name() == "enemies/" + name) out.push_back(e);
        return out;
    }
    // A tower of the given kind and data, placed at `at`; the fixture keeps the data (towers outlive the
    // test body: they go with the world in TearDown).
    template <class T = Tower> T* AddTower(const TowerData_SO& kind, Vec2 at, float radius = 0.45f) {
        TowerData_SO& data = keptTowerData.emplace_back(kind);
        GameObject& o = world->createObject("Tower");
        o.setActive(false);
        o.setLayer(Layer("Tower"));
        o.transform().setPosition({at.x, at.y, 0});
        o.addComponent<CircleCollider2D>().setRadius(radius);
        T& t = o.addComponent<T>();
        t.towerData.ptr = &data;
        o.setActive(true);
        return &t;
    }
    // Records that objects of the world point at, kept until the world is gone.
    template <class T> T& Keep(T record) {
        return assets.add("kept/" + std::to_string(kept_++), std::move(record));
    }

    std::deque<TowerData_SO> keptTowerData;

  private:
    int kept_ = 0;
};

} // namespace hs::game::test
