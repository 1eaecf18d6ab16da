// The physics system of a world: Box2D stepped in the fixed step, contacts delivered after each step,
// and the queries towers and bullets use (circle overlap, ray cast, closest point).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/system.h"
#include "engine/physics/collision_layers.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_types.h"

class b2World;
class b2Body;
class b2Contact;

namespace hs {

class Collider2D;
class Component;
class Rigidbody2D;
class SpatialGrid;
struct LayerConfig;

// Reached as world.system<PhysicsWorld>(); bodies and colliders add themselves when they activate.
// Each fixed step: pending colliders are placed, transforms moved since the last step are taken, Box2D
// steps, moving bodies write their transforms back and the query grid follows, then contacts go out:
// trigger entries first, then one collision-stay per touching solid pair, never from inside Box2D.
// A callback may deactivate or destroy anything; later contacts of what it removed are skipped.
class PhysicsWorld final : public System {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current world's physics, or null when it has none.
    static PhysicsWorld* current();

    // Layer names and the collision matrix; existing colliders are refiltered.
    void setLayers(const LayerConfig& config);
    const CollisionLayers& layers() const { return layers_; }

    Vec2 gravity() const;
    void setGravity(Vec2 g);
    void setIterations(int velocityIterations, int positionIterations);
    // Side of a query-grid cell in world units (the grid is rebuilt).
    void setQueryCellSize(float size);
    float queryCellSize() const;

    void fixedUpdate(float dt) override { step(dt); }
    // One step of dt seconds with everything fixedUpdate does (tests and tools call it directly).
    void step(float dt);
    // Takes transforms moved and layers changed since the last step now, so queries see them before
    // the next step (Rigidbody2D::setPosition needs no sync).
    void syncTransforms();

    // Queries see positions after the latest step, teleports through Rigidbody2D, and colliders
    // activated or deactivated since; transform edits and layer changes after syncTransforms() or the
    // next step. (A search never visits the objects it passes over, which keeps it fast.)
    //
    // Every collider on the mask within `radius` of `center` (touching counts), triggers included,
    // ordered by Collider2D::id(). `out` is cleared first; returns the count.
    int overlapCircle(Vec2 center, float radius, LayerMask mask, std::vector<Collider2D*>& out);
    // The first collider on the mask containing the point (lowest id), or null.
    Collider2D* overlapPoint(Vec2 point, LayerMask mask);
    // The nearest collider on the mask along the ray within `distance` (triggers included). A ray that
    // starts inside a collider hits it at distance 0 with the normal against the ray. Ties go to the
    // lower id. A zero direction hits nothing.
    std::optional<RaycastHit> raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask);
    // The point of the collider nearest to `point` (`point` itself when inside).
    Vec2 closestPoint(const Collider2D& collider, Vec2 point) const;

    // Real seconds the parts of the latest step took, for benchmarks.
    struct StepProfile {
        double pull = 0, box2d = 0, push = 0, collect = 0, deliver = 0;
    };
    const StepProfile& lastStepProfile() const { return profile_; }

    int bodyCount() const { return static_cast<int>(bodies_.size()); }
    int colliderCount() const { return static_cast<int>(colliders_.size()); }
    // The Box2D world itself, for tools and benchmarks; bodies made through it are not tracked here.
    b2World& box2d() { return *b2world_; }

  private:
    friend class Rigidbody2D;
    friend class Collider2D;
    class ContactListener;
    struct TriggerRecord;
    struct CollisionRecord;

    // Rigidbody2D and Collider2D call these from their hooks.
    void addBody(Rigidbody2D& rb);
    void removeBody(Rigidbody2D& rb);
    void ensureBody(Rigidbody2D& rb);
    void attach(Collider2D& c);
    void detach(Collider2D& c);
    void requestAttach(Collider2D& c);
    void rebuildShape(Collider2D& c);
    void teleportBody(Rigidbody2D& rb);
    void bulletChanged(bool on);

    bool alive(const Collider2D* c) const;
    template <class F> void sendToObjects(Collider2D* self, Collider2D* other, bool trigger, F&& send);
    void flushPending();
    void pullTransforms();
    void pushTransforms();
    void collectCollisions();
    // The components of the collider's object (and body's object) that have the hook.
    const std::vector<Component*>& listeners(Collider2D& c, bool trigger);
    void deliver();
    Rigidbody2D* findRigidbody(const Collider2D& c) const;
    b2Body* bodyOf(const Collider2D& c) const;
    void placeShape(Collider2D& c);
    // rebuildFollows: the grid is rebuilt before the next query, so the move need not be tracked.
    void updateWorldShape(Collider2D& c, bool rebuildFollows = false);
    void updateBodyColliders(b2Body* body, bool rebuildFollows = false);
    void prepareQuery();
    void sortById(std::vector<Collider2D*>& out);
    uint16_t categoryOf(int layer) const;
    void applyFilter(Collider2D& c);

    std::unique_ptr<b2World> b2world_;
    std::unique_ptr<ContactListener> listener_;
    std::unique_ptr<SpatialGrid> grid_;
    CollisionLayers layers_;
    int velocityIterations_ = 8;
    int positionIterations_ = 3;
    int bulletCount_ = 0;
    uint32_t nextColliderId_ = 1;
    uint64_t attachCount_ = 0;
    uint64_t deliveryStart_ = 0; // attachCount_ when the contacts of this step began to go out
    bool stepping_ = false;
    bool gridStale_ = false; // moved shapes were stored without the grid being built again
    StepProfile profile_;

    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<Collider2D*> pending_;
    std::vector<TriggerRecord> triggers_;
    std::vector<CollisionRecord> collisions_;
    std::vector<b2Contact*> touching_;      // reported touching during the step, in contact-list order
    int sleepers_ = 0, sleepersAtStep_ = 0; // tracked moving bodies asleep after the last step
    std::vector<uint32_t> foundIds_;
    std::vector<Collider2D*> sorted_;
    std::vector<uint64_t> order_;
};

} // namespace hs
