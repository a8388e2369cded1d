// Routines: C++20 coroutines that a component starts and the frame loop resumes, in
// the manner of Unity's coroutines. A routine suspends with co_await on a wait:
//
//   engine::Routine Blink(Image* image) {
//       co_await engine::WaitForSeconds(0.5f);
//       image->set_enabled(false);
//       co_await engine::NextFrame();
//       co_await engine::WaitUntil([&] { return ready; });
//       co_await ChildRoutine();           // runs the child to its end first
//   }
//   StartCoroutine(Blink(image));
//
// Starting runs the body at once up to its first wait. A routine dies with its host:
// when the component is destroyed or its object deactivated, the routine's frame is
// destroyed at its current wait (destructors of its locals run).
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

class RoutineRunner;

enum class WaitKind {
    None,
    NextFrame,
    ScaledSeconds,
    RealSeconds,
    FixedUpdate,
    EndOfFrame,
    Until,
    Child
};

struct RoutineState;

// What a suspended routine is waiting for.
struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double until = 0;                     // ScaledSeconds / RealSeconds: the clock value to reach
    std::function<bool()> condition;      // Until: resume once true
    std::shared_ptr<RoutineState> child;  // Child: resume once it is done
    int frame = 0;  // frame in which the wait began; never resumes in the same frame
};

class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        std::shared_ptr<RoutineState> state;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        std::suspend_always yield_value(std::nullptr_t);  // co_yield nullptr: next frame
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // co_await on a routine from inside another one: the child is started on the
    // same host and the parent resumes after the child has finished.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

  private:
    Handle handle_;
};

// The running routine as its starter sees it (Unity's Coroutine): stop it with
// StopCoroutine, or check whether it has finished.
struct RoutineState {
    Routine::Handle handle;
    const void* host = nullptr;
    bool done = false;
    bool running = false;  // inside resume(): destroy later
    bool stopRequested = false;
    RoutineRunner* runner = nullptr;
};
using Coroutine = std::shared_ptr<RoutineState>;

namespace detail {
// Sets the wait of the routine being suspended; false when the wait is already over.
bool Suspend(Routine::Handle h, RoutineWait wait);
}  // namespace detail

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Scaled time, like Unity's WaitForSeconds.
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Checked once a frame, from the next frame on.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const { return false; }
    bool await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitWhile {
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const { return false; }
    bool await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits for a routine started elsewhere (the Coroutine handle of StartCoroutine).
struct WaitForRoutine {
    explicit WaitForRoutine(Coroutine c) : routine(std::move(c)) {}
    Coroutine routine;
    bool await_ready() const { return !routine || routine->done; }
    bool await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
