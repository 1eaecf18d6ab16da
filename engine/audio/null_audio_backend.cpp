// The silent backend's bookkeeping.
#include "engine/audio/null_audio_backend.h"

namespace hs {

// Voices sit in a map keyed by id, and time moves for them only when update() is called with a
// positive step, so a one-shot counts as playing until enough steps have been fed in. play() adds
// a voice and also appends to a separate log, which stop(), stopAll() and a voice's natural end
// leave untouched. An id that has ended is simply not found: the setters ignore it and the queries
// report it as not playing.
NullAudioBackend::NullAudioBackend(int sampleRate, int maxVoices)
    : sampleRate_(sampleRate), maxVoices_(maxVoices) {}

VoiceId NullAudioBackend::play(const AudioClip& clip, bool loop, float volume, const std::string& channel) {
    if (clip.empty()) return 0;
    // Like the real mixer: a full pool gives up its oldest one-shot.
    if (static_cast<int>(voices_.size()) >= maxVoices_) {
        // Ids only grow and the map is ordered by id, so the first non-looping entry is the oldest
        // one-shot. When every voice loops, the start is refused and not logged.
        auto victim = voices_.end();
        for (auto it = voices_.begin(); it != voices_.end(); ++it)
            if (!it->second.loop) {
                victim = it;
                break;
            }
        if (victim == voices_.end()) return 0;
        voices_.erase(victim);
    }
    VoiceId id = next_++;
    voices_[id] = {clip.seconds(), 0.0, loop, false, volume};
    plays_.push_back({clip.name(), channel, loop, volume, now_, id});
    return id;
}

void NullAudioBackend::setVolume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

void NullAudioBackend::stop(VoiceId voice) {
    voices_.erase(voice);
}

void NullAudioBackend::setPaused(VoiceId voice, bool paused) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

bool NullAudioBackend::isPlaying(VoiceId voice) const {
    return voices_.count(voice) > 0;
}

void NullAudioBackend::stopAll() {
    voices_.clear();
}

void NullAudioBackend::update(float realDt) {
    if (realDt <= 0) return;
    now_ += realDt;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (!v.paused) v.position += realDt;
        // A 0.5 s one-shot stepped by 0.2 s goes on the third update, at 0.6 s. A paused voice
        // keeps its position while the backend clock runs on.
        if (!v.loop && v.position >= v.length)
            it = voices_.erase(it);
        else
            ++it;
    }
}

int NullAudioBackend::playCount(std::string_view clip, std::string_view channel) const {
    int n = 0;
    for (auto& p : plays_)
        n += p.clip == clip && (channel.empty() || p.channel == channel);
    return n;
}

float NullAudioBackend::voiceVolume(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? -1.0f : it->second.volume;
}

bool NullAudioBackend::voicePaused(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && it->second.paused;
}

} // namespace hs
