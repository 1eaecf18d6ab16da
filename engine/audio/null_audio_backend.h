// An audio output that plays nothing but behaves as if it did: voices run for their clip's length in
// real time, and every start is recorded so tests can ask "did the build sound play?".
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace hs {

struct PlayRecord {
    std::string clip;    // the clip's name
    std::string channel; // the game channel that played it
    bool loop = false;
    float volume = 0; // effective volume at the start
    double time = 0;  // real seconds of backend time at the start
    VoiceId voice = 0;
};

class NullAudioBackend final : public AudioBackend {
  public:
    explicit NullAudioBackend(int sampleRate = AudioClip::kDefaultSampleRate, int maxVoices = 64);

    VoiceId play(const AudioClip& clip, bool loop, float volume, const std::string& channel) override;
    void setVolume(VoiceId voice, float volume) override;
    void stop(VoiceId voice) override;
    void setPaused(VoiceId voice, bool paused) override;
    bool isPlaying(VoiceId voice) const override;
    void stopAll() override;
    void update(float realDt) override;
    int sampleRate() const override { return sampleRate_; }
    int outputChannels() const override { return 2; }

    // Every start since the last clear, in order.
    const std::vector<PlayRecord>& plays() const { return plays_; }
    int playCount(std::string_view clip, std::string_view channel = {}) const;
    bool played(std::string_view clip, std::string_view channel = {}) const {
        return playCount(clip, channel) > 0;
    }
    void clearPlays() { plays_.clear(); }

    // The voice's current volume, or -1 when it does not play.
    float voiceVolume(VoiceId voice) const;
    bool voicePaused(VoiceId voice) const;
    int activeVoices() const { return static_cast<int>(voices_.size()); }

  private:
    struct Voice {
        double length = 0;   // seconds
        double position = 0; // seconds
        bool loop = false;
        bool paused = false;
        float volume = 0;
    };
    int sampleRate_;
    int maxVoices_;
    double now_ = 0;
    VoiceId next_ = 1;
    std::map<VoiceId, Voice> voices_;
    std::vector<PlayRecord> plays_;
};

} // namespace hs
