// Runs an action after a delay (scaled seconds, as WaitForSeconds) or on the next frame,
// on one shared scene object that survives scene changes. The two routines are public for
// callers that run them on their own host.
//
//   DelayToInvoke::Instance()->StartDelayToInvokeDo([] { ... }, 0.5f);
#pragma once

#include <functional>

#include "Engine/Routines/Routine.h"
#include "Frameworks/KozuGames/Singleton/SingletonComponent.h"

namespace KozuGames::ad {

class DelayToInvoke : public Singleton::SingletonComponent<DelayToInvoke> {
  public:
    void StartDelayToInvokeDo(std::function<void()> action, float delaySeconds);
    void StartDelayToInvokeDoNextFrame(std::function<void()> action);

    static engine::Routine DelayToInvokeDo(std::function<void()> action, float delaySeconds);
    static engine::Routine DelayToInvokeDoNextFrame(std::function<void()> action);
};

}  // namespace KozuGames::ad
