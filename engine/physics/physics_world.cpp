// PhysicsWorld: the Box2D world, transform sync, contact collection and delivery, and the queries.
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <box2d/box2d.h>
#include <chrono>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/layer_config.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/spatial_grid.h"

namespace hs {

namespace {
// Box2D asserts on degenerate shapes; a shrunk-to-nothing object keeps a speck of a shape.
constexpr float kMinExtent = 0.001f;

Collider2D* colliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

b2BodyType toBox2d(BodyType t) {
    switch (t) {
    case BodyType::Kinematic:
        return b2_kinematicBody;
    case BodyType::Static:
        return b2_staticBody;
    default:
        return b2_dynamicBody;
    }
}

Vec2 rotate(Vec2 v, float c, float s) {
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// Body-relative pose of a transform, in the body's frame (no scale).
void relativePose(const b2Body* body, const Transform& t, Vec2& pos, float& rotDeg) {
    b2Vec2 p = b2MulT(body->GetTransform(), b2Vec2(t.position2D().x, t.position2D().y));
    pos = {p.x, p.y};
    rotDeg = t.rotation() - body->GetAngle() * kRad2Deg;
}

// Turning the body changes none of its shapes: centred circles only.
bool turnsFreely(const b2Body* body) {
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        if (f->GetType() != b2Shape::e_circle) return false;
        const b2Vec2& c = static_cast<const b2CircleShape*>(f->GetShape())->m_p;
        if (c.x != 0 || c.y != 0) return false;
    }
    return true;
}

// A solid contact of this sleeping body touches a body that is at rest too.
bool restsAgainstResting(b2Body* body) {
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
        const b2Contact* k = e->contact;
        if (!k->IsTouching() || k->GetFixtureA()->IsSensor() || k->GetFixtureB()->IsSensor()) continue;
        if (e->other->GetType() == b2_staticBody || !e->other->IsAwake()) return true;
    }
    return false;
}

bool near(Vec2 a, Vec2 b) {
    return std::fabs(a.x - b.x) <= 1e-4f && std::fabs(a.y - b.y) <= 1e-4f;
}

} // namespace

struct PhysicsWorld::TriggerRecord {
    Collider2D* a;
    Collider2D* b;
};

struct PhysicsWorld::CollisionRecord {
    Collider2D* a;
    Collider2D* b;
    Vec2 normal;     // from a towards b
    Vec2 velocityAB; // b's velocity relative to a
    int count;
    ContactPoint2D points[Collision2D::kMaxPoints];
};

// Records trigger entries while Box2D steps; nothing of ours runs inside the solver.
class PhysicsWorld::ContactListener final : public b2ContactListener {
  public:
    explicit ContactListener(PhysicsWorld& w) : w_(w) {}
    void BeginContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        if (!fa->IsSensor() && !fb->IsSensor()) return;
        Collider2D* a = colliderOf(fa);
        Collider2D* b = colliderOf(fb);
        w_.triggers_.push_back({a, b});
    }
    // Box2D calls this for each touching solid contact as it walks its contact list, so the touching ones
    // are known in list order without a second walk over every pair whose boxes merely overlap.
    void PreSolve(b2Contact* contact, const b2Manifold*) override { w_.touching_.push_back(contact); }

  private:
    PhysicsWorld& w_;
};

PhysicsWorld::PhysicsWorld()
    : b2world_(std::make_unique<b2World>(b2Vec2(0, 0))), listener_(std::make_unique<ContactListener>(*this)),
      grid_(std::make_unique<SpatialGrid>(2.0f)) {
    b2world_->SetContactListener(listener_.get());
    // Time of impact only while some body asks for it (see Rigidbody2D::setBullet).
    b2world_->SetContinuousPhysics(false);
}

PhysicsWorld::~PhysicsWorld() {
    // Normally empty: the world frees its objects before its systems.
    for (auto* c : colliders_) {
        c->attached_ = false;
        c->fixture_ = nullptr;
        c->ownBody_ = nullptr;
        c->rigidbody_ = nullptr;
        c->physics_ = nullptr;
    }
    for (auto* c : pending_)
        c->physics_ = nullptr;
    for (auto* rb : bodies_) {
        rb->body_ = nullptr;
        rb->physics_ = nullptr;
    }
    b2world_->SetContactListener(nullptr);
}

