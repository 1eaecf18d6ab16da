// Samples made later: a clip's samples are synthesised on first use, or ahead of it by one background
// thread that starts when the first clip is asked for (so a window game plays its first frame before any
// music exists, and headless runs that never ask make nothing). Whoever makes them, the samples are the
// same: synthesis depends only on the definition.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace hs {

class ClipWorker;

class ClipSamples : public std::enable_shared_from_this<ClipSamples> {
  public:
    using Maker = std::function<std::vector<int16_t>()>;
    ClipSamples(Maker make, std::weak_ptr<ClipWorker> worker);

    // The samples, made here and now unless they are ready (waits while the worker makes them).
    const std::vector<int16_t>& get();
    // Never waits.
    bool ready() const { return ready_.load(std::memory_order_acquire); }
    // Asks the worker to make these next (and the rest of its clips after them). Without a worker the
    // samples are made at the next get().
    void prepare();

  private:
    Maker make_;
    std::weak_ptr<ClipWorker> worker_;
    std::once_flag once_;
    std::atomic<bool> ready_{false};
    std::vector<int16_t> data_;
};

class ClipWorker {
  public:
    ClipWorker() = default;
    // Stops after the clip in hand; what is left is made on first use.
    ~ClipWorker();
    ClipWorker(const ClipWorker&) = delete;
    ClipWorker& operator=(const ClipWorker&) = delete;

    // A clip to make once the worker runs, after those added before it.
    void add(const std::shared_ptr<ClipSamples>& samples);
    // Puts the clip first and starts the thread if it is not running.
    void request(const std::shared_ptr<ClipSamples>& samples);
    bool running() const { return started_; }
    // Blocks until every queued clip is made (tests).
    void waitIdle();

  private:
    void run();
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::weak_ptr<ClipSamples>> queue_;
    std::thread thread_;
    bool started_ = false, stop_ = false, busy_ = false;
};

} // namespace hs
