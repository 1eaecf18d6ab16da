// A sound held in memory: interleaved 16-bit samples at a sample rate, immutable once made.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hs {

class AudioClip {
  public:
    static constexpr int kDefaultSampleRate = 44100;

    AudioClip() = default;
    // Interleaved samples; the frame count is samples.size() / channels.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);
    // A clip that knows its length but holds no samples (headless runs that skip synthesis).
    static AudioClip placeholder(std::string name, int sampleRate, int channels, int64_t frames);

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
    const std::vector<int16_t>& samples() const { return samples_; }
    bool isPlaceholder() const { return samples_.empty() && frames_ > 0; }
    bool empty() const { return frames_ == 0; }

  private:
    static uint64_t nextId();

    uint64_t id_ = 0;
    std::string name_;
    int sampleRate_ = kDefaultSampleRate;
    int channels_ = 1;
    int64_t frames_ = 0;
    std::vector<int16_t> samples_;
};

} // namespace hs
