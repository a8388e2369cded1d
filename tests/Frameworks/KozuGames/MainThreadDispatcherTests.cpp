/*
 * Tests that callbacks and coroutines queued from worker threads or the main thread run on the
 * main thread during the dispatcher's update. Enqueue only stores the work; Frames() advances the
 * scene and makes it run, so results appear only after a frame.
 */
#include "Frameworks/KozuGames/Thread/MainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <stdexcept>
#include <thread>
#include <vector>

#include "../../Engine/Core/SceneFixture.h"
#include "Engine/Core/Debug.h"

namespace KozuGames::Thread {
namespace {

class MainThreadDispatcherTest : public engine::SceneFixture {
  protected:
    engine::LogCapture log;
};

TEST_F(MainThreadDispatcherTest, WorkFromOtherThreadsRunsOnTheMainThreadInOrder) {
    ASSERT_NE(MainThreadDispatcher::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("Create singleton object: MainThreadDispatcher"));
    const std::thread::id mainThread = std::this_thread::get_id();
    constexpr int kThreads = 4, kPerThread = 200;
    std::map<int, std::vector<int>> seenByThread;  // touched on the main thread only
    std::atomic<int> offMain{0};
    // Holds the workers back until all of them are started, so that they compete for the queue.
    std::atomic<bool> go{false};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&, t] {
            while (!go)
                std::this_thread::yield();
            for (int i = 0; i < kPerThread; ++i) {
                MainThreadDispatcher::Enqueue([&, t, i] {
                    if (std::this_thread::get_id() != mainThread)
                        ++offMain;
                    seenByThread[t].push_back(i);
                });
            }
        });
    }
    go = true;
    // Frames run while the workers are still enqueueing.
    for (int frame = 0; frame < 5; ++frame)
        Frames(1);
    for (auto& worker : workers)
        worker.join();
    // With the workers joined nothing more can be queued, so one frame empties whatever the first
    // five left.
    Frames(1);
    EXPECT_EQ(offMain, 0);
    EXPECT_EQ(MainThreadDispatcher::PendingCount(), 0u);
    ASSERT_EQ(seenByThread.size(), size_t{kThreads});
    // Order is checked per enqueuing thread only; entries of different workers may interleave.
    for (const auto& [thread, seen] : seenByThread) {
        ASSERT_EQ(seen.size(), size_t{kPerThread}) << "thread " << thread;
        for (int i = 0; i < kPerThread; ++i)
            ASSERT_EQ(seen[i], i) << "thread " << thread;
    }
}

// The coroutine keeps a reference to steps, so the vector has to outlive the second step one frame
// later.
engine::Routine TwoSteps(std::vector<std::string>& steps) {
    steps.push_back("before wait");
    co_await engine::NextFrame();
    steps.push_back("after wait");
}

TEST_F(MainThreadDispatcherTest, EntriesRunOnTheNextUpdateAndMayEnqueueMore) {
    MainThreadDispatcher::Instance();
    Frames(1);  // the dispatcher's first Update happens after its Start
    std::vector<std::string> steps;
    MainThreadDispatcher::Enqueue([&steps] {
        steps.push_back("outer");
        MainThreadDispatcher::Enqueue([&steps] { steps.push_back("nested"); });
    });
    MainThreadDispatcher::Enqueue([] { throw std::runtime_error("callback failed"); });
    MainThreadDispatcher::Enqueue(TwoSteps(steps));
    EXPECT_TRUE(steps.empty());
    Frames(1);
    // All in one update: outer queues nested behind the two entries already waiting, the throwing
    // callback is logged without stopping the rest, and TwoSteps runs up to its wait before nested
    // gets its turn.
    EXPECT_EQ(steps, (std::vector<std::string>{"outer", "before wait", "nested"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "callback failed"));
    Frames(1);
    EXPECT_EQ(steps.back(), "after wait");
}

}  // namespace
}  // namespace KozuGames::Thread
