// One game channel (music, background sound, interface, effects, jingles): a clip that plays once or
// looping, any number of overlapping one-shots, a volume with real-time fades, and pause.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/mixer_levels.h"

namespace hs {

class AudioDevice;

class AudioChannel {
  public:
    // Attaches to the device, which ticks the channel's fades. A channel that outlives its device does
    // nothing.
    AudioChannel(AudioDevice& device, std::string name, MixerGroup group);
    ~AudioChannel();
    AudioChannel(const AudioChannel&) = delete;
    AudioChannel& operator=(const AudioChannel&) = delete;

    const std::string& name() const { return name_; }
    MixerGroup group() const { return group_; }

    void setClip(const AudioClip* clip) { clip_ = clip; }
    const AudioClip* clip() const { return clip_; }
    // Takes effect at the next play().
    void setLoop(bool loop) { loop_ = loop; }
    bool loop() const { return loop_; }

    // Starts the clip from the beginning (replacing the one playing) and resumes a paused channel.
    // False when there is no clip or it cannot play. A clip whose samples are still being made (on a
    // device with sound) starts in the first tick after they are ready, and counts as playing till then.
    bool play();
    // play() is waiting for the clip's samples.
    bool waiting() const { return waiting_ != nullptr; }
    // Stops the clip and every one-shot.
    void stop();
    // The channel's clip (not the one-shots) is playing; a paused clip counts.
    bool isPlaying() const;

    // Plays a clip once over whatever plays here, at the channel's volume × volumeScale.
    // A paused channel drops it (a burst of held-back sounds on resume would be worse).
    bool playOneShot(const AudioClip& clip, float volumeScale = 1.0f);
    int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

    void pause();
    void unpause();
    bool paused() const { return paused_; }

    // Own volume 0..1; does not stop a running fade, which overrides it on the next tick.
    void setVolume(float volume);
    float volume() const { return volume_; }
    // master × group × volume: what the voices play at.
    float effectiveVolume() const;

    // Fades the volume from where it is to target over `seconds` of real time, replacing any running
    // fade (whose callback is dropped). onDone runs once the target is reached and may start another
    // fade. seconds <= 0 sets the volume (and calls onDone) at once.
    void fadeTo(float target, float seconds, std::function<void()> onDone = {});
    void fadeIn(float seconds, std::function<void()> onDone = {}) { fadeTo(1, seconds, std::move(onDone)); }
    // The clip keeps playing, silently, at the end.
    void fadeOut(float seconds, std::function<void()> onDone = {}) { fadeTo(0, seconds, std::move(onDone)); }
    void stopFades();
    bool fading() const { return fadeActive_; }

    // Real seconds: advances the fade and forgets finished voices. Called by the device.
    void tick(float realDt);

  private:
    friend class AudioDevice;
    struct OneShot {
        VoiceId voice = 0;
        float scale = 1;
    };
    AudioBackend* backend() const;
    void refreshVolumes();
    void forgetVoices();
    void detachFromDevice() { device_ = nullptr; }

    AudioDevice* device_;
    std::string name_;
    MixerGroup group_;
    const AudioClip* clip_ = nullptr;
    const AudioClip* waiting_ = nullptr; // the clip play() waits for
    bool loop_ = false;
    bool paused_ = false;
    float volume_ = 1;
    VoiceId main_ = 0;
    std::vector<OneShot> oneShots_;

    bool fadeActive_ = false;
    float fadeFrom_ = 0, fadeTo_ = 0;
    double fadeElapsed_ = 0, fadeDuration_ = 0;
    std::function<void()> fadeDone_;
};

} // namespace hs
