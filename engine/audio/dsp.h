// Small signal-processing pieces shared by the sound synthesiser and the music renderer.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"

namespace hs::dsp {

// Band-limited step correction for square and sawtooth edges; t is the phase in [0, 1), dt the phase step.
inline float polyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// State-variable filter (trapezoidal integration): stable under fast cutoff changes, which sweeps need.
class StateVariableFilter {
  public:
    // damping 2 is a soft 12 dB/octave slope; towards 0 it rings at the cutoff.
    void set(float cutoffHz, float damping, float sampleRate) {
        cutoffHz = std::clamp(cutoffHz, 10.0f, sampleRate * 0.45f);
        g_ = std::tan(kPi * cutoffHz / sampleRate);
        k_ = damping;
        a1_ = 1.0f / (1.0f + g_ * (g_ + k_));
    }
    // Returns the low-pass output; high() then holds the high-pass output of the same sample.
    float process(float x) {
        float v3 = x - ic2_;
        float v1 = a1_ * (ic1_ + g_ * v3);
        float v2 = ic2_ + g_ * v1;
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        high_ = x - k_ * v1 - v2;
        return v2;
    }
    float high() const { return high_; }

  private:
    float g_ = 0, k_ = 2, a1_ = 1;
    float ic1_ = 0, ic2_ = 0, high_ = 0;
};

// Removes a constant offset (asymmetric square waves have one) with a very low high-pass.
class DcBlocker {
  public:
    explicit DcBlocker(float sampleRate, float cutoffHz = 10.0f)
        : r_(1.0f - 2.0f * kPi * cutoffHz / sampleRate) {}
    float process(float x) {
        float y = x - x1_ + r_ * y1_;
        x1_ = x;
        y1_ = y;
        return y;
    }

  private:
    float r_;
    float x1_ = 0, y1_ = 0;
};

inline float noteFrequency(float midiNote) {
    return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f);
}

// Scales a float signal so its peak lands on peakDb (when normalize), multiplies by volume and rounds
// to 16 bits with a hard limit at full scale.
inline AudioClip toClip(std::string name, int sampleRate, const std::vector<float>& signal, bool normalize,
                        float peakDb, float volume) {
    float peak = 0;
    for (float v : signal)
        peak = std::max(peak, std::fabs(v));
    float gain = volume;
    if (normalize && peak > 1e-9f) gain *= std::pow(10.0f, peakDb / 20.0f) / peak;
    std::vector<int16_t> out(signal.size());
    for (size_t i = 0; i < signal.size(); ++i) {
        float s = std::clamp(signal[i] * gain * 32767.0f, -32767.0f, 32767.0f);
        out[i] = static_cast<int16_t>(std::lround(s));
    }
    return AudioClip(std::move(name), sampleRate, 1, std::move(out));
}

} // namespace hs::dsp
