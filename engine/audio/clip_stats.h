// Waveform figures of a clip (peak, RMS, clipped samples, length), for tools, tests and content checks.
#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/audio_clip.h"

namespace hs {

struct ClipStats {
    double seconds = 0;
    double peak = 0;      // largest |sample|, 1 = full scale
    double rms = 0;       // root mean square, 1 = full scale
    double peakDb = -200; // dBFS
    double rmsDb = -200;  // dBFS
    int64_t clipped = 0;  // samples at the int16 limits
    double dcOffset = 0;  // mean sample, 1 = full scale

    std::string toString() const;
};

ClipStats analyzeClip(const AudioClip& clip);

// 20·log10(linear), with silence at -200 dB.
double toDecibels(double linear);

} // namespace hs
