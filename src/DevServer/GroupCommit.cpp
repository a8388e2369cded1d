#include "DevServer/GroupCommit.h"

#include <thread>

namespace devserver {

bool GroupCommit::Write(const Apply& apply, std::string* error) {
    Pending me;
    me.apply = &apply;
    std::unique_lock lock(mutex_);
    queue_.push_back(&me);
    while (!me.done) {
        if (writing_) {
            WaitBriefly(me, lock);
            me.wake.wait(lock, [&] { return me.done || !writing_; });
            continue;
        }
        // This caller writes everything queued so far, itself included. It goes on with what
        // queued up meanwhile: it is running already, while handing over would wait for a
        // sleeping caller to be scheduled, and the store would stand idle until then.
        writing_ = true;
        for (int round = 0; round < kBatchesPerLeader && !queue_.empty(); ++round) {
            std::deque<Pending*> batch;
            batch.swap(queue_);
            lock.unlock();
            WriteBatch(batch);
            lock.lock();
            for (Pending* p : batch) {
                p->done.store(true, std::memory_order_release);
                if (p != &me)
                    p->wake.notify_one();
            }
        }
        // Log upkeep after the batches are answered, so their callers never wait for it.
        lock.unlock();
        {
            std::lock_guard storeLock(storeMutex_);
            store_.MaintainLog();
        }
        lock.lock();
        writing_ = false;
        // The next caller to run writes what is left: one still queued, or a new arrival.
        if (!queue_.empty())
            queue_.front()->wake.notify_one();
    }
    if (!me.ok && error)
        *error = me.error;
    return me.ok;
}

void GroupCommit::WaitBriefly(Pending& me, std::unique_lock<std::mutex>& lock) {
    // A batch takes a fraction of a millisecond; sleeping for it would add the time to be
    // woken and scheduled again, which on a busy machine is longer than the batch itself.
    lock.unlock();
    auto until = std::chrono::steady_clock::now() + kSpinBeforeSleep;
    while (!me.done.load(std::memory_order_acquire) && writing_.load(std::memory_order_relaxed) &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
    lock.lock();
}

void GroupCommit::WriteBatch(const std::deque<Pending*>& batch) {
    std::lock_guard lock(storeMutex_);
    try {
        store_.Begin();
        for (Pending* pending : batch) {
            store_.Savepoint();
            try {
                (*pending->apply)(store_);
                store_.ReleaseSavepoint();
                pending->ok = true;
            } catch (const StoreError& e) {
                store_.RollbackToSavepoint();
                pending->error = e.what();
            }
        }
        store_.Commit();
    } catch (const std::exception& e) {
        store_.Rollback();
        for (Pending* pending : batch) {
            pending->ok = false;
            pending->error = e.what();
        }
    }
}

}  // namespace devserver
