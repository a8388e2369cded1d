// One frame of the game, in a fixed order: input events, the fixed steps due, Update,
// HTTP completions, routines, tweens, LateUpdate, deferred destruction, rendering, end-of-frame
// routines. The caller measures the frame time once (or fixes it, headless and in tests) and hands
// it in; nothing below reads a wall clock.
#pragma once

#include <vector>

#include "Engine/Core/Scene.h"
#include "Engine/Platform/InputEvent.h"

namespace engine {

// A piece of the engine that takes part in each frame (UI events, drawing).
class FrameSystem {
  public:
    virtual ~FrameSystem() = default;
    // Pointer events, with positions already in y-up screen pixels.
    virtual void OnInput(const InputEvent& /*event*/) {}
    virtual void OnRender() {}
};

class GameLoop {
  public:
    explicit GameLoop(Scene& scene);
    ~GameLoop();

    // Runs one frame of `deltaSeconds` with the events that arrived since the last.
    void Tick(double deltaSeconds, const std::vector<InputEvent>& events = {});

    void AddSystem(FrameSystem* system) { systems_.push_back(system); }
    void RemoveSystem(FrameSystem* system);

    Scene& scene() { return scene_; }
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }
    int fixedStepsLastFrame() const { return fixedStepsLastFrame_; }

  private:
    void HandleEvent(const InputEvent& event);

    Scene& scene_;
    std::vector<FrameSystem*> systems_;
    bool quitRequested_ = false;
    int fixedStepsLastFrame_ = 0;
};

}  // namespace engine
