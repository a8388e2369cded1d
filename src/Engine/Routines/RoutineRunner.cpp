/*
 * Starts routines, resumes those whose wait is over, and destroys their frames when they end or
 * are stopped. The three passes share ResumeWhere and differ in the test that picks due waits.
 * Resuming can re-enter the runner, since a body may start, stop or finish other routines. Loops
 * therefore use indices and hold their own shared pointer, and finished entries remain in
 * routines_ until no resume is on the stack.
 */
#include "Engine/Routines/RoutineRunner.h"

#include <algorithm>

#include "Engine/Core/Time.h"

namespace engine {

namespace {

// Time waits compare against a clock that accumulates 32-bit frame times; the slack
// keeps "0.5 s at 1/60 s a frame" from slipping a frame on rounding.
constexpr double kTimeSlack = 1e-6;

bool FrameDue(const RoutineWait& w) {
    // Comes before the switch so that a wait begun in frame 7 is not due before frame 8, even for
    // zero seconds, and a condition is not called in the frame that set it.
    if (w.frame >= Time::frameCount())
        return false;
    switch (w.kind) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::ScaledSeconds:
            return Time::timeAsDouble() + kTimeSlack >= w.until;
        case WaitKind::RealSeconds:
            return Time::realtimeSinceStartupAsDouble() + kTimeSlack >= w.until;
        case WaitKind::Until:
            return !w.condition || w.condition();
        case WaitKind::Child:
            return !w.child || w.child->done;
        // Fixed-update and end-of-frame waits belong to the other passes.
        default:
            return false;
    }
}

// Ignores the frame number, so several fixed steps within one frame can each resume the same
// routine.
bool FixedDue(const RoutineWait& w) {
    return w.kind == WaitKind::FixedUpdate;
}
bool EndOfFrameDue(const RoutineWait& w) {
    return w.kind == WaitKind::EndOfFrame;
}

}  // namespace

RoutineRunner::~RoutineRunner() {
    Clear();
}

Coroutine RoutineRunner::Start(const void* host, Routine routine) {
    if (!routine.valid())
        return nullptr;
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.Release();
    state->host = host;
    state->runner = this;
    // Must precede the first Resume: a body that awaits a child reads its runner and host from
    // this state.
    state->handle.promise().state = state;
    routines_.push_back(state);
    Resume(state);
    return state;
}

void RoutineRunner::Resume(const Coroutine& routine) {
    if (routine->done)
        return;
    // While this is set, Stop only leaves a request, because a coroutine's frame cannot be
    // destroyed while its body executes. The request is honoured below, once the body has reached
    // its next wait or its end.
    routine->running = true;
    ++resumeDepth_;
    routine->handle.resume();
    --resumeDepth_;
    routine->running = false;
    if (routine->handle.done() || routine->stopRequested)
        Finish(routine);
}

void RoutineRunner::Finish(const Coroutine& routine) {
    if (routine->done)
        return;
    // Set before the frame is destroyed, so that a destructor of a local calling Stop on this
    // routine returns early.
    routine->done = true;
    routine->handle.promise().state.reset();  // break the promise <-> state cycle
    routine->handle.destroy();
    routine->handle = {};
    // Parents waiting on this routine go on in the same frame.
    for (size_t i = 0; i < routines_.size(); ++i) {
        // The copy keeps the state alive if a resumed parent starts routines and the vector
        // reallocates.
        Coroutine other = routines_[i];
        // A running parent is passed over: it is still inside await_suspend, which sees the
        // finished child and lets it continue.
        if (other->done || other->running)
            continue;
        const RoutineWait& w = other->handle.promise().wait;
        if (w.kind == WaitKind::Child && w.child == routine)
            Resume(other);
    }
}

void RoutineRunner::Stop(const Coroutine& routine) {
    if (!routine || routine->done)
        return;
    if (routine->running) {
        routine->stopRequested = true;
        return;
    }
    Finish(routine);
}

void RoutineRunner::StopAll(const void* host) {
    // The size is read anew each time, so routines added while others are being stopped are
    // checked too.
    for (size_t i = 0; i < routines_.size(); ++i) {
        Coroutine routine = routines_[i];
        if (routine->host == host)
            Stop(routine);
    }
    Compact();
}

void RoutineRunner::Clear() {
    // Goes from oldest to newest. A parent that started its child with co_await sits before it, so
    // it is finished first and the child's end does not resume it.
    for (size_t i = 0; i < routines_.size(); ++i) {
        Coroutine routine = routines_[i];
        if (!routine->done && !routine->running)
            Finish(routine);
    }
    Compact();
}

void RoutineRunner::ResumeWhere(bool (*due)(const RoutineWait&)) {
    // Routines started during the pass wait for the next one.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count && i < routines_.size(); ++i) {
        Coroutine routine = routines_[i];
        if (routine->done || routine->running)
            continue;
        if (due(routine->handle.promise().wait))
            Resume(routine);
    }
    Compact();
}

void RoutineRunner::ResumeFrame() {
    ResumeWhere(FrameDue);
}
void RoutineRunner::ResumeFixedUpdate() {
    ResumeWhere(FixedDue);
}
void RoutineRunner::ResumeEndOfFrame() {
    ResumeWhere(EndOfFrameDue);
}

void RoutineRunner::Compact() {
    // With a nested resume, erasing would shift entries under an outer loop; that loop's own call
    // to Compact removes them later.
    if (resumeDepth_ > 0)
        return;  // indices are in use further up the stack
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const Coroutine& r) { return r->done; }),
                    routines_.end());
}

// A null host counts the unfinished routines of all hosts.
size_t RoutineRunner::RunningCount(const void* host) const {
    return std::count_if(routines_.begin(), routines_.end(), [host](const Coroutine& r) {
        return !r->done && (!host || r->host == host);
    });
}

}  // namespace engine
