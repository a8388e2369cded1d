// Group commit of the reward server's writes: each caller's writes run in their own savepoint
// of one transaction shared with the writes that arrive while the previous transaction is
// being committed, and the caller returns only once that transaction is committed. There is no
// writer thread: the first caller to find the store idle writes the batch for everyone waiting
// and then hands the next batch to exactly one of the callers queued meanwhile, so a commit
// wakes only the callers it served.
#pragma once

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
        bool done = false;
        bool leads = false;  // writes the next batch
        bool ok = false;
        std::string error;
        std::condition_variable wake;
    };

    void WriteBatch(const std::deque<Pending*>& batch);

    PlayerStore& store_;
    std::mutex& storeMutex_;
    std::mutex mutex_;
    std::deque<Pending*> queue_;
    bool writing_ = false;
};

}  // namespace devserver
