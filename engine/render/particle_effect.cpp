// Particle effect records: binding and checks.
#include "engine/render/particle_effect.h"

#include <algorithm>

#include "engine/core/reflect.h"
#include "engine/render/render_reflect.h"

namespace hs {

// Binds effect and burst records to named data fields, with limits on single numbers given at the
// binding. Rules that relate values to each other, such as min against max, are left to validate,
// which reports them under the caller's pointer. The emitter calls colorAt for particles as it
// draws them, so that lookup copes even with the empty colour list that validate reports.
void ParticleBurst::reflect(Reflector& r) {
    r.field("time", time, {.min = 0});
    r.field("count", count, {.min = 0, .max = 10000});
}

void ParticleEffect::reflect(Reflector& r) {
    r.field("duration", duration, {.min = 0.001});
    r.field("loop", loop);
    r.field("playOnAwake", playOnAwake);
    r.field("prewarm", prewarm);
    r.field("maxParticles", maxParticles, {.min = 1, .max = 100000});
    r.field("rate", rate, {.min = 0});
    r.field("bursts", bursts);
    r.field("lifetime", lifetime);
    r.field("speed", speed);
    r.field("size", size);
    r.field("sizeOverLife", sizeOverLife);
    r.field("colorOverLife", colorOverLife);
    reflectShape(r, "shape", shape);
    r.field("soft", soft);
    r.field("direction", direction);
    r.field("spread", spread, {.min = 0, .max = 360});
    r.field("radius", radius, {.min = 0});
    r.field("gravity", gravity);
    r.field("drag", drag, {.min = 0});
    r.field("rotation", rotation);
    r.field("angularVelocity", angularVelocity);
    reflectBlend(r, "blend", blend);
    r.field("worldSpace", worldSpace);
    r.field("unscaledTime", unscaledTime);
}

bool ParticleEffect::validate(Diagnostics& diag, const std::string& file, const std::string& pointer) const {
    // The result compares error counts, so errors already in diag from other records do not fail
    // this one.
    int before = diag.errorCount();
    auto range = [&](const char* name, Vec2 v) {
        // Both checks run on their own: [-1, -2] gives two errors.
        if (v.x > v.y) diag.error(file, pointer + "/" + name, "[min, max] with min above max");
        if (v.x < 0) diag.error(file, pointer + "/" + name, "must not be negative");
    };
    range("lifetime", lifetime);
    range("speed", speed);
    range("size", size);
    // Only the upper end has to be above 0: [0, 2] passes, and the emitter raises a picked life of
    // 0 to 0.001.
    if (lifetime.y <= 0) diag.error(file, pointer + "/lifetime", "particles must live longer than 0 seconds");
    if (colorOverLife.empty()) diag.error(file, pointer + "/colorOverLife", "needs at least one colour");
    for (size_t i = 0; i < bursts.size(); ++i)
        if (bursts[i].time > duration)
            diag.warning(file, pointer + "/bursts/" + std::to_string(i) + "/time",
                         "after the end of the cycle; never fires");
    return diag.errorCount() == before;
}

Color ParticleEffect::colorAt(float t) const {
    if (colorOverLife.empty()) return Color::white();
    if (colorOverLife.size() == 1) return colorOverLife[0];
    // With 3 colours, t = 0.75 gives x = 1.5, so i = 1 and the result is halfway between colours 1
    // and 2.
    float x = clamp01(t) * static_cast<float>(colorOverLife.size() - 1);
    // At t = 1, x equals size - 1; the cap keeps i + 1 inside the list and the blend factor
    // becomes 1.
    size_t i = std::min(static_cast<size_t>(x), colorOverLife.size() - 2);
    return Color::lerp(colorOverLife[i], colorOverLife[i + 1], x - static_cast<float>(i));
}

} // namespace hs
