// All music and sounds on the five game channels (BGM, BGS, UI, SE, ME). Music loops and changes through
// silence with real-time fades; sounds are overlapping one-shots, and one sound cannot start again within
// 0.085 s of real time. The channels here hold the game's view (clip, loop, volume, fades); an output
// hook passes each change on to the audio engine.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "game/core/game_types.h"
#include "game/core/singleton.h"
#include "game/services/audio_config.h"

namespace hs::game {

struct ClipCooldown {
    std::string audioClip;
    float cooldown = 0;
    ClipCooldown(std::string clip, float time) : audioClip(std::move(clip)), cooldown(time) {}
};

// One game channel.
struct AudioSource {
    AudioType type = AudioType::BGM;
    std::string clip;
    bool loop = false;
    bool playing = false;
    float volume = 1;
    // Running fade: towards fadeTarget over fadeDuration; then, for a music change, the next clip.
    bool fading = false;
    float fadeFrom = 0, fadeTarget = 0, fadeDuration = 0, fadeElapsed = 0;
    std::string pendingClip; // set while a fade-in waits for the silence
    float pendingDuration = 0;
};

class AudioManager final : public Singleton<AudioManager> {
  public:
    static constexpr float kClipCooldown = 0.085f;

    const char* typeName() const override { return "AudioManager"; }

    AssetRef<AudioConfig> audioData;
    // The sound list, or an empty one (every sound "none") while no list is set.
    const AudioConfig& Sounds() const;
    void SetSounds(const AudioConfig* config) { audioData.ptr = config; }
    std::vector<ClipCooldown> currentAudioClip;
    AudioSource BGMSource{AudioType::BGM}, BGSSource{AudioType::BGS}, SESource{AudioType::SE},
        MESource{AudioType::ME}, UISource{AudioType::UI};
    double lastFrameTime = 0;

    AudioSource* GetAudioSource(AudioType audioType);
    void PlayLoopMusic(AudioType audioType, const std::string& audioClip, bool loop);
    void FadeOutLoopMusic(AudioType audioType, float fadeDuration);
    void FadeInLoopMusic(AudioType audioType, const std::string& audioClip, float fadeDuration);
    void PlaySoundEffect(AudioType audioType, const std::string& audioClip);
    void PlaySoundEffect(AudioType audioType, const std::vector<std::string>& audioClips);
    bool CheckCoolDown(const std::string& audioClip) const;
    void SetCoolDown(const std::string& audioClip);

    // What the engine side is told. play: a one-shot (loop false) or the channel's clip from the start.
    struct Output {
        std::function<void(AudioType, const std::string& clip, bool loop)> playMusic;
        std::function<void(AudioType, const std::string& clip)> playOneShot;
        std::function<void(AudioType, float volume)> setVolume;
    };
    void SetOutput(Output output) { output_ = std::move(output); }

    // Every one-shot that played, in order (tests and the headless tool read it).
    struct Played {
        AudioType channel;
        std::string clip;
        double realTime;
    };
    const std::vector<Played>& PlayedSounds() const { return played_; }

    // The per-frame work: cooldowns and fades advance by the real time since the last frame.
    void Tick(double realNow);

    void reflect(Reflector& r) override { r.field("audioData", audioData); }

  protected:
    void update() override { Tick(world().time().realTime()); }
    bool updatesOnRealTime() const override { return true; }

  private:
    void StartFade(AudioSource& source, float target, float duration);
    void SetVolume(AudioSource& source, float volume);
    void TickFade(AudioSource& source, float dt);

    Output output_;
    std::vector<Played> played_;
};

} // namespace hs::game
