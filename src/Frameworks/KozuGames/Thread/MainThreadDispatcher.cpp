/*
 * Wraps actions and routines alike as entries in one first-in, first-out queue, which Update
 * empties by starting each as a coroutine on the component.
 */
#include "Frameworks/KozuGames/Thread/MainThreadDispatcher.h"

#include <memory>

namespace KozuGames::Thread {

std::deque<MainThreadDispatcher::Entry> MainThreadDispatcher::_executionQueue;
std::recursive_mutex MainThreadDispatcher::queueLock_;

namespace {

// Takes the action by value so the coroutine frame owns its copy and doesn't depend on the entry
// that started it.
engine::Routine CallOnce(std::function<void()> action) {
    action();
    co_return;
}

}  // namespace

void MainThreadDispatcher::Push(Entry entry) {
    std::lock_guard lock(queueLock_);
    _executionQueue.push_back(std::move(entry));
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    if (!action)
        return;
    Push([action = std::move(action)](MainThreadDispatcher& host) {
        host.StartCoroutine(CallOnce(action));
    });
}

void MainThreadDispatcher::Enqueue(engine::Routine routine) {
    if (!routine.valid())
        return;
    // std::function needs a copyable callable; the routine is moved out exactly once.
    auto shared = std::make_shared<engine::Routine>(std::move(routine));
    // Moving out leaves the shared routine spent, so this entry must run only once.
    Push([shared](MainThreadDispatcher& host) { host.StartCoroutine(std::move(*shared)); });
}

size_t MainThreadDispatcher::PendingCount() {
    std::lock_guard lock(queueLock_);
    return _executionQueue.size();
}

void MainThreadDispatcher::Update() {
    std::lock_guard lock(queueLock_);
    while (!_executionQueue.empty()) {
        // Taken off the queue before it runs, so the entry may call Enqueue or Clear without
        // destroying itself; with two queued, the first sees a PendingCount of 1.
        Entry entry = std::move(_executionQueue.front());
        _executionQueue.pop_front();
        entry(*this);
    }
}

void MainThreadDispatcher::Clear() {
    std::lock_guard lock(queueLock_);
    _executionQueue.clear();
}

}  // namespace KozuGames::Thread
