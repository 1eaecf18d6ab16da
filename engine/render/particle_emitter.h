// Plays a ParticleEffect in game time (a paused game freezes it) from a fixed pool of particles, so
// nothing is allocated per particle. Its own seeded random source keeps runs repeatable without
// touching the game's random sequence.
// Template fields: "effect" (path of an effect file, resolved by the asset loader) or "settings" (the
// effect written inline), "seed" (0 = from the object id), "sortingLayer", "orderInLayer".
#pragma once

#include <vector>

#include <SDL.h>

#include "engine/core/random.h"
#include "engine/core/reflect.h"
#include "engine/render/particle_effect.h"
#include "engine/render/renderable.h"

namespace hs {

class ParticleEmitter : public Renderable {
  public:
    const char* typeName() const override { return "ParticleEmitter"; }
    void reflect(Reflector& r) override;

    // The effect in use: the referenced asset when resolved, else the inline settings.
    const ParticleEffect& effect() const { return effectRef_ ? *effectRef_ : settings_; }
    void setEffect(const ParticleEffect& effect);
    void setSeed(uint64_t seed) {
        random_.setSeed(seed);
        seeded_ = true;
    }

    void play();
    // Stops emitting; with clear, also removes the living particles.
    void stop(bool clear = false);
    bool isPlaying() const { return playing_; }
    // Playing, or particles still alive.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    // Spawns count particles at once (within the pool).
    void emit(int count);
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Advances by dt seconds (update() does this with the frame's game time).
    void simulate(float dt);

    bool worldBounds(Rect& out) const override;
    void draw(const RenderContext& ctx) override;

  protected:
    void awake() override;
    void update() override;

  private:
    struct Particle {
        Vec2 position, velocity;
        float age = 0, life = 1, size = 1, rotation = 0, spin = 0;
    };
    void spawn();
    void ensureSeeded();

    ParticleEffect settings_;
    AssetRef<ParticleEffect> effectRef_;
    int seed_ = 0;
    Random random_;
    bool seeded_ = false;
    std::vector<Particle> particles_; // capacity fixed at the effect's pool size
    bool playing_ = false;
    bool autoPlayPending_ = false; // play on the first step if the effect says playOnAwake
    float cycleTime_ = 0;
    float emitDebt_ = 0;
    Rect bounds_{};
    std::vector<SDL_Vertex> softVertices_; // scratch for soft dots
    std::vector<int> softIndices_;
};

} // namespace hs
