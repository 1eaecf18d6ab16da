// The synthesiser: one oscillator per voice with pitch movement, an envelope, a resonant low-pass,
// a high-pass and a swept comb (phaser), voices mixed and cleared of any constant offset.
#include "engine/audio/sound_synth.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/dsp.h"
#include "engine/core/random.h"

namespace hs {

namespace {

// synthesizeSignal() sizes one buffer with soundFrames(), lets renderVoice() add the main voice
// and each layer into it, and then removes the offset from the sum. synthesizeSound() passes that
// signal on to become a clip with the definition's level settings. Buffer size and write positions
// come from the same two rounding helpers, so a voice's last sample fits exactly. Each voice keeps
// its own phase, filters and random generator, so voices do not affect one another before the mix.
constexpr float kClickRampIn = 0.0015f;  // seconds; keeps a zero attack from clicking
constexpr float kClickRampOut = 0.002f;  // seconds; the tail of a filter cut short
constexpr int kFilterUpdate = 16;        // samples between cutoff updates of a sweep
constexpr int kNoiseStepsPerPeriod = 32; // a "pitched" noise: new random values this often per period

int64_t voiceStart(const SoundDef& v, int sampleRate) {
    return std::llround(static_cast<double>(v.delay) * sampleRate);
}

int64_t voiceLength(const SoundDef& v, int sampleRate) {
    return std::llround((static_cast<double>(v.attack) + v.sustain + v.decay) * sampleRate);
}

// Takes seconds since the voice began, without its delay. With punch 0.5 the sustain starts at
// 1.5, passes 1.25 halfway and ends near 1. With decayCurve 2, half the decay time leaves 0.25.
// The strict comparisons skip an attack or sustain of zero length before it can be a divisor.
float envelope(const SoundDef& v, float t) {
    if (t < v.attack) return t / v.attack;
    t -= v.attack;
    if (t < v.sustain) return 1.0f + v.punch * (1.0f - t / v.sustain);
    t -= v.sustain;
    if (v.decay <= 0) return 0.0f;
    float x = std::max(0.0f, 1.0f - t / v.decay);
    return std::pow(x, v.decayCurve);
}

void renderVoice(const SoundDef& v, int sampleRate, float pitchRatio, float gain, std::vector<float>& out) {
    // An unknown wave name leaves this value in place, so the voice renders as a square.
    WaveShape shape = WaveShape::Square;
    parseWaveShape(v.wave, shape);
    const float sr = static_cast<float>(sampleRate);
    const int64_t start = voiceStart(v, sampleRate);
    const int64_t length = voiceLength(v, sampleRate);
    if (length <= 0) return;

    Random rng(static_cast<uint64_t>(v.seed));
    float phase = 0;
    float noiseValue = rng.range(-1.0f, 1.0f);
    int noiseStep = 0;

    const bool useLowPass = v.lowPass < 20000 || v.lowPassSweep != 0;
    const bool useHighPass = v.highPass > 0;
    const bool usePhaser = v.phaserOffset > 0 || v.phaserSweep != 0;
    dsp::StateVariableFilter lowPass, highPass;
    // Resonance 0 gives a damping of 2 and 0.95 gives 0.1; the lower bound keeps it above zero.
    const float lowDamping = std::max(0.05f, 2.0f * (1.0f - v.resonance));
    std::vector<float> comb(usePhaser ? 4096 : 0, 0.0f);
    // The floor scales with pitchRatio, so a slide holds at the same musical distance at any
    // ratio. The ceiling stays under half the sample rate: 19845 Hz at 44100.
    const float floorHz = std::max(1.0f, v.minFrequency * pitchRatio);
    const float ceilingHz = sr * 0.45f;
    const float arpRatio = std::exp2(v.arpeggio / 12.0f);

    for (int64_t i = 0; i < length; ++i) {
        const float t = static_cast<float>(i) / sr;
        // Pitch slide, arpeggio and duty use the repeating time tr; vibrato, filters, phaser and
        // envelope run on t and do not start over.
        const float tr = v.repeat > 0 ? std::fmod(t, v.repeat) : t;

        // The exponent is the slide rate integrated over time. From 440 Hz, a slide of -1 reaches
        // 220 Hz after 1 s; adding a deltaSlide of 2 brings it back to 440 Hz at that moment.
        float f = v.frequency * pitchRatio * std::exp2(v.slide * tr + 0.5f * v.deltaSlide * tr * tr);
        if (v.arpeggioTime > 0 && tr >= v.arpeggioTime) f *= arpRatio;
        if (v.vibratoDepth > 0)
            f *= std::exp2(v.vibratoDepth / 12.0f * std::sin(2.0f * kPi * v.vibratoSpeed * t));
        f = std::clamp(f, floorHz, ceilingHz);
        const float dt = f / sr;

        float s = 0;
        switch (shape) {
        case WaveShape::Square: {
            const float duty = std::clamp(v.duty + v.dutySweep * tr, 0.02f, 0.98f);
            s = phase < duty ? 1.0f : -1.0f;
            s += dsp::polyBlep(phase, dt);
            // The falling edge lies at duty, so the phase is shifted to put that edge at 0, where
            // polyBlep expects it. With duty 0.25, phase 0.1 becomes 0.85.
            float fall = phase - duty;
            if (fall < 0) fall += 1.0f;
            s -= dsp::polyBlep(fall, dt);
            break;
        }
        case WaveShape::Sawtooth:
            s = 2.0f * phase - 1.0f - dsp::polyBlep(phase, dt);
            break;
        case WaveShape::Sine:
            s = std::sin(2.0f * kPi * phase);
            break;
        case WaveShape::Triangle:
            // Runs from 1 down to -1 and back without a jump, so it needs no edge correction.
            s = 4.0f * std::fabs(phase - 0.5f) - 1.0f;
            break;
        case WaveShape::Noise:
            s = noiseValue;
            break;
        }

        phase += dt;
        if (phase >= 1.0f) phase -= std::floor(phase);
        if (shape == WaveShape::Noise) {
            int step = static_cast<int>(phase * kNoiseStepsPerPeriod);
            // At high pitch a sample can skip whole steps and land on the same number, so from
            // 1/32 of a period per sample (about 1378 Hz at 44100) a new value is drawn every
            // time.
            if (step != noiseStep || dt * kNoiseStepsPerPeriod >= 1.0f) {
                noiseStep = step;
                noiseValue = rng.range(-1.0f, 1.0f);
            }
        }

        // Sample 0 passes this test, so the filters have coefficients before their first
        // process().
        if (i % kFilterUpdate == 0) {
            if (useLowPass) lowPass.set(v.lowPass * std::exp2(v.lowPassSweep * t), lowDamping, sr);
            if (useHighPass) highPass.set(v.highPass * std::exp2(v.highPassSweep * t), 1.414f, sr);
        }
        if (useLowPass) s = lowPass.process(s);
        if (useHighPass) {
            highPass.process(s);
            s = highPass.high();
        }
        if (usePhaser) {
            const size_t n = comb.size();
            const size_t w = static_cast<size_t>(i) % n;
            comb[w] = s;
            float delay = std::clamp(v.phaserOffset + v.phaserSweep * t, 0.0f, 20.0f) * sr / 1000.0f;
            // Keeps the read position positive and inside the ring: with w = 0 and the longest
            // delay it is 2.
            delay = std::min(delay, static_cast<float>(n - 2));
            const float pos = static_cast<float>(w) - delay + static_cast<float>(n);
            const size_t i0 = static_cast<size_t>(pos) % n;
            const float frac = pos - std::floor(pos);
            // Interpolates between neighbours, as delays are rarely whole samples: 5 ms at 44100
            // is 220.5, halfway between the samples 220 and 221 back.
            const float delayed = comb[i0] * (1 - frac) + comb[(i0 + 1) % n] * frac;
            s = 0.7f * (s + delayed);
        }

        float e = envelope(v, t);
        e *= std::min(1.0f, t / kClickRampIn);
        // Brings the last sample to exactly 0, even if the decay is zero or the filters still
        // ring.
        e *= std::min(1.0f, static_cast<float>(length - 1 - i) / sr / kClickRampOut);
        out[static_cast<size_t>(start + i)] += s * e * gain;
    }
}

} // namespace

int64_t soundFrames(const SoundDef& def, int sampleRate) {
    int64_t frames = voiceStart(def, sampleRate) + voiceLength(def, sampleRate);
    for (auto& l : def.layers)
        frames = std::max(frames, voiceStart(l, sampleRate) + voiceLength(l, sampleRate));
    return frames;
}

std::vector<float> synthesizeSignal(const SoundDef& def, int sampleRate, float pitchRatio) {
    std::vector<float> out(static_cast<size_t>(std::max<int64_t>(0, soundFrames(def, sampleRate))), 0.0f);
    // The main voice is mixed at gain 1 because its volume is applied later, in synthesizeSound().
    // Layers use theirs here, as shares of the mix.
    renderVoice(def, sampleRate, pitchRatio, 1.0f, out);
    for (auto& l : def.layers)
        renderVoice(l, sampleRate, pitchRatio, l.volume, out);
    dsp::DcBlocker dc(static_cast<float>(sampleRate));
    for (float& s : out)
        s = dc.process(s);
    return out;
}

AudioClip synthesizeSound(const SoundDef& def, std::string name, int sampleRate) {
    return dsp::toClip(std::move(name), sampleRate, synthesizeSignal(def, sampleRate), def.normalize,
                       def.peakDb, def.volume);
}

} // namespace hs
