#include "Frameworks/KozuGames/NetWork/ReportWorker.h"

#include <chrono>
#include <exception>

#include "Engine/Core/Debug.h"

namespace KozuGames::Net {

ReportWorker::~ReportWorker() {
    Stop();
}

ReportWorker& ReportWorker::Shared() {
    static ReportWorker worker;
    return worker;
}

void ReportWorker::Start() {
    std::lock_guard lock(mutex_);
    if (thread_.joinable())
        return;
    stop_ = false;
    thread_ = std::thread([this] { Run(); });
}

bool ReportWorker::Post(Job job) {
    Start();
    {
        std::lock_guard lock(mutex_);
        if (queue_.size() >= kMaxQueued) {
            ++dropped_;
            return false;
        }
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
    return true;
}

void ReportWorker::Stop(double graceSeconds) {
    if (graceSeconds > 0 && thread_.joinable())
        WaitIdle(graceSeconds);
    std::thread thread;
    {
        std::lock_guard lock(mutex_);
        if (!thread_.joinable())
            return;
        stop_ = true;
        dropped_ += queue_.size();
        queue_.clear();
        thread = std::move(thread_);
    }
    wake_.notify_all();
    thread.join();
}

size_t ReportWorker::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size() + (running_ ? 1 : 0);
}

bool ReportWorker::WaitIdle(double seconds) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, std::chrono::duration<double>(seconds),
                          [this] { return queue_.empty() && !running_; });
}

void ReportWorker::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_)
            break;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        running_ = true;
        lock.unlock();
        try {
            job(stop_);
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("ReportWorker job failed: ") + e.what());
        }
        job = nullptr;
        ++completed_;
        lock.lock();
        running_ = false;
        idle_.notify_all();
    }
    running_ = false;
    idle_.notify_all();
}

}  // namespace KozuGames::Net
