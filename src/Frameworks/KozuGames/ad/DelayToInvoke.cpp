/*
 * Wraps a callback in a coroutine that waits once and then calls it; the action is moved into the
 * routine, so it outlives the caller's scope.
 */
#include "Frameworks/KozuGames/ad/DelayToInvoke.h"

namespace KozuGames::ad {

void DelayToInvoke::StartDelayToInvokeDo(std::function<void()> action, float delaySeconds) {
    StartCoroutine(DelayToInvokeDo(std::move(action), delaySeconds));
}

void DelayToInvoke::StartDelayToInvokeDoNextFrame(std::function<void()> action) {
    StartCoroutine(DelayToInvokeDoNextFrame(std::move(action)));
}

engine::Routine DelayToInvoke::DelayToInvokeDo(std::function<void()> action, float delaySeconds) {
    co_await engine::WaitForSeconds(delaySeconds);
    // Calling an empty std::function would throw, so a null action just ends the routine.
    if (action)
        action();
}

engine::Routine DelayToInvoke::DelayToInvokeDoNextFrame(std::function<void()> action) {
    co_await engine::NextFrame();
    if (action)
        action();
}

}  // namespace KozuGames::ad
