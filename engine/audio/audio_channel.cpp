// Channel playback, one-shot voices and real-time fades.
#include "engine/audio/audio_channel.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_device.h"

namespace hs {

// Turns one channel's requests into voices on whichever backend the device has at the moment,
// keeping only voice ids and looking the backend up again on each call. play either gets its voice
// at once or parks the clip in waiting_; tick later starts it, drops the ids of ended voices and
// moves the fade on. Channel and mixer volume changes both end in refreshVolumes, which recomputes
// the level through the device. The device holds a raw pointer to the channel from construction
// until either of the two is destroyed.
AudioChannel::AudioChannel(AudioDevice& device, std::string name, MixerGroup group)
    : device_(&device), name_(std::move(name)), group_(group) {
    device_->attach(this);
}

AudioChannel::~AudioChannel() {
    // device_ is null when the device was destroyed first; there is then no voice to stop and no
    // list to leave.
    if (!device_) return;
    stop();
    device_->detach(this);
}

AudioBackend* AudioChannel::backend() const {
    return device_ ? device_->backend() : nullptr;
}

float AudioChannel::effectiveVolume() const {
    return device_ ? device_->effectiveVolume(group_, volume_) : 0.0f;
}

bool AudioChannel::play() {
    AudioBackend* b = backend();
    if (!b || !clip_) return false;
    if (main_) b->stop(main_);
    // Cleared before unpause, so that it resumes only the one-shots and not the voice just
    // stopped.
    main_ = 0;
    waiting_ = nullptr;
    unpause();
    // The null backend reads no samples, so headless runs never wait.
    if (!clip_->ready() && !device_->isNull()) {
        clip_->prepare();
        waiting_ = clip_;
        return true;
    }
    main_ = b->play(*clip_, loop_, effectiveVolume(), name_);
    return main_ != 0;
}

void AudioChannel::stop() {
    if (AudioBackend* b = backend()) {
        if (main_) b->stop(main_);
        for (auto& o : oneShots_)
            b->stop(o.voice);
    }
    forgetVoices();
}

bool AudioChannel::isPlaying() const {
    AudioBackend* b = backend();
    return b && ((main_ && b->isPlaying(main_)) || waiting_);
}

bool AudioChannel::playOneShot(const AudioClip& clip, float volumeScale) {
    AudioBackend* b = backend();
    if (!b || paused_) return false;
    volumeScale = std::clamp(volumeScale, 0.0f, 1.0f);
    VoiceId v = b->play(clip, false, effectiveVolume() * volumeScale, name_);
    if (!v) return false;
    // The scale is stored rather than the product, so refreshVolumes can apply it to a new level:
    // scale 0.4 plays at 0.2 under level 0.5 and moves to 0.4 under level 1.
    oneShots_.push_back({v, volumeScale});
    return true;
}

void AudioChannel::pause() {
    paused_ = true;
    if (AudioBackend* b = backend()) {
        if (main_) b->setPaused(main_, true);
        for (auto& o : oneShots_)
            b->setPaused(o.voice, true);
    }
}

void AudioChannel::unpause() {
    if (!paused_) return;
    paused_ = false;
    if (AudioBackend* b = backend()) {
        if (main_) b->setPaused(main_, false);
        for (auto& o : oneShots_)
            b->setPaused(o.voice, false);
    }
}

void AudioChannel::setVolume(float volume) {
    // std::clamp would let a NaN through, so it becomes silence first.
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    refreshVolumes();
}

void AudioChannel::fadeTo(float target, float seconds, std::function<void()> onDone) {
    target = std::isnan(target) ? 0.0f : std::clamp(target, 0.0f, 1.0f);
    fadeActive_ = false;
    fadeDone_ = nullptr;
    // Written as a negation so that a NaN duration also takes the immediate path.
    if (!(seconds > 0)) {
        setVolume(target);
        if (onDone) onDone();
        return;
    }
    fadeActive_ = true;
    fadeFrom_ = volume_;
    fadeTo_ = target;
    fadeElapsed_ = 0;
    fadeDuration_ = seconds;
    fadeDone_ = std::move(onDone);
}

void AudioChannel::stopFades() {
    fadeActive_ = false;
    fadeDone_ = nullptr;
}

void AudioChannel::tick(float realDt) {
    if (AudioBackend* b = backend()) {
        if (waiting_ && waiting_->ready()) {
            main_ = b->play(*waiting_, loop_, effectiveVolume(), name_);
            waiting_ = nullptr;
            // pause may have come while the clip was waiting and had no voice to hold, so it is
            // applied to the new voice here.
            if (main_ && paused_) b->setPaused(main_, true);
        }
        if (main_ && !b->isPlaying(main_)) main_ = 0;
        std::erase_if(oneShots_, [b](const OneShot& o) { return !b->isPlaying(o.voice); });
    }
    if (!fadeActive_ || !(realDt > 0)) return;
    fadeElapsed_ += realDt;
    // Summed frame times fall a hair short of the duration; count that as arrived.
    const bool done = fadeElapsed_ >= fadeDuration_ - 1e-6;
    const double t = done ? 1.0 : fadeElapsed_ / fadeDuration_;
    // A fade from 1 to 0 over 2 seconds has t = 0.25 after half a second, giving 0.75.
    setVolume(static_cast<float>(fadeFrom_ + (fadeTo_ - fadeFrom_) * t));
    if (!done) return;
    fadeActive_ = false;
    // Moved out first, because a fadeTo inside the callback replaces fadeDone_. The callback may
    // also destroy the channel, so no member is touched after it.
    auto callback = std::move(fadeDone_);
    fadeDone_ = nullptr;
    if (callback) callback(); // last: it may start the next fade
}

void AudioChannel::refreshVolumes() {
    AudioBackend* b = backend();
    if (!b) return;
    const float v = effectiveVolume();
    if (main_) b->setVolume(main_, v);
    for (auto& o : oneShots_)
        b->setVolume(o.voice, v * o.scale);
}

// Drops the ids without telling the backend, so the caller has to stop the voices itself. Clip,
// volume, pause state and fade are kept.
void AudioChannel::forgetVoices() {
    main_ = 0;
    waiting_ = nullptr;
    oneShots_.clear();
}

} // namespace hs
