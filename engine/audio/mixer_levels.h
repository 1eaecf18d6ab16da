// The mixer's levels: a master volume and one volume per channel group, each 0..1, as the settings set
// them. A channel plays at master × group × its own volume.
#pragma once

namespace hs {

enum class MixerGroup { Music, Effects, Interface };
constexpr int kMixerGroupCount = 3;

const char* mixerGroupName(MixerGroup group);

class MixerLevels {
  public:
    float master() const { return master_; }
    void setMaster(float volume);
    float group(MixerGroup g) const { return groups_[static_cast<int>(g)]; }
    void setGroup(MixerGroup g, float volume);

    // master × group × channelVolume, each clamped to 0..1.
    float effective(MixerGroup g, float channelVolume) const;

    // Settings store levels in decibels (0 = full, -80 or lower = silent).
    static float decibelsToVolume(float db);
    static float volumeToDecibels(float volume);
    static constexpr float kSilentDb = -80.0f;

  private:
    float master_ = 1;
    float groups_[kMixerGroupCount] = {1, 1, 1};
};

} // namespace hs
