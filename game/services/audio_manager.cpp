// Channel fades, music changes and the same-sound cooldown.
#include "game/services/audio_manager.h"

#include <algorithm>

namespace hs::game {

// Keeps the state of five audio channels and reports plays and volume changes through the output
// hooks, which may be unset. Music calls change a channel at once or start a fade; one-shots first
// pass a cooldown per clip name. Tick moves cooldowns and fades on by real time, and a finished
// fade with a pending clip starts that clip and fades it in.
const AudioConfig& AudioManager::Sounds() const {
    // Static, because the caller gets a reference that must outlive this call.
    static const AudioConfig kNone;
    return audioData ? *audioData : kNone;
}

// Null for a value outside the five channels; the callers here test for it.
AudioSource* AudioManager::GetAudioSource(AudioType audioType) {
    switch (audioType) {
    case AudioType::BGM:
        return &BGMSource;
    case AudioType::BGS:
        return &BGSSource;
    case AudioType::UI:
        return &UISource;
    case AudioType::SE:
        return &SESource;
    case AudioType::ME:
        return &MESource;
    }
    return nullptr;
}

// An empty name leaves the current music as it is. The channel's volume is not touched, so after a
// fade-out a new clip starts silent until something raises it.
void AudioManager::PlayLoopMusic(AudioType audioType, const std::string& audioClip, bool loop) {
    AudioSource* source = GetAudioSource(audioType);
    if (!source || audioClip.empty()) return;
    source->loop = loop;
    source->clip = audioClip;
    source->playing = true;
    if (output_.playMusic) output_.playMusic(audioType, audioClip, loop);
}

void AudioManager::FadeOutLoopMusic(AudioType audioType, float fadeDuration) {
    AudioSource* source = GetAudioSource(audioType);
    if (!source) return;
    // Drops a music change still waiting, or its clip would start when this fade ends.
    source->pendingClip.clear();
    StartFade(*source, 0, fadeDuration);
}

void AudioManager::FadeInLoopMusic(AudioType audioType, const std::string& audioClip, float fadeDuration) {
    AudioSource* source = GetAudioSource(audioType);
    if (!source || audioClip.empty()) return;
    // Down to silence from wherever the volume is now, then the new clip comes up again.
    StartFade(*source, 0, fadeDuration);
    // The duration counts for each half: 2 seconds means 2 down and 2 up, so 4 in all.
    source->pendingClip = audioClip;
    source->pendingDuration = fadeDuration;
}

void AudioManager::PlaySoundEffect(AudioType audioType, const std::string& audioClip) {
    AudioSource* source = GetAudioSource(audioType);
    if (!source || audioClip.empty() || !CheckCoolDown(audioClip)) return;
    SetCoolDown(audioClip);
    if (played_.size() >= 4096)
        played_.erase(played_.begin(), played_.begin() + 2048); // a long run keeps the recent half
    // The time noted is that of the last Tick, not of the call itself.
    played_.push_back({audioType, audioClip, lastFrameTime});
    if (output_.playOneShot) output_.playOneShot(audioType, audioClip);
}

void AudioManager::PlaySoundEffect(AudioType audioType, const std::vector<std::string>& audioClips) {
    if (audioClips.empty()) return;
    // The cooldown belongs to the chosen name, so another variant may sound right after this one.
    int i = world().random().range(0, static_cast<int>(audioClips.size()));
    PlaySoundEffect(audioType, audioClips[static_cast<size_t>(i)]);
}

bool AudioManager::CheckCoolDown(const std::string& audioClip) const {
    for (auto& c : currentAudioClip)
        if (c.audioClip == audioClip && c.cooldown > 0) return false;
    return true;
}

void AudioManager::SetCoolDown(const std::string& audioClip) {
    currentAudioClip.emplace_back(audioClip, kClipCooldown);
}

void AudioManager::Tick(double realNow) {
    float dt = static_cast<float>(realNow - lastFrameTime);
    // A clock that steps back must not lengthen cooldowns or rewind fades.
    if (dt < 0) dt = 0;
    for (auto& c : currentAudioClip)
        c.cooldown -= dt;
    currentAudioClip.erase(std::remove_if(currentAudioClip.begin(), currentAudioClip.end(),
                                          [](const ClipCooldown& c) { return c.cooldown <= 0; }),
                           currentAudioClip.end());
    lastFrameTime = realNow;
    for (AudioSource* s : {&BGMSource, &BGSSource, &UISource, &SESource, &MESource})
        TickFade(*s, dt);
}

void AudioManager::StartFade(AudioSource& source, float target, float duration) {
    source.fading = true;
    source.fadeFrom = source.volume;
    source.fadeTarget = target;
    source.fadeDuration = duration;
    source.fadeElapsed = 0;
}

void AudioManager::SetVolume(AudioSource& source, float volume) {
    source.volume = volume;
    if (output_.setVolume) output_.setVolume(source.type, volume);
}

void AudioManager::TickFade(AudioSource& source, float dt) {
    if (!source.fading) return;
    source.fadeElapsed += dt;
    // A duration of 0 ends the fade at the next Tick. Otherwise it is linear: from 0.8 to 0 over 2
    // seconds, the volume is 0.6 after half a second.
    float t = source.fadeDuration <= 0 ? 1 : std::min(1.0f, source.fadeElapsed / source.fadeDuration);
    SetVolume(source, source.fadeFrom + (source.fadeTarget - source.fadeFrom) * t);
    if (t < 1) return;
    source.fading = false;
    if (!source.pendingClip.empty()) {
        // Taken out before the second fade starts, so the end of that fade does not start the clip
        // again.
        std::string clip = std::move(source.pendingClip);
        source.pendingClip.clear();
        PlayLoopMusic(source.type, clip, true);
        StartFade(source, 1, source.pendingDuration);
    }
}

} // namespace hs::game
