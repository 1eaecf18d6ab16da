// Clip construction and the run-wide clip ids.
#include "engine/audio/audio_clip.h"

#include <atomic>

#include "engine/audio/clip_worker.h"

namespace hs {

namespace {
// Ids only need to differ within a run; nothing depends on their values.
std::atomic<uint64_t> gNextClipId{1};
} // namespace

// Builds clips in three forms behind one type: samples held directly, a length alone, or a length
// with a shared ClipSamples that supplies the data later. samples, ready and prepare branch on
// deferred_ alone, so a placeholder counts as ready and returns an empty vector. Construction from
// samples and copying draw ids from one atomic counter, which keeps them distinct across threads.
uint64_t AudioClip::nextId() {
    return gNextClipId.fetch_add(1, std::memory_order_relaxed);
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : id_(nextId()), name_(std::move(name)), sampleRate_(sampleRate), channels_(channels < 1 ? 1 : channels),
      samples_(std::move(samples)) {
    // Drops a trailing partial frame so that the size equals frames_ × channels_: 7 stereo samples
    // give 3 frames and keep 6 samples.
    frames_ = static_cast<int64_t>(samples_.size()) / channels_;
    samples_.resize(static_cast<size_t>(frames_ * channels_));
}

AudioClip AudioClip::placeholder(std::string name, int sampleRate, int channels, int64_t frames) {
    AudioClip c(std::move(name), sampleRate, channels, {});
    // The constructor counted 0 frames from the empty vector; the given length replaces that, with
    // a negative one taken as 0.
    c.frames_ = frames < 0 ? 0 : frames;
    return c;
}

AudioClip AudioClip::deferred(std::string name, int sampleRate, int channels, int64_t frames,
                              std::shared_ptr<ClipSamples> samples) {
    AudioClip c = placeholder(std::move(name), sampleRate, channels, frames);
    c.deferred_ = std::move(samples);
    return c;
}

const std::vector<int16_t>& AudioClip::samples() const {
    return deferred_ ? deferred_->get() : samples_;
}

bool AudioClip::ready() const {
    return !deferred_ || deferred_->ready();
}

void AudioClip::prepare() const {
    if (deferred_) deferred_->prepare();
}

AudioClip::AudioClip(const AudioClip& other)
    : id_(nextId()), name_(other.name_), sampleRate_(other.sampleRate_), channels_(other.channels_),
      frames_(other.frames_), samples_(other.samples_), deferred_(other.deferred_) {}

AudioClip& AudioClip::operator=(const AudioClip& other) {
    if (this == &other) return *this;
    // The contents change, so the id must too; under the old id a backend could go on using data
    // it cached for the former samples.
    id_ = nextId();
    name_ = other.name_;
    sampleRate_ = other.sampleRate_;
    channels_ = other.channels_;
    frames_ = other.frames_;
    samples_ = other.samples_;
    deferred_ = other.deferred_;
    return *this;
}

AudioClip::AudioClip(AudioClip&& other) noexcept
    : id_(other.id_), name_(std::move(other.name_)), sampleRate_(other.sampleRate_),
      channels_(other.channels_), frames_(other.frames_), samples_(std::move(other.samples_)),
      deferred_(std::move(other.deferred_)) {
    // The id has passed to the new clip, so the source gives it up and becomes empty.
    other.id_ = 0;
    other.frames_ = 0;
    other.samples_.clear();
}

AudioClip& AudioClip::operator=(AudioClip&& other) noexcept {
    if (this == &other) return *this;
    id_ = other.id_;
    name_ = std::move(other.name_);
    sampleRate_ = other.sampleRate_;
    channels_ = other.channels_;
    frames_ = other.frames_;
    samples_ = std::move(other.samples_);
    deferred_ = std::move(other.deferred_);
    other.id_ = 0;
    other.frames_ = 0;
    other.samples_.clear();
    return *this;
}

} // namespace hs
