// Field bindings, ranges and checks of a sound definition.
#include "engine/audio/sound_def.h"

#include <algorithm>

namespace hs {

// A definition passes through two stages: reflect() ties each JSON field to its member with a
// range, and validate() then checks what depends on a name or on several fields together. Layers
// are definitions too, so validate() calls itself on each one with a longer pointer, and errors
// name the exact field. A name that does not match leaves the output shape unchanged, which lets a
// caller set its own fallback beforehand.
bool parseWaveShape(const std::string& name, WaveShape& out) {
    if (name == "square")
        out = WaveShape::Square;
    else if (name == "sawtooth" || name == "saw")
        out = WaveShape::Sawtooth;
    else if (name == "sine")
        out = WaveShape::Sine;
    else if (name == "noise")
        out = WaveShape::Noise;
    else if (name == "triangle")
        out = WaveShape::Triangle;
    else
        return false;
    return true;
}

void SoundDef::reflect(Reflector& r) {
    r.field("wave", wave);
    r.field("delay", delay, {.min = 0, .max = 10});
    r.field("attack", attack, {.min = 0, .max = 10});
    r.field("sustain", sustain, {.min = 0, .max = 30});
    r.field("punch", punch, {.min = 0, .max = 2});
    r.field("decay", decay, {.min = 0, .max = 30});
    // The exponent stays above 0, so the decay always falls from full level to silence.
    r.field("decayCurve", decayCurve, {.min = 0.25, .max = 8});
    r.field("frequency", frequency, {.min = 1, .max = 20000});
    r.field("minFrequency", minFrequency, {.min = 0, .max = 20000});
    r.field("slide", slide, {.min = -40, .max = 40});
    r.field("deltaSlide", deltaSlide, {.min = -400, .max = 400});
    r.field("vibratoDepth", vibratoDepth, {.min = 0, .max = 24});
    r.field("vibratoSpeed", vibratoSpeed, {.min = 0, .max = 100});
    r.field("arpeggio", arpeggio, {.min = -48, .max = 48});
    r.field("arpeggioTime", arpeggioTime, {.min = 0, .max = 30});
    r.field("duty", duty, {.min = 0.02, .max = 0.98});
    r.field("dutySweep", dutySweep, {.min = -10, .max = 10});
    r.field("repeat", repeat, {.min = 0, .max = 30});
    r.field("phaserOffset", phaserOffset, {.min = 0, .max = 20});
    r.field("phaserSweep", phaserSweep, {.min = -100, .max = 100});
    r.field("lowPass", lowPass, {.min = 20, .max = 22050});
    r.field("lowPassSweep", lowPassSweep, {.min = -40, .max = 40});
    r.field("resonance", resonance, {.min = 0, .max = 0.95});
    r.field("highPass", highPass, {.min = 0, .max = 20000});
    r.field("highPassSweep", highPassSweep, {.min = -40, .max = 40});
    r.field("volume", volume, {.min = 0, .max = 4});
    r.field("normalize", normalize);
    r.field("peakDb", peakDb, {.min = -60, .max = 0});
    r.field("seed", seed, {.min = 0});
    r.field("layers", layers);
}

// Voices start together and overlap, so the longest one counts and not the sum. A 1 s voice with a
// layer of 0.5 s delay and 0.8 s sound gives 1.3 s.
double SoundDef::totalSeconds() const {
    double t = voiceSeconds();
    for (auto& l : layers)
        t = std::max(t, l.voiceSeconds());
    return t;
}

bool SoundDef::validate(Diagnostics& diag, const std::string& file, const std::string& pointer) const {
    // The result compares error counts, so errors already in diag from other definitions do not
    // fail this one.
    int before = diag.errorCount();
    WaveShape shape;
    if (!parseWaveShape(wave, shape))
        diag.error(file, pointer + "/wave",
                   "unknown wave \"" + wave + "\" (square, sawtooth, sine, noise or triangle)");
    // The delay is left out because it adds only silence.
    if (attack + sustain + decay <= 0)
        diag.error(file, pointer + "/decay", "the sound has no length: attack + sustain + decay is 0");
    // Needed besides the field ranges, which alone would allow 10 + 10 + 30 + 30 = 80 seconds.
    if (totalSeconds() > 30) diag.error(file, pointer, "the sound is longer than 30 seconds");
    for (size_t i = 0; i < layers.size(); ++i) {
        std::string lp = pointer + "/layers/" + std::to_string(i);
        if (!layers[i].layers.empty())
            diag.error(file, lp + "/layers", "a layer cannot have layers of its own");
        // Runs even after the nesting error, so the layer's other mistakes are reported in the
        // same pass. A bad wave in the first layer appears under /layers/0/wave.
        layers[i].validate(diag, file, lp);
    }
    return diag.errorCount() == before;
}

} // namespace hs
