// Deferred clip samples and the background thread that makes them ahead of use (see clip_worker.h).
#include "engine/audio/clip_worker.h"

namespace hs {

// Makes clip samples once, either in the caller's get() or on one background thread. prepare()
// passes the object to request(), which queues it first and starts the thread if needed; run()
// pops entries and makes them through the same get(), so call_once settles a race between the two.
// The queue holds weak pointers, so waiting there keeps no clip alive, and its mutex is released
// during synthesis.
ClipSamples::ClipSamples(Maker make, std::weak_ptr<ClipWorker> worker)
    : make_(std::move(make)), worker_(std::move(worker)) {}

const std::vector<int16_t>& ClipSamples::get() {
    std::call_once(once_, [this] {
        data_ = make_();
        make_ = nullptr; // the definition it holds is not needed again
        ready_.store(true, std::memory_order_release);
    });
    return data_;
}

void ClipSamples::prepare() {
    if (ready()) return;
    if (auto w = worker_.lock()) w->request(shared_from_this());
}

ClipWorker::~ClipWorker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void ClipWorker::add(const std::shared_ptr<ClipSamples>& samples) {
    std::lock_guard lock(mutex_);
    queue_.push_back(samples);
}

void ClipWorker::request(const std::shared_ptr<ClipSamples>& samples) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_front(samples);
        if (!started_) {
            started_ = true;
            thread_ = std::thread([this] { run(); });
        }
    }
    wake_.notify_one();
}

void ClipWorker::waitIdle() {
    std::unique_lock lock(mutex_);
    if (!started_) return;
    // busy_ covers the clip already popped but still being made, when the empty queue alone would
    // look finished.
    idle_.wait(lock, [this] { return stop_ || (queue_.empty() && !busy_); });
}

void ClipWorker::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) break;
        std::shared_ptr<ClipSamples> next = queue_.front().lock();
        queue_.pop_front();
        // A clip added and later requested sits in the queue twice; the second entry is dropped
        // here.
        if (!next || next->ready()) {
            if (queue_.empty()) idle_.notify_all();
            continue;
        }
        busy_ = true;
        lock.unlock();
        next->get();
        next.reset();
        lock.lock();
        busy_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
    idle_.notify_all();
}

} // namespace hs
