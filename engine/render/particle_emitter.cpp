// Particle simulation and drawing.
#include "engine/render/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"

namespace hs {

// Runs a capped pool of particles from birth to drawing. Reading fields and awake only arm a
// pending start, which the next simulate call turns into play if the effect asks for it. update
// feeds simulate with frame time; a positive step ages and moves the living particles, emits new
// ones through emit and spawn, and then refreshes bounds_ for worldBounds. draw takes size and
// colour from age divided by life, so neither is stored per step.
void ParticleEmitter::reflect(Reflector& r) {
    r.field("effect", effectRef_);
    r.field("settings", settings_);
    r.field("seed", seed_);
    reflectSorting(r);
    if (r.reading()) {
        if (r.has("settings") && r.diagnostics())
            settings_.validate(*r.diagnostics(), r.file(), r.pointer() + "/settings");
        // A seed of 0 sets nothing here and leaves it to ensureSeeded to derive one from the
        // object id.
        if (seed_ != 0) setSeed(static_cast<uint64_t>(seed_));
        // Fields may arrive after awake: start over with the effect as read.
        particles_.clear();
        playing_ = false;
        autoPlayPending_ = true;
    }
}

// Switches to an inline copy. The reference has to be dropped because effect() prefers it over
// settings_. Living particles go, but playing_ and the cycle clock carry on as they were.
void ParticleEmitter::setEffect(const ParticleEffect& effect) {
    settings_ = effect;
    effectRef_ = {};
    particles_.clear();
    particles_.reserve(static_cast<size_t>(settings_.maxParticles));
}

void ParticleEmitter::ensureSeeded() {
    // The seed depends only on the object id, so the same id repeats the same sequence: id 3 gives
    // 20903 * 3 + 17 = 62726. A seed set earlier is kept.
    if (!seeded_) setSeed(0x51A7ull * gameObject().id() + 17);
}

void ParticleEmitter::awake() {
    ensureSeeded();
    particles_.reserve(static_cast<size_t>(effect().maxParticles));
    autoPlayPending_ = true;
}

// Restarts the cycle at 0 but leaves living particles in place. The pending flag must be cleared
// before the prewarm loop, or its first simulate call would start play a second time.
void ParticleEmitter::play() {
    ensureSeeded();
    autoPlayPending_ = false;
    playing_ = true;
    cycleTime_ = 0;
    emitDebt_ = 0;
    // Bursts at time 0 fire now.
    for (const auto& b : effect().bursts)
        if (b.time <= 0) emit(b.count);
    // Runs one cycle in fixed steps within this call, about 60 of them for a duration of 2.
    // Without loop, the only cycle would be spent before anything is shown.
    if (effect().prewarm && effect().loop) {
        const float step = 1.0f / 30.0f;
        for (float t = 0; t < effect().duration; t += step)
            simulate(step);
    }
}

void ParticleEmitter::stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

// Whatever does not fit in the pool is dropped, not queued for later.
void ParticleEmitter::emit(int count) {
    ensureSeeded();
    const auto cap = static_cast<size_t>(effect().maxParticles);
    if (particles_.capacity() < cap) particles_.reserve(cap);
    for (int i = 0; i < count && particles_.size() < cap; ++i)
        spawn();
}

void ParticleEmitter::spawn() {
    const ParticleEffect& e = effect();
    Particle p;
    float spin = transform().rotation();
    // Spread is the full angle: direction 90 with spread 60 picks from 60 to 120 before the
    // emitter's turn is added.
    float angle = e.direction + (e.spread > 0 ? random_.range(-0.5f * e.spread, 0.5f * e.spread) : 0) + spin;
    Vec2 dir = Vec2{1, 0}.rotated(angle);
    Vec2 offset{};
    if (e.radius > 0) {
        // Uniform over the disc.
        float r = e.radius * std::sqrt(random_.value());
        offset = Vec2{r, 0}.rotated(random_.range(0.0f, 360.0f));
    }
    // Positions are stored in the space that draw and worldBounds assume from worldSpace, so
    // changing that flag while particles live would misplace them.
    p.position = e.worldSpace ? transform().position2D() + offset : offset;
    p.velocity = dir * random_.range(e.speed.x, e.speed.y);
    // The floor keeps life above 0, since draw divides by it.
    p.life = std::max(random_.range(e.lifetime.x, e.lifetime.y), 1e-3f);
    p.size = random_.range(e.size.x, e.size.y);
    p.rotation = random_.range(e.rotation.x, e.rotation.y);
    p.spin = random_.range(e.angularVelocity.x, e.angularVelocity.y);
    particles_.push_back(p);
}

void ParticleEmitter::update() {
    simulate(effect().unscaledTime ? world().time().unscaledDeltaTime() : world().time().deltaTime());
}

void ParticleEmitter::simulate(float dt) {
    // This comes before the dt check, so even a frame with no elapsed time starts the effect.
    if (autoPlayPending_) {
        autoPlayPending_ = false;
        if (effect().playOnAwake) play();
    }
    if (dt <= 0) return;
    const ParticleEffect& e = effect();
    // Age and move; dead ones are swapped out (order does not matter for additive sparks).
    float keep = e.drag > 0 ? std::max(0.0f, 1.0f - e.drag * dt) : 1.0f;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.life) {
            // The last particle takes this place and has not been aged yet, so i must not advance.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        // With drag 2 and a step of 0.1, keep is 0.8. Its floor of 0 lets a long step stop a
        // particle but not reverse it.
        p.velocity = (p.velocity + e.gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        ++i;
    }
    // Emission follows the movement loop, so particles born in this step are first moved in the
    // next.
    if (playing_) {
        float before = cycleTime_;
        cycleTime_ += dt;
        // The window excludes its start and includes its end, so a burst on the border of two
        // steps fires once. Bursts at time 0 fall outside it and are fired by play and by the wrap
        // below.
        for (const auto& b : e.bursts)
            if (b.time > before && b.time <= cycleTime_) emit(b.count);
        // Fractions carry over between steps: rate 10 at 0.016 seconds adds 0.16, so the seventh
        // step reaches 1.12, emits one and keeps 0.12. The debt is reduced even if the pool is
        // full.
        emitDebt_ += e.rate * dt;
        int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        emit(n);
        if (cycleTime_ >= e.duration) {
            if (e.loop) {
                // Keeps the overshoot so cycles do not drift: with duration 1, a clock of 1.02
                // becomes 0.02. Bursts up to that point fire now, because the next window starts
                // after it.
                cycleTime_ = std::fmod(cycleTime_, e.duration);
                for (const auto& b : e.bursts)
                    if (b.time <= cycleTime_) emit(b.count);
            } else {
                playing_ = false;
            }
        }
    }
    // Bounds for culling.
    if (particles_.empty()) {
        bounds_ = {};
        return;
    }
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f, s = 0;
    for (const Particle& p : particles_) {
        x0 = std::min(x0, p.position.x);
        y0 = std::min(y0, p.position.y);
        x1 = std::max(x1, p.position.x);
        y1 = std::max(y1, p.position.y);
        s = std::max(s, p.size);
    }
    // The largest birth size times the larger end of sizeOverLife covers any age. With x from 1 to
    // 3 and s = 0.2, the box starts at 0.8 and is 2.4 wide.
    s *= std::max(std::fabs(e.sizeOverLife.x), std::fabs(e.sizeOverLife.y));
    bounds_ = {x0 - s, y0 - s, x1 - x0 + 2 * s, y1 - y0 + 2 * s};
}

bool ParticleEmitter::worldBounds(Rect& out) const {
    if (particles_.empty()) {
        out = {};
        return true; // nothing to draw: always culled
    }
    out = bounds_;
    if (!effect().worldSpace) {
        Vec2 c = transform().position2D();
        Vec3 sc = transform().lossyScale();
        float k = std::max(std::fabs(sc.x), std::fabs(sc.y));
        // Local particles turn with the emitter: a box about the emitter that holds any turn.
        float reach =
            std::max({std::fabs(out.x), std::fabs(out.y), std::fabs(out.right()), std::fabs(out.bottom())}) *
            k * 1.415f;
        // A corner lies at most the square root of 2 times as far out as the farthest edge, hence
        // 1.415. An edge at distance 2 with scale 2 gives a reach of 5.66 and a box 11.32 wide.
        out = {c.x - reach, c.y - reach, 2 * reach, 2 * reach};
    }
    return true;
}

void ParticleEmitter::draw(const RenderContext& ctx) {
    if (particles_.empty()) return;
    const ParticleEffect& e = effect();
    Affine2 local = ctx.worldToScreen;
    // Local particles go through the emitter's transform first and the camera's matrix second;
    // world particles need only the latter.
    if (!e.worldSpace) {
        const Transform& t = transform();
        Vec3 s = t.lossyScale();
        local = ctx.worldToScreen * Affine2::trs(t.position2D(), t.rotation(), {s.x, s.y});
    }
    if (e.soft) {
        // All dots in one call: a fan of 10 around each centre, clear at the rim.
        constexpr int kRim = 10;
        softVertices_.clear();
        softIndices_.clear();
        for (const Particle& p : particles_) {
            float t = p.age / p.life;
            float size = p.size * lerp(e.sizeOverLife.x, e.sizeOverLife.y, t);
            Color c = e.colorAt(t);
            if (size <= 0 || c.a <= 0.002f) continue;
            SDL_Color sc{static_cast<Uint8>(clamp01(c.r) * 255), static_cast<Uint8>(clamp01(c.g) * 255),
                         static_cast<Uint8>(clamp01(c.b) * 255), static_cast<Uint8>(clamp01(c.a) * 255)};
            SDL_Color rim = sc;
            rim.a = 0;
            // Indices count from this dot's centre at base, with the rim at base + 1 to base + 10.
            // The modulo closes the fan by joining the last rim point to the first.
            int base = static_cast<int>(softVertices_.size());
            Vec2 centre = local.apply(p.position);
            softVertices_.push_back({{centre.x, centre.y}, sc, {0, 0}});
            for (int k = 0; k < kRim; ++k) {
                float ang = 2 * kPi * float(k) / float(kRim);
                Vec2 q = local.apply(p.position + Vec2{std::cos(ang), std::sin(ang)} * (0.5f * size));
                softVertices_.push_back({{q.x, q.y}, rim, {0, 0}});
            }
            for (int k = 0; k < kRim; ++k)
                softIndices_.insert(softIndices_.end(), {base, base + 1 + k, base + 1 + (k + 1) % kRim});
        }
        if (!softIndices_.empty()) ctx.renderer.drawTriangles(softVertices_, softIndices_, nullptr, e.blend);
        return;
    }
    ShapeStyle style;
    style.blend = e.blend;
    for (const Particle& p : particles_) {
        float t = p.age / p.life;
        float size = p.size * lerp(e.sizeOverLife.x, e.sizeOverLife.y, t);
        if (size <= 0) continue;
        style.fill = e.colorAt(t);
        if (style.fill.a <= 0.002f) continue;
        ctx.renderer.drawShapeBody(e.shape, local * Affine2::trs(p.position, p.rotation, {size, size}),
                                   style);
    }
}

} // namespace hs
