/*
 * Forks a child that runs the given function and exits with its result, while the parent polls for
 * the end, or kills it, and reduces the wait status to one int. The state they share is pid_:
 * positive from a successful fork until the child is reaped, -1 otherwise, and Wait, Kill and the
 * destructor test it first. The /proc helpers serve twice, to hold back the fork while other
 * threads run and to describe a child that overran its limit.
 */
#include "ForkedGame.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace app::testing {

namespace {

namespace fs = std::filesystem;

// Gives an empty string when the file cannot be opened, so a thread that ends while it is being
// described leaves blanks.
std::string FirstLine(const fs::path& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// A pid of 0 stands for the calling process. The error code makes a process that is already gone
// yield an empty list instead of an exception.
std::vector<fs::path> Threads(pid_t pid) {
    std::vector<fs::path> threads;
    std::error_code error;
    for (const auto& task : fs::directory_iterator(
             fs::path("/proc") / (pid == 0 ? "self" : std::to_string(pid)) / "task", error)) {
        threads.push_back(task.path());
    }
    return threads;
}

// One line a thread: its name, the kernel function it sleeps in and its system call.
std::string DescribeThreads(pid_t pid) {
    std::string text;
    for (const fs::path& task : Threads(pid)) {
        text += "  thread " + task.filename().string() + " (" + FirstLine(task / "comm") +
                "): waits in " + FirstLine(task / "wchan") + ", syscall " +
                FirstLine(task / "syscall") + "\n";
    }
    return text;
}

// The user-space stacks of every thread, when gdb is there to read them.
std::string Backtraces(pid_t pid) {
    if (!fs::exists("/usr/bin/gdb"))
        return {};
    const std::string command =
        "/usr/bin/gdb -p " + std::to_string(pid) + " -batch -ex 'thread apply all bt 30' 2>&1";
    FILE* gdb = ::popen(command.c_str(), "r");
    if (!gdb)
        return {};
    std::string text;
    char buffer[4096];
    for (size_t read; (read = std::fread(buffer, 1, sizeof buffer, gdb)) > 0;)
        text.append(buffer, read);
    ::pclose(gdb);
    return text;
}

// An exit with 3 gives 3, and a death by SIGKILL (9) gives 128 + 9 = 137.
int StatusCode(int status) {
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace

ForkedGame::ForkedGame(const std::function<int()>& run) {
    // The threads of a game that just stopped are joined, but a library's own may still
    // be winding down.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The calling thread is in the list too, so a count of 1 means that no other thread is left.
    while (Threads(0).size() > 1 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (Threads(0).size() > 1) {
        ADD_FAILURE() << "not forking: the test process still runs other threads\n"
                      << DescribeThreads(::getpid());
        // pid_ keeps its initial -1, so started() is false and Wait() and Kill() return -1 at
        // once.
        return;
    }
    // The child never leaves the next statement. _exit keeps it from returning into the test
    // runner and skips the exit handlers copied from the parent.
    pid_ = ::fork();
    if (pid_ == 0)
        ::_exit(run());
    if (pid_ < 0)
        ADD_FAILURE() << "fork failed: " << std::strerror(errno);
}

ForkedGame::~ForkedGame() {
    if (started())
        Kill();
}

int ForkedGame::Wait(std::chrono::seconds limit) {
    if (!started())
        return -1;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int status = 0;
        // WNOHANG returns 0 while the child still runs, which leads on to the deadline check and a
        // short sleep. A blocking call could not keep the limit.
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            // Once reaped, the number may be given to another process, so it is forgotten before a
            // later Kill() could signal it.
            pid_ = -1;
            return StatusCode(status);
        }
        if (done < 0 && errno != EINTR) {
            ADD_FAILURE() << "waitpid: " << std::strerror(errno);
            pid_ = -1;
            return -1;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The report is built before the kill, because the thread list and gdb both need the process
    // alive.
    ADD_FAILURE() << "the game in process " << pid_ << " did not end within " << limit.count()
                  << " s; killed\n"
                  << DescribeThreads(pid_) << Backtraces(pid_);
    Kill();
    return -1;
}

int ForkedGame::Kill() {
    if (!started())
        return -1;
    ::kill(pid_, SIGKILL);
    // A child that had already ended by itself still gives its own status here, so callers can
    // tell that from 137.
    return Reap();
}

int ForkedGame::Reap() {
    int status = 0;
    pid_t done;
    // A signal may interrupt the blocking wait; without the retry the child would stay unreaped
    // and its status would be lost.
    while ((done = ::waitpid(pid_, &status, 0)) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return done < 0 ? -1 : StatusCode(status);
}

}  // namespace app::testing
