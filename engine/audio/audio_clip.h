// A sound held in memory: interleaved 16-bit samples at a sample rate, immutable once made.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hs {

class ClipSamples;

class AudioClip {
  public:
    static constexpr int kDefaultSampleRate = 44100;

    AudioClip() = default;
    // Interleaved samples; the frame count is samples.size() / channels.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);
    // A clip that knows its length but holds no samples (headless runs that skip synthesis).
    static AudioClip placeholder(std::string name, int sampleRate, int channels, int64_t frames);
    // A clip of a known length whose samples come later (see clip_worker.h); copies share them.
    static AudioClip deferred(std::string name, int sampleRate, int channels, int64_t frames,
                              std::shared_ptr<ClipSamples> samples);

    // A copy is a different clip to the backends (it gets its own id); a move keeps the id.
    AudioClip(const AudioClip& other);
    AudioClip& operator=(const AudioClip& other);
    AudioClip(AudioClip&& other) noexcept;
    AudioClip& operator=(AudioClip&& other) noexcept;

    // Unique among the clips of this run; backends cache converted data by it.
    uint64_t id() const { return id_; }
    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    int64_t frames() const { return frames_; }
    double seconds() const { return sampleRate_ > 0 ? static_cast<double>(frames_) / sampleRate_ : 0.0; }
    // Deferred samples are made here when they are not ready yet (this waits).
    const std::vector<int16_t>& samples() const;
    // The samples can be read without waiting.
    bool ready() const;
    // Starts making deferred samples off this thread; nothing for a clip that has them.
    void prepare() const;
    bool isPlaceholder() const { return !deferred_ && samples_.empty() && frames_ > 0; }
    bool empty() const { return frames_ == 0; }

  private:
    static uint64_t nextId();

    uint64_t id_ = 0;
    std::string name_;
    int sampleRate_ = kDefaultSampleRate;
    int channels_ = 1;
    int64_t frames_ = 0;
    std::vector<int16_t> samples_;
    std::shared_ptr<ClipSamples> deferred_;
};

} // namespace hs