PhysicsWorld* PhysicsWorld::current() {
    World* w = World::current();
    return w ? w->getSystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::setLayers(const LayerConfig& config) {
    layers_ = CollisionLayers(config);
    for (auto* c : colliders_)
        applyFilter(*c);
}

Vec2 PhysicsWorld::gravity() const {
    b2Vec2 g = b2world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::setGravity(Vec2 g) {
    b2world_->SetGravity({g.x, g.y});
}

void PhysicsWorld::setIterations(int velocityIterations, int positionIterations) {
    velocityIterations_ = std::max(1, velocityIterations);
    positionIterations_ = std::max(1, positionIterations);
}

float PhysicsWorld::queryCellSize() const {
    return grid_->cellSize();
}

void PhysicsWorld::setQueryCellSize(float size) {
    grid_ = std::make_unique<SpatialGrid>(size);
    for (auto* c : colliders_)
        c->gridRef_ = grid_->add(c, c->id_, c->syncedLayer_, c->world_);
    grid_->rebuild();
    gridStale_ = false;
}

uint16_t PhysicsWorld::categoryOf(int layer) const {
    return layer >= 0 && layer < LayerConfig::kMaxLayers ? static_cast<uint16_t>(1u << layer) : 0;
}

void PhysicsWorld::applyFilter(Collider2D& c) {
    int layer = c.gameObject().layer();
    c.syncedLayer_ = layer;
    if (c.gridRef_ >= 0) grid_->setLayer(c.gridRef_, layer);
    if (!c.fixture_) return;
    if (layer < 0 || layer >= LayerConfig::kMaxLayers)
        Log::warning("Physics: object \"" + c.gameObject().name() + "\" is on layer " +
                     std::to_string(layer) + ", outside 0.." + std::to_string(LayerConfig::kMaxLayers - 1) +
                     "; it collides with nothing");
    b2Filter f;
    f.categoryBits = categoryOf(layer);
    f.maskBits = layers_.collisionMask(layer);
    f.groupIndex = 0;
    c.fixture_->SetFilterData(f);
}

// ---- bodies ----

void PhysicsWorld::addBody(Rigidbody2D& rb) {
    ensureBody(rb);
    // Colliders below that belonged elsewhere (a static collider, or an ancestor's body) move here.
    std::vector<Collider2D*> below;
    rb.gameObject().getComponentsInChildren(below);
    for (auto* c : below)
        if (c->attached_ && c->isActiveAndEnabled() && c->rigidbody_ != findRigidbody(*c)) {
            detach(*c);
            attach(*c);
        }
}

void PhysicsWorld::ensureBody(Rigidbody2D& rb) {
    if (rb.body_) return;
    const Transform& t = rb.transform();
    b2BodyDef def;
    def.type = toBox2d(rb.type_);
    Vec3 p = t.position();
    def.position.Set(p.x, p.y);
    def.angle = t.rotation() * kDeg2Rad;
    def.linearVelocity.Set(rb.pendingVelocity_.x, rb.pendingVelocity_.y);
    def.angularVelocity = rb.pendingAngularVelocity_;
    def.linearDamping = rb.linearDamping_;
    def.angularDamping = rb.angularDamping_;
    def.gravityScale = rb.gravityScale_;
    def.fixedRotation = rb.fixedRotation_;
    def.bullet = rb.bullet_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = b2world_->CreateBody(&def);
    rb.pendingVelocity_ = {};
    rb.pendingAngularVelocity_ = 0;
    rb.physics_ = this;
    rb.syncedPosition_ = p;
    rb.syncedRotation_ = t.rotation();
    rb.index_ = static_cast<int>(bodies_.size());
    bodies_.push_back(&rb);
    if (rb.bullet_) bulletChanged(true);
    rb.refreshMass();
}

void PhysicsWorld::removeBody(Rigidbody2D& rb) {
    if (!rb.body_) return;
    for (b2Fixture* f = rb.body_->GetFixtureList(); f; f = f->GetNext()) {
        Collider2D* c = colliderOf(f);
        if (c->gridRef_ >= 0) grid_->remove(c->gridRef_);
        c->gridRef_ = -1;
        c->fixture_ = nullptr;
        c->rigidbody_ = nullptr;
        c->attached_ = false;
        Collider2D* last = colliders_.back();
        colliders_[static_cast<size_t>(c->index_)] = last;
        last->index_ = c->index_;
        colliders_.pop_back();
        c->index_ = -1;
        // The body went but the collider stays (only the Rigidbody2D was disabled): find it a new home.
        if (c->isActiveAndEnabled() && !c->isDestroyed()) requestAttach(*c);
    }
    if (rb.bullet_) bulletChanged(false);
    b2world_->DestroyBody(rb.body_);
    rb.body_ = nullptr;
    Rigidbody2D* last = bodies_.back();
    bodies_[static_cast<size_t>(rb.index_)] = last;
    last->index_ = rb.index_;
    bodies_.pop_back();
    rb.index_ = -1;
}

void PhysicsWorld::bulletChanged(bool on) {
    bulletCount_ += on ? 1 : -1;
}

void PhysicsWorld::teleportBody(Rigidbody2D& rb) {
    const Transform& t = rb.transform();
    Vec3 p = t.position();
    float rot = t.rotation();
    rb.body_->SetTransform({p.x, p.y}, rot * kDeg2Rad);
    if (rb.type_ != BodyType::Static) rb.body_->SetAwake(true);
    rb.syncedPosition_ = p;
    rb.syncedRotation_ = rot;
    updateBodyColliders(rb.body_);
}

// ---- colliders ----

Rigidbody2D* PhysicsWorld::findRigidbody(const Collider2D& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (auto* rb = t->gameObject().getComponent<Rigidbody2D>(); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

void PhysicsWorld::requestAttach(Collider2D& c) {
    if (c.pendingAttach_) return;
    c.pendingAttach_ = true;
    pending_.push_back(&c);
}

void PhysicsWorld::flushPending() {
    while (!pending_.empty()) {
        auto list = std::move(pending_);
        pending_.clear();
        for (auto* c : list) {
            if (!c->pendingAttach_) continue;
            c->pendingAttach_ = false;
            if (c->isActiveAndEnabled() && !c->isDestroyed() && !c->attached_) attach(*c);
        }
    }
}

void PhysicsWorld::attach(Collider2D& c) {
    if (c.pendingAttach_) {
        c.pendingAttach_ = false;
        pending_.erase(std::remove(pending_.begin(), pending_.end(), &c), pending_.end());
    }
    if (c.attached_) return;
    c.physics_ = this;
    if (c.id_ == 0) c.id_ = nextColliderId_++;
    c.attachStamp_ = ++attachCount_;
    Rigidbody2D* rb = findRigidbody(c);
    if (rb) {
        ensureBody(*rb);
        c.rigidbody_ = rb;
    } else {
        const Transform& t = c.transform();
        b2BodyDef def;
        def.type = b2_staticBody;
        Vec3 p = t.position();
        def.position.Set(p.x, p.y);
        def.angle = t.rotation() * kDeg2Rad;
        c.ownBody_ = b2world_->CreateBody(&def);
        c.syncedPosition_ = p;
        c.syncedRotation_ = t.rotation();
    }
    placeShape(c);
    b2Body* body = bodyOf(c);
    b2FixtureDef def;
    b2CircleShape circle;
    b2PolygonShape box;
    if (c.kind_ == ColliderShape::Circle) {
        circle.m_p.Set(c.bodyCenter_.x, c.bodyCenter_.y);
        circle.m_radius = c.scaledRadius_;
        def.shape = &circle;
    } else {
        box.SetAsBox(c.scaledHalf_.x, c.scaledHalf_.y, {c.bodyCenter_.x, c.bodyCenter_.y}, c.bodyAngle_);
        def.shape = &box;
    }
    def.density = 1;
    def.friction = c.friction_;
    def.restitution = c.restitution_;
    def.isSensor = c.trigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    c.fixture_ = body->CreateFixture(&def);
    applyFilter(c);
    c.attached_ = true;
    c.index_ = static_cast<int>(colliders_.size());
    colliders_.push_back(&c);
    updateWorldShape(c);
    if (rb) rb->refreshMass();
}

void PhysicsWorld::detach(Collider2D& c) {
    if (c.pendingAttach_) {
        c.pendingAttach_ = false;
        pending_.erase(std::remove(pending_.begin(), pending_.end(), &c), pending_.end());
    }
    if (!c.attached_) return;
    Rigidbody2D* rb = c.rigidbody_;
    if (c.ownBody_) {
        b2world_->DestroyBody(c.ownBody_);
    } else if (c.fixture_) {
        c.fixture_->GetBody()->DestroyFixture(c.fixture_);
    }
    if (c.gridRef_ >= 0) grid_->remove(c.gridRef_);
    c.gridRef_ = -1;
    c.ownBody_ = nullptr;
    c.fixture_ = nullptr;
    c.rigidbody_ = nullptr;
    c.attached_ = false;
    Collider2D* last = colliders_.back();
    colliders_[static_cast<size_t>(c.index_)] = last;
    last->index_ = c.index_;
    colliders_.pop_back();
    c.index_ = -1;
    if (rb && rb->body_) rb->refreshMass();
}

b2Body* PhysicsWorld::bodyOf(const Collider2D& c) const {
    return c.ownBody_ ? c.ownBody_ : (c.rigidbody_ ? c.rigidbody_->body_ : nullptr);
}

// Works out the shape relative to its body from the collider's transform.
void PhysicsWorld::placeShape(Collider2D& c) {
    const Transform& t = c.transform();
    Vec3 s = t.lossyScale();
    c.syncedScale_ = {s.x, s.y};
    float sx = std::fabs(s.x), sy = std::fabs(s.y);
    c.scaledRadius_ = std::max(c.radius_ * std::max(sx, sy), kMinExtent);
    c.scaledHalf_ = {std::max(c.halfSize_.x * sx, kMinExtent), std::max(c.halfSize_.y * sy, kMinExtent)};
    Vec2 scaledOffset{c.offset_.x * s.x, c.offset_.y * s.y};
    b2Body* body = bodyOf(c);
    if (c.ownBody_ || &c.rigidbody_->gameObject() == &c.gameObject()) {
        c.bodyCenter_ = scaledOffset;
        c.bodyAngle_ = 0;
        return;
    }
    // On a descendant of its body's object.
    Vec2 rel;
    float relRot;
    relativePose(body, t, rel, relRot);
    c.syncedLocalPose_ = rel;
    c.syncedLocalRotation_ = relRot;
    c.bodyCenter_ = rel + scaledOffset.rotated(relRot);
    c.bodyAngle_ = relRot * kDeg2Rad;
}

void PhysicsWorld::rebuildShape(Collider2D& c) {
    if (!c.attached_ || !c.fixture_) return;
    placeShape(c);
    b2Shape* shape = c.fixture_->GetShape();
    if (c.kind_ == ColliderShape::Circle) {
        auto* circle = static_cast<b2CircleShape*>(shape);
        circle->m_p.Set(c.bodyCenter_.x, c.bodyCenter_.y);
        circle->m_radius = c.scaledRadius_;
    } else {
        static_cast<b2PolygonShape*>(shape)->SetAsBox(c.scaledHalf_.x, c.scaledHalf_.y,
                                                      {c.bodyCenter_.x, c.bodyCenter_.y}, c.bodyAngle_);
    }
    // Changing the shape in place keeps its contacts, so a trigger already inside does not enter again.
    // Setting the same transform refreshes the broad-phase bounds.
    b2Body* body = c.fixture_->GetBody();
    body->SetTransform(body->GetPosition(), body->GetAngle());
    if (body->GetType() != b2_staticBody) body->SetAwake(true);
    if (c.rigidbody_) c.rigidbody_->refreshMass();
    updateWorldShape(c);
}

void PhysicsWorld::updateWorldShape(Collider2D& c, bool rebuildFollows) {
    const b2Transform& xf = c.fixture_->GetBody()->GetTransform();
    ColliderShape& w = c.world_;
    w.kind = c.kind_;
    b2Vec2 center = b2Mul(xf, b2Vec2(c.bodyCenter_.x, c.bodyCenter_.y));
    w.center = {center.x, center.y};
    if (c.kind_ == ColliderShape::Circle) {
        w.radius = c.scaledRadius_;
    } else {
        w.axisX = rotate({std::cos(c.bodyAngle_), std::sin(c.bodyAngle_)}, xf.q.c, xf.q.s);
        w.halfExtents = c.scaledHalf_;
    }
    if (c.gridRef_ < 0)
        c.gridRef_ = grid_->add(&c, c.id_, c.syncedLayer_, w);
    else if (rebuildFollows)
        grid_->store(c.gridRef_, w);
    else
        grid_->update(c.gridRef_, w);
}

void PhysicsWorld::updateBodyColliders(b2Body* body, bool rebuildFollows) {
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        updateWorldShape(*colliderOf(f), rebuildFollows);
}

// ---- stepping ----

void PhysicsWorld::syncTransforms() {
    flushPending();
    pullTransforms();
}

void PhysicsWorld::pullTransforms() {
    for (auto* rb : bodies_) {
        const Transform& t = rb->transform();
        Vec3 p = t.position();
        float rot = t.rotation();
        bool moved = p.x != rb->syncedPosition_.x || p.y != rb->syncedPosition_.y;
        if (!moved && rot == rb->syncedRotation_) continue;
        // Enemies spin their sprites every frame; a fixed-rotation body of centred circles need not follow.
        if (!moved && rb->fixedRotation_ && turnsFreely(rb->body_)) {
            rb->syncedRotation_ = rot;
            continue;
        }
        teleportBody(*rb);
    }
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D& c = *colliders_[i];
        if (c.gameObject().layer() != c.syncedLayer_) applyFilter(c);
        const Transform& t = c.transform();
        if (c.ownBody_) {
            Vec3 p = t.position();
            float rot = t.rotation();
            if (p.x != c.syncedPosition_.x || p.y != c.syncedPosition_.y || rot != c.syncedRotation_) {
                c.ownBody_->SetTransform({p.x, p.y}, rot * kDeg2Rad);
                c.syncedPosition_ = p;
                c.syncedRotation_ = rot;
                updateWorldShape(c);
            }
        }
        Vec3 s = t.lossyScale();
        bool changed = s.x != c.syncedScale_.x || s.y != c.syncedScale_.y;
        if (!changed && c.rigidbody_ && &c.rigidbody_->gameObject() != &c.gameObject()) {
            Vec2 rel;
            float relRot;
            relativePose(c.rigidbody_->body_, t, rel, relRot);
            changed = !near(rel, c.syncedLocalPose_) || std::fabs(relRot - c.syncedLocalRotation_) > 1e-3f;
        }
        if (changed) rebuildShape(c);
    }
}

void PhysicsWorld::pushTransforms() {
    // Box2D leaves alone the contacts of two bodies at rest (asleep or static) when it collides. Bodies
    // only wake between steps (new ones start awake), so a sleeper touching another resting body now is
    // the only kind of pair the next step can pass over.
    sleepers_ = 0;
    for (auto* rb : bodies_) {
        if (rb->type_ == BodyType::Static) continue;
        b2Body* b = rb->body_;
        if (!b->IsAwake()) {
            sleepers_ += restsAgainstResting(b);
            continue;
        }
        b2Vec2 p = b->GetPosition();
        float a = b->GetAngle();
        bool moved = p.x != rb->syncedPosition_.x || p.y != rb->syncedPosition_.y;
        bool turned = !rb->fixedRotation_ && a != rb->syncedRotation_ * kDeg2Rad;
        if (!moved && !turned) continue;
        Transform& t = rb->transform();
        if (moved) t.setPosition({p.x, p.y, t.position().z});
        if (turned) t.setRotation(a * kRad2Deg);
        rb->syncedPosition_ = t.position();
        rb->syncedRotation_ = t.rotation();
        updateBodyColliders(b, true);
    }
    // Built by the first query after the step: a tick that asks nothing builds nothing.
    gridStale_ = true;
}

void PhysicsWorld::collectCollisions() {
    collisions_.clear();
    auto record = [this](b2Contact* k) {
        b2Fixture* fa = k->GetFixtureA();
        b2Fixture* fb = k->GetFixtureB();
        if (fa->IsSensor() || fb->IsSensor()) return;
        Collider2D* a = colliderOf(fa);
        Collider2D* b = colliderOf(fb);
        // Only contacts someone listens to are worth their points.
        if (listeners(*a, false).empty() && listeners(*b, false).empty()) return;
        b2WorldManifold wm;
        k->GetWorldManifold(&wm);
        CollisionRecord r{a, b, {wm.normal.x, wm.normal.y}, {}, 0, {}};
        b2Vec2 va = fa->GetBody()->GetLinearVelocity(), vb = fb->GetBody()->GetLinearVelocity();
        r.velocityAB = {vb.x - va.x, vb.y - va.y};
        r.count = std::min(k->GetManifold()->pointCount, static_cast<int32>(Collision2D::kMaxPoints));
        for (int i = 0; i < r.count; ++i)
            r.points[i] = {{wm.points[i].x, wm.points[i].y}, wm.separations[i]};
        collisions_.push_back(r);
    };
    // Box2D skips the contacts of two resting bodies (they stay touching) and revisits some in its time
    // of impact pass; then only the whole list is sure. Otherwise the contacts Box2D reported touching
    // while it collided them are the touching ones, in the list's order.
    if (sleepersAtStep_ > 0 || b2world_->GetContinuousPhysics()) {
        for (b2Contact* k = b2world_->GetContactList(); k; k = k->GetNext())
            if (k->IsTouching() && k->IsEnabled()) record(k);
    } else {
        for (b2Contact* k : touching_)
            if (k->IsTouching() && k->IsEnabled()) record(k);
    }
    touching_.clear();
}

const std::vector<Component*>& PhysicsWorld::listeners(Collider2D& c, bool trigger) {
    if (c.listenersStale_ || c.listenersBody_ != c.rigidbody_) {
        c.collisionListeners_.clear();
        c.triggerListeners_.clear();
        GameObject* objs[2] = {&c.gameObject(), nullptr};
        if (Rigidbody2D* rb = c.rigidbody_; rb && &rb->gameObject() != objs[0]) objs[1] = &rb->gameObject();
        for (GameObject* o : objs) {
            if (!o) continue;
            const auto& list = o->components();
            for (size_t i = 1; i < list.size(); ++i) { // 0 is the Transform, which has no contact hooks
                Component* k = list[i].get();
                if (k->handlesCollisions()) c.collisionListeners_.push_back(k);
                if (k->handlesTriggers()) c.triggerListeners_.push_back(k);
            }
        }
        c.listenersBody_ = c.rigidbody_;
        c.listenersStale_ = false;
    }
    return trigger ? c.triggerListeners_ : c.collisionListeners_;
}

// Still in the world as it was when the step's contacts were found: one that left and came back (a
// pooled object reused inside a callback) is a different stay.
bool PhysicsWorld::alive(const Collider2D* c) const {
    return c->attached_ && c->attachStamp_ <= deliveryStart_ && c->isActiveAndEnabled() && !c->isDestroyed();
}

// Hands one contact to every component of the collider's object, and of its body's object if another,
// that has the hook, for as long as both sides stay in the world.
template <class F>
void PhysicsWorld::sendToObjects(Collider2D* self, Collider2D* other, bool trigger, F&& send) {
    // A callback that adds or removes components only marks the list stale (components are freed at
    // the end of the frame), so the list stays as it is for this walk.
    const std::vector<Component*>& list = listeners(*self, trigger);
    for (size_t i = 0; i < list.size(); ++i) {
        Component& k = *list[i];
        if (!alive(self) || !alive(other)) return;
        send(k);
        // The default (empty) hook said the kind has none: leave it out from now on.
        if (!(trigger ? k.handlesTriggers() : k.handlesCollisions())) self->listenersStale_ = true;
    }
}

void PhysicsWorld::deliver() {
    deliveryStart_ = attachCount_;
    auto triggers = std::move(triggers_);
    triggers_.clear();
    for (auto& r : triggers) {
        sendToObjects(r.a, r.b, true, [&](Component& k) { k.sendTriggerEnter(*r.b); });
        sendToObjects(r.b, r.a, true, [&](Component& k) { k.sendTriggerEnter(*r.a); });
    }
    auto collisions = std::move(collisions_);
    collisions_.clear();
    for (auto& r : collisions) {
        if (!alive(r.a) || !alive(r.b)) continue;
        Collision2D col;
        col.contactCount = r.count;
        for (int i = 0; i < r.count; ++i)
            col.contacts[i] = r.points[i];
        col.collider = r.a;
        col.otherCollider = r.b;
        col.rigidbody = r.a->attachedRigidbody();
        col.otherRigidbody = r.b->attachedRigidbody();
        col.normal = -r.normal;
        col.relativeVelocity = r.velocityAB;
        sendToObjects(r.a, r.b, false, [&](Component& k) { k.sendCollisionStay(col); });
        col.collider = r.b;
        col.otherCollider = r.a;
        col.rigidbody = r.b->attachedRigidbody();
        col.otherRigidbody = r.a->attachedRigidbody();
        col.normal = r.normal;
        col.relativeVelocity = -r.velocityAB;
        sendToObjects(r.b, r.a, false, [&](Component& k) { k.sendCollisionStay(col); });
    }
    // Keep the buffers' capacity for the next step.
    if (triggers_.empty()) {
        triggers.clear();
        triggers_ = std::move(triggers);
    }
    if (collisions_.empty()) {
        collisions.clear();
        collisions_ = std::move(collisions);
    }
}

void PhysicsWorld::step(float dt) {
    if (stepping_) {
        Log::warning("Physics: step() called from a contact callback; ignored");
        return;
    }
    stepping_ = true;
    using Clock = std::chrono::steady_clock;
    auto seconds = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double>(b - a).count();
    };
    auto t0 = Clock::now();
    flushPending();
    pullTransforms();
    b2world_->SetContinuousPhysics(bulletCount_ > 0);
    triggers_.clear();
    touching_.clear();
    sleepersAtStep_ = sleepers_;
    auto t1 = Clock::now();
    b2world_->Step(dt, velocityIterations_, positionIterations_);
    auto t2 = Clock::now();
    pushTransforms();
    auto t3 = Clock::now();
    collectCollisions();
    auto t4 = Clock::now();
    deliver();
    auto t5 = Clock::now();
    profile_ = {seconds(t0, t1), seconds(t1, t2), seconds(t2, t3), seconds(t3, t4), seconds(t4, t5)};
    stepping_ = false;
}

// ---- queries ----

// Puts query results in id order. Lists are short, so each one's place is counted without branches,
// which beats a comparison sort on them; long lists take the comparison sort.
void PhysicsWorld::sortById(std::vector<Collider2D*>& out) {
    const size_t n = out.size();
    if (n < 2) return;
    const uint32_t* ids = foundIds_.data();
    sorted_.resize(n);
    if (n <= 128) {
        const uint32_t m = static_cast<uint32_t>(n);
        for (uint32_t i = 0; i < m; ++i) {
            const uint32_t id = ids[i];
            uint32_t rank = 0;
            for (uint32_t j = 0; j < m; ++j)
                rank += ids[j] < id ? 1u : 0u;
            sorted_[rank] = out[i];
        }
    } else {
        order_.resize(n);
        for (size_t i = 0; i < n; ++i)
            order_[i] = (static_cast<uint64_t>(ids[i]) << 32) | i;
        std::sort(order_.begin(), order_.end());
        for (size_t i = 0; i < n; ++i)
            sorted_[i] = out[order_[i] & 0xFFFFFFFFu];
    }
    out.swap(sorted_);
}

void PhysicsWorld::prepareQuery() {
    flushPending();
    if (gridStale_ || grid_->crowded()) {
        grid_->rebuild();
        gridStale_ = false;
    }
}

int PhysicsWorld::overlapCircle(Vec2 center, float radius, LayerMask mask, std::vector<Collider2D*>& out) {
    out.clear();
    if (!(radius >= 0)) return 0;
    prepareQuery();
    foundIds_.clear();
    grid_->overlapCircle(center, radius, [&](Collider2D* c, uint32_t id, int layer) {
        if (mask.contains(layer)) {
            foundIds_.push_back(id);
            out.push_back(c);
        }
    });
    sortById(out);
    return static_cast<int>(out.size());
}

Collider2D* PhysicsWorld::overlapPoint(Vec2 point, LayerMask mask) {
    prepareQuery();
    Collider2D* best = nullptr;
    uint32_t bestId = 0;
    grid_->overlapCircle(point, 0, [&](Collider2D* c, uint32_t id, int layer) {
        if (mask.contains(layer) && (!best || id < bestId)) {
            best = c;
            bestId = id;
        }
    });
    return best;
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    float len = direction.length();
    if (len < 1e-9f || !(distance >= 0)) return std::nullopt;
    prepareQuery();
    Vec2 d = direction / len;
    float maxT = std::isfinite(distance) ? distance : 3.0e38f;
    std::optional<RaycastHit> best;
    uint32_t bestId = 0;
    grid_->traverseRay(
        origin, d, maxT,
        [&](Collider2D* c, uint32_t id, int layer, const ColliderShape& shape) {
            if (!mask.contains(layer)) return;
            float t;
            Vec2 n;
            if (!shape.raycast(origin, d, maxT, t, n)) return;
            if (best && (t > best->distance || (t == best->distance && id >= bestId))) return;
            best = RaycastHit{c, origin + d * t, n, t};
            bestId = id;
        },
        [&](float exitT) { return best && best->distance < exitT; });
    return best;
}

Vec2 PhysicsWorld::closestPoint(const Collider2D& collider, Vec2 point) const {
    return collider.closestPoint(point);
}

} // namespace hs
