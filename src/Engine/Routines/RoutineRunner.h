// Owns every running routine of a scene and resumes each at its wait: next-frame,
// time and condition waits in the frame's routine phase, fixed-update waits after each
// fixed step, end-of-frame waits after rendering. A parent waiting on a child routine
// resumes as soon as the child ends.
#pragma once

#include <vector>

#include "Engine/Routines/Routine.h"

namespace engine {

class RoutineRunner {
  public:
    RoutineRunner() = default;
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs `routine` up to its first wait and keeps it if it is not finished.
    Coroutine Start(const void* host, Routine routine);
    void Stop(const Coroutine& routine);
    void StopAll(const void* host);
    void Clear();

    void ResumeFrame();
    void ResumeFixedUpdate();
    void ResumeEndOfFrame();

    size_t RunningCount(const void* host = nullptr) const;

  private:
    void Resume(const Coroutine& routine);
    void Finish(const Coroutine& routine);
    void ResumeWhere(bool (*due)(const RoutineWait&));
    void Compact();

    std::vector<Coroutine> routines_;
    int resumeDepth_ = 0;
};

}  // namespace engine
