// The sound output of the program: opens SDL2_mixer (or the null backend for headless runs), holds the
// mixer levels and drives the channels' fades on real time through tick().
//
//   AudioDevice device;
//   device.open({.headless = true});
//   AudioChannel se(device, "SE", MixerGroup::Effects);
//   se.playOneShot(*clip);
//   device.nullBackend()->played("build");   // in a test
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/mixer_levels.h"

namespace hs {

class AudioChannel;
class NullAudioBackend;
class SdlAudioBackend;

struct AudioDeviceOptions {
    bool headless = false; // use the null backend: no output at all
    int frequency = AudioClip::kDefaultSampleRate;
    int mixerChannels = 32; // simultaneous voices
    int chunkSize = 1024;
};

class AudioDevice {
  public:
    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens the output. When it cannot be opened the device falls back to the null backend with a
    // warning, so the game runs on without sound; returns false only then.
    bool open(const AudioDeviceOptions& options = {});
    // Stops every voice and releases the output; channels stay attached and play again after open.
    void close();
    bool isOpen() const { return backend_ != nullptr; }
    bool isNull() const { return null_ != nullptr; }

    AudioBackend* backend() const { return backend_; }
    // The null backend when it is in use (headless runs and tests), else null.
    NullAudioBackend* nullBackend() const { return null_.get(); }
    int sampleRate() const;

    const MixerLevels& levels() const { return levels_; }
    void setMasterVolume(float volume);
    void setGroupVolume(MixerGroup group, float volume);
    float effectiveVolume(MixerGroup group, float channelVolume) const {
        return levels_.effective(group, channelVolume);
    }

    // Advances fades and finished voices by realDt real seconds (an AudioSystem calls it every frame).
    void tick(float realDt);

    const std::vector<AudioChannel*>& channels() const { return channels_; }
    AudioChannel* findChannel(std::string_view name) const;

  private:
    friend class AudioChannel;
    void attach(AudioChannel* channel);
    void detach(AudioChannel* channel);
    void refreshVolumes();

    AudioBackend* backend_ = nullptr;
    std::unique_ptr<NullAudioBackend> null_;
    std::unique_ptr<SdlAudioBackend> sdl_;
    MixerLevels levels_;
    std::vector<AudioChannel*> channels_;
};

} // namespace hs
