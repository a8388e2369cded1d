/*
 * Connects co_await and co_yield to the runner by storing in the promise what the routine waits
 * for. Each await_suspend builds a RoutineWait and passes it to detail::Suspend, which stamps the
 * current frame; the runner later reads that wait to decide when to resume. Routine owns its
 * coroutine frame until Release hands the handle over, which RoutineRunner::Start does.
 */
#include "Engine/Routines/Routine.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/Time.h"
#include "Engine/Routines/RoutineRunner.h"

namespace engine {

// Rethrows to learn the type. After logging, the coroutine reaches its final suspend, so the
// runner treats a routine that threw as finished and its parent goes on.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("Routine threw: ") + e.what());
    } catch (...) {
        Debug::LogError("Routine threw an unknown exception");
    }
}

std::suspend_always Routine::promise_type::yield_value(std::nullptr_t) {
    wait = RoutineWait{WaitKind::NextFrame, 0, {}, {}, Time::frameCount()};
    return {};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_)
            handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_)
        handle_.destroy();
}

bool Routine::await_suspend(Handle parent) {
    RoutineState& parentState = *parent.promise().state;
    // Runs the child up to its first wait while the parent is being suspended. The move empties
    // this Routine, so its destructor does not destroy the frame the runner now owns.
    Coroutine child = parentState.runner->Start(parentState.host, std::move(*this));
    if (!child || child->done)
        return false;
    return detail::Suspend(parent, RoutineWait{WaitKind::Child, 0, {}, child, 0});
}

namespace detail {
bool Suspend(Routine::Handle h, RoutineWait wait) {
    // Replaces the 0 that the awaiters pass as the frame.
    wait.frame = Time::frameCount();
    h.promise().wait = std::move(wait);
    return true;
}
}  // namespace detail

bool NextFrame::await_suspend(Routine::Handle h) const {
    return detail::Suspend(h, {WaitKind::NextFrame, 0, {}, {}, 0});
}

bool WaitForSeconds::await_suspend(Routine::Handle h) const {
    // The deadline is fixed here: 0.5 seconds awaited at clock 10 is due at 10.5.
    return detail::Suspend(h, {WaitKind::ScaledSeconds, Time::timeAsDouble() + seconds, {}, {}, 0});
}

bool WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    return detail::Suspend(
        h, {WaitKind::RealSeconds, Time::realtimeSinceStartupAsDouble() + seconds, {}, {}, 0});
}

bool WaitForFixedUpdate::await_suspend(Routine::Handle h) const {
    return detail::Suspend(h, {WaitKind::FixedUpdate, 0, {}, {}, 0});
}

bool WaitForEndOfFrame::await_suspend(Routine::Handle h) const {
    return detail::Suspend(h, {WaitKind::EndOfFrame, 0, {}, {}, 0});
}

bool WaitUntil::await_suspend(Routine::Handle h) const {
    return detail::Suspend(h, {WaitKind::Until, 0, condition, {}, 0});
}

bool WaitWhile::await_suspend(Routine::Handle h) const {
    // Stored as a negated Until, with its own copy of the condition.
    return detail::Suspend(h, {WaitKind::Until, 0, [c = condition] { return !c(); }, {}, 0});
}

bool WaitForRoutine::await_suspend(Routine::Handle h) const {
    return detail::Suspend(h, {WaitKind::Child, 0, {}, routine, 0});
}

}  // namespace engine
