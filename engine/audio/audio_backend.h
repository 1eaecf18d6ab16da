// What the audio device needs from an output: voices that play a clip once or looping, at a volume,
// stoppable and pausable. The SDL2_mixer backend makes sound; the null backend only keeps account.
#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/audio_clip.h"

namespace hs {

// A playing clip; 0 is no voice. Ids are never reused, so a stale id is simply "not playing".
using VoiceId = uint64_t;

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // Starts the clip (volume 0..1, already mixed down). `channel` names the game channel, for records.
    // Returns 0 when it cannot play (no samples, no free voice).
    virtual VoiceId play(const AudioClip& clip, bool loop, float volume, const std::string& channel) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void setPaused(VoiceId voice, bool paused) = 0;
    // True from play until the clip ends or is stopped; a paused voice is still playing.
    virtual bool isPlaying(VoiceId voice) const = 0;
    virtual void stopAll() = 0;
    // Real seconds since the last call (the null backend runs its voices' clocks on it).
    virtual void update(float /*realDt*/) {}

    virtual int sampleRate() const = 0;
    virtual int outputChannels() const = 0;
};

} // namespace hs
