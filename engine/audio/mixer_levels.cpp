// Mixer level arithmetic.
#include "engine/audio/mixer_levels.h"

#include <algorithm>
#include <cmath>

namespace hs {

namespace {
// Keeps mixer volumes within 0..1 and converts them to and from decibels. The setters clamp what
// they store and effective() clamps the channel's own volume, so the product stays in 0..1 too.
// NaN counts as 0, because std::clamp would let it through.
float clamp01(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}
} // namespace

const char* mixerGroupName(MixerGroup group) {
    switch (group) {
    case MixerGroup::Music:
        return "music";
    case MixerGroup::Effects:
        return "effects";
    case MixerGroup::Interface:
        return "interface";
    }
    return "?";
}

void MixerLevels::setMaster(float volume) {
    master_ = clamp01(volume);
}

void MixerLevels::setGroup(MixerGroup g, float volume) {
    groups_[static_cast<int>(g)] = clamp01(volume);
}

float MixerLevels::effective(MixerGroup g, float channelVolume) const {
    return master_ * group(g) * clamp01(channelVolume);
}

float MixerLevels::decibelsToVolume(float db) {
    if (std::isnan(db) || db <= kSilentDb) return 0.0f;
    return clamp01(std::pow(10.0f, db / 20.0f));
}

float MixerLevels::volumeToDecibels(float volume) {
    // The negated test sends NaN to silence along with zero and negative volumes.
    if (!(volume > 0)) return kSilentDb;
    return std::max(kSilentDb, 20.0f * std::log10(std::min(volume, 1.0f)));
}

} // namespace hs
