// A particle effect described in data: emission (continuous rate and timed bursts), particle lifetime,
// speed, size and colour over life, shape, spread, gravity and drag. Values given as [min, max] are
// picked per particle. One file per effect under content/ (e.g. content/render/particles/sparks.json).
#pragma once

#include <string>
#include <vector>

#include "engine/core/diagnostics.h"
#include "engine/core/math.h"
#include "engine/render/render_types.h"

namespace hs {

class Reflector;

struct ParticleBurst {
    float time = 0; // seconds after the start of each cycle
    int count = 10;
    void reflect(Reflector& r);
};

struct ParticleEffect {
    float duration = 1; // seconds of one emission cycle
    bool loop = true;   // start a new cycle after each one
    bool playOnAwake = true;
    bool prewarm = false;   // start as if one cycle had already run (weather already falling)
    int maxParticles = 100; // pool size: emission stops while the pool is full
    float rate = 10;        // particles per second while playing
    std::vector<ParticleBurst> bursts;
    Vec2 lifetime{1, 1};     // seconds [min, max]
    Vec2 speed{1, 2};        // world units per second [min, max]
    Vec2 size{0.1f, 0.2f};   // world units [min, max]
    Vec2 sizeOverLife{1, 0}; // multiplier at birth and at death
    std::vector<Color> colorOverLife{Color::white(), Color::white().withAlpha(0)}; // evenly spaced keys
    ShapeKind shape = ShapeKind::Circle;
    bool soft = false; // round dots fading from the colour at the centre to clear at the rim (ignores shape)
    float direction = 90;       // degrees, counter-clockwise from +x (90 = up), turned with the emitter
    float spread = 360;         // full angle of the emission cone
    float radius = 0;           // particles start anywhere within this disc
    Vec2 gravity{0, 0};         // world units per second squared
    float drag = 0;             // fraction of speed lost per second
    Vec2 rotation{0, 0};        // start angle in degrees [min, max]
    Vec2 angularVelocity{0, 0}; // degrees per second [min, max]
    BlendMode blend = BlendMode::Additive;
    bool worldSpace = true; // particles stay where they were born when the emitter moves
    bool unscaledTime =
        false; // runs on real time: feedback for what the player does while the game is paused

    void reflect(Reflector& r);
    // Checks what ranges alone do not say; reports under file and pointer.
    bool validate(Diagnostics& diag, const std::string& file) const { return validate(diag, file, ""); }
    bool validate(Diagnostics& diag, const std::string& file, const std::string& pointer) const;
    // The colour at t in [0, 1] of a particle's life.
    Color colorAt(float t) const;
};

} // namespace hs
