#include "DevServer/GroupCommit.h"

namespace devserver {

bool GroupCommit::Write(const Apply& apply, std::string* error) {
    Pending me;
    me.apply = &apply;
    std::unique_lock lock(mutex_);
    queue_.push_back(&me);
    if (writing_) {
        me.wake.wait(lock, [&] { return me.done || me.leads; });
    }
    if (!me.done) {
        // This caller writes: everything queued so far, itself included.
        writing_ = true;
        std::deque<Pending*> batch;
        batch.swap(queue_);
        lock.unlock();
        WriteBatch(batch);
        lock.lock();
        for (Pending* p : batch) {
            p->done = true;
            if (p != &me)
                p->wake.notify_one();
        }
        // Log upkeep after the batch is answered, so its callers never wait for it.
        lock.unlock();
        {
            std::lock_guard storeLock(storeMutex_);
            store_.MaintainLog();
        }
        lock.lock();
        if (queue_.empty()) {
            writing_ = false;
        } else {
            queue_.front()->leads = true;
            queue_.front()->wake.notify_one();
        }
    }
    if (!me.ok && error)
        *error = me.error;
    return me.ok;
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
