// Peak, RMS and clipping figures of a clip.
#include "engine/audio/clip_stats.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace hs {

// Reduces a clip's 16-bit samples to level figures in a single pass and formats them as one line
// of text. Levels are fractions of 32767, which toDecibels turns into dBFS, so 0.5 gives about
// -6.02. The 1e-10 floor keeps zero away from the logarithm.
double toDecibels(double linear) {
    return linear > 1e-10 ? 20.0 * std::log10(linear) : -200.0;
}

ClipStats analyzeClip(const AudioClip& clip) {
    ClipStats s;
    s.seconds = clip.seconds();
    const auto& data = clip.samples();
    // An empty clip keeps the default levels, silence at -200 dB, and never reaches the divisions
    // by n.
    if (data.empty()) return s;
    double sumSq = 0, sum = 0;
    int peak = 0;
    for (int16_t v : data) {
        int a = std::abs(static_cast<int>(v));
        if (a > peak) peak = a;
        if (v == 32767 || v == -32768) ++s.clipped;
        sumSq += static_cast<double>(v) * v;
        sum += v;
    }
    const double n = static_cast<double>(data.size());
    s.peak = peak / 32767.0;
    s.rms = std::sqrt(sumSq / n) / 32767.0;
    s.dcOffset = sum / n / 32767.0;
    s.peakDb = toDecibels(s.peak);
    s.rmsDb = toDecibels(s.rms);
    return s;
}

std::string ClipStats::toString() const {
    char buf[160];
    std::snprintf(buf, sizeof buf, "length %.3f s, peak %.2f dBFS, RMS %.2f dBFS, clipped %lld", seconds,
                  peakDb, rmsDb, static_cast<long long>(clipped));
    return buf;
}

} // namespace hs
