// The audio output on SDL2_mixer: a pool of mixer channels, one voice each, with clips converted once
// to the device's format and kept until the backend closes.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;

namespace hs {

class SdlAudioBackend final : public AudioBackend {
  public:
    struct Options {
        int frequency = AudioClip::kDefaultSampleRate;
        int mixerChannels = 32; // simultaneous voices
        int chunkSize = 1024;   // frames per mixing buffer: latency against underruns
    };

    SdlAudioBackend() = default;
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // Opens the default output device; on failure returns false with the reason in *error.
    bool open(const Options& options, std::string* error);
    void close();
    bool isOpen() const { return open_; }

    VoiceId play(const AudioClip& clip, bool loop, float volume, const std::string& channel) override;
    void setVolume(VoiceId voice, float volume) override;
    void stop(VoiceId voice) override;
    void setPaused(VoiceId voice, bool paused) override;
    bool isPlaying(VoiceId voice) const override;
    void stopAll() override;
    int sampleRate() const override { return frequency_; }
    int outputChannels() const override { return outputChannels_; }

  private:
    struct Converted {
        std::vector<unsigned char> data; // owned here: Mix_QuickLoad_RAW does not copy
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* chunkFor(const AudioClip& clip);
    int channelOf(VoiceId voice) const;
    int freeChannel();

    bool open_ = false;
    bool startedSubsystem_ = false;
    int frequency_ = 0;
    int outputChannels_ = 0;
    unsigned short format_ = 0;
    VoiceId next_ = 1;
    std::vector<VoiceId> channelVoice_;
    std::vector<bool> channelLoops_;
    std::unordered_map<uint64_t, Converted> converted_;
    bool warnedFull_ = false;
};

} // namespace hs
