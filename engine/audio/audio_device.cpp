// Opening the output, mixer levels and the per-frame tick of the channels.
#include "engine/audio/audio_device.h"

#include <algorithm>

#include "engine/audio/audio_channel.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/core/log.h"

namespace hs {

// Owns at most one backend at a time; backend_ is a plain pointer to whichever of sdl_ and null_
// is set, and null while closed. Channels register themselves and are not owned here, but level
// changes and ticks are passed on to them. open and close can be repeated with channels attached,
// because close makes them forget ids that belonged to the old backend.
AudioDevice::AudioDevice() = default;

AudioDevice::~AudioDevice() {
    // close still needs the channels attached; cutting them loose afterwards keeps their own
    // destructors from calling back into a dead device.
    close();
    for (auto* c : channels_)
        c->detachFromDevice();
}

bool AudioDevice::open(const AudioDeviceOptions& options) {
    close();
    bool ok = true;
    if (!options.headless) {
        auto sdl = std::make_unique<SdlAudioBackend>();
        std::string error;
        if (sdl->open({options.frequency, options.mixerChannels, options.chunkSize}, &error)) {
            sdl_ = std::move(sdl);
            backend_ = sdl_.get();
            return true;
        }
        Log::warning("audio: no sound output (" + error + "); the game runs silent");
        ok = false;
    }
    null_ = std::make_unique<NullAudioBackend>(options.frequency, options.mixerChannels);
    backend_ = null_.get();
    return ok;
}

void AudioDevice::close() {
    for (auto* c : channels_)
        c->forgetVoices();
    if (backend_) backend_->stopAll();
    backend_ = nullptr;
    sdl_.reset(); // closes the mixer
    null_.reset();
}

int AudioDevice::sampleRate() const {
    return backend_ ? backend_->sampleRate() : AudioClip::kDefaultSampleRate;
}

void AudioDevice::setMasterVolume(float volume) {
    levels_.setMaster(volume);
    refreshVolumes();
}

void AudioDevice::setGroupVolume(MixerGroup group, float volume) {
    levels_.setGroup(group, volume);
    refreshVolumes();
}

void AudioDevice::tick(float realDt) {
    // The backend's clock moves first, so a voice that ends in this step is already seen as
    // finished by the channel ticks below.
    if (backend_) backend_->update(realDt);
    // A fade's callback may create or destroy channels; walk a copy.
    std::vector<AudioChannel*> walk = channels_;
    // The live list is searched before c is dereferenced, since a channel destroyed by an earlier
    // callback is still in the copy.
    for (auto* c : walk)
        if (std::find(channels_.begin(), channels_.end(), c) != channels_.end()) c->tick(realDt);
}

AudioChannel* AudioDevice::findChannel(std::string_view name) const {
    for (auto* c : channels_)
        if (c->name() == name) return c;
    return nullptr;
}

void AudioDevice::attach(AudioChannel* channel) {
    channels_.push_back(channel);
}

void AudioDevice::detach(AudioChannel* channel) {
    channels_.erase(std::remove(channels_.begin(), channels_.end(), channel), channels_.end());
}

void AudioDevice::refreshVolumes() {
    for (auto* c : channels_)
        c->refreshVolumes();
}

} // namespace hs
