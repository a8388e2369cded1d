// Hands work from any thread to the main thread. Enqueue may be called from any thread;
// each entry starts a routine on the dispatcher's component during the dispatcher's
// Update (an action runs when its routine starts, before any wait). The queue is shared
// by every dispatcher and guarded by a re-entrant lock that is held while the entries
// run, so an entry may enqueue more; those run in the same pass.
//
//   KozuGames::Thread::MainThreadDispatcher::Instance();          // on the main thread, once
//   KozuGames::Thread::MainThreadDispatcher::Enqueue([] { ... }); // from an SDK thread
//
// Enqueue is static (callable through Instance() as well), so a background thread never
// has to touch the scene to reach the dispatcher.
#pragma once

#include <deque>
#include <functional>
#include <mutex>

#include "Engine/Routines/Routine.h"
#include "Frameworks/KozuGames/Singleton/SingletonComponent.h"

namespace KozuGames::Thread {

class MainThreadDispatcher : public Singleton::SingletonComponent<MainThreadDispatcher> {
  public:
    static void Enqueue(std::function<void()> action);
    static void Enqueue(engine::Routine routine);

    // Entries waiting for the next Update (tests and diagnostics).
    static size_t PendingCount();
    // Drops what is queued and not yet run (the app's stop).
    static void Clear();

    void Update() override;

  private:
    using Entry = std::function<void(MainThreadDispatcher&)>;
    static void Push(Entry entry);

    static std::deque<Entry> _executionQueue;
    static std::recursive_mutex queueLock_;
};

}  // namespace KozuGames::Thread
