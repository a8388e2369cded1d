// The one worker thread that report posts run on. Its queue is bounded: a storm of
// reports drops the newest ones (counted) instead of growing memory, and the main thread
// never waits for the network. Stop() gives the posts a short grace to finish (a report
// of the error that ends the game usually needs a few milliseconds), then ends the post in
// hand within a few milliseconds (the job watches the stop flag), drops what is queued and
// joins, so quitting never waits long for a dead or hanging endpoint.
//
//   ReportWorker::Shared().Post([request](const std::atomic<bool>& stop) mutable {
//       request.Start(&stop);
//   });
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace KozuGames::Net {

class ReportWorker {
  public:
    using Job = std::function<void(const std::atomic<bool>& stop)>;
    static constexpr size_t kMaxQueued = 8;

    ReportWorker() = default;
    ~ReportWorker();
    ReportWorker(const ReportWorker&) = delete;
    ReportWorker& operator=(const ReportWorker&) = delete;

    static ReportWorker& Shared();

    // Starts the thread if it is not running (the app does it at start-up, before threads
    // may not be created; a first Post would otherwise).
    void Start();
    // Queues a job; false, counted as dropped, when the queue is full.
    bool Post(Job job);
    // Waits up to `graceSeconds` for the queue to empty, then cancels the job in hand, drops
    // the rest and joins the thread. Post starts it again.
    void Stop(double graceSeconds = 0);

    size_t dropped() const { return dropped_.load(); }
    size_t completed() const { return completed_.load(); }
    // Jobs queued or running.
    size_t pending() const;
    // Waits until nothing is queued or running, up to `seconds` (tests and tools).
    bool WaitIdle(double seconds);

  private:
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> queue_;
    bool running_ = false;  // a job is in hand
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::atomic<size_t> dropped_{0};
    std::atomic<size_t> completed_{0};
};

}  // namespace KozuGames::Net
