// Group commit of the reward server's writes: each caller's writes run in their own savepoint
// of one transaction shared with the writes that arrive while the previous transaction is
// being committed, and the caller returns only once that transaction is committed. There is no
// writer thread: the first caller to find the store idle writes the batch for everyone waiting,
// then the batches that queued up meanwhile (a few at most), so the store does not stand idle
// while a sleeping caller is woken to take over; a commit wakes only the callers it served.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

#include "DevServer/PlayerStore.h"

namespace devserver {

class GroupCommit {
  public:
    // What one caller writes; a StoreError undoes that caller's writes only.
    using Apply = std::function<void(PlayerStore&)>;

    // `storeMutex` guards every use of `store`; it is held while a batch is written.
    GroupCommit(PlayerStore& store, std::mutex& storeMutex)
        : store_(store), storeMutex_(storeMutex) {}

    // True once the writes are committed; false and why when they were undone.
    bool Write(const Apply& apply, std::string* error);

  private:
    struct Pending {
        const Apply* apply = nullptr;
        std::atomic<bool> done{false};  // also read while spinning, without the mutex
        bool ok = false;
        std::string error;
        std::condition_variable wake;
    };

    void WriteBatch(const std::deque<Pending*>& batch);
    // Waits a little without sleeping for the batch in hand; returns holding `lock` again.
    void WaitBriefly(Pending& me, std::unique_lock<std::mutex>& lock);
    static constexpr std::chrono::microseconds kSpinBeforeSleep{300};

    // Batches one caller writes before it returns: bounds how long its own reply waits.
    static constexpr int kBatchesPerLeader = 4;

    PlayerStore& store_;
    std::mutex& storeMutex_;
    std::mutex mutex_;
    std::deque<Pending*> queue_;
    std::atomic<bool> writing_{false};
};

}  // namespace devserver
