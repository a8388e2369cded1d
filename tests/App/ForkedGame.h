// A game run in a child process of its own, so that what one run leaves in the process
// (loaded libraries, stores, singletons) is never what the next run starts from.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>

namespace app::testing {

class ForkedGame {
  public:
    // Forks only once the test process runs no thread but its own: a lock another thread
    // held at the fork stays locked in the child for good. Threads still there after a few
    // seconds fail the test, with their names, and nothing is forked.
    explicit ForkedGame(const std::function<int()>& run);
    ForkedGame(const ForkedGame&) = delete;
    ForkedGame& operator=(const ForkedGame&) = delete;
    ~ForkedGame();  // kills a child still running

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    // The exit status, or 128 + the signal that ended it. A child still running after
    // `limit` fails the test with the place each of its threads waits in (and their stacks,
    // when gdb is installed), is killed, and gives -1.
    int Wait(std::chrono::seconds limit = std::chrono::seconds(120));
    // Ends the child with SIGKILL and gives its status as Wait() does.
    int Kill();

  private:
    int Reap();
    pid_t pid_ = -1;
};

}  // namespace app::testing
