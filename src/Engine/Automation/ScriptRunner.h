// Plays an automation script through the real frame loop: before each frame it turns
// the next commands into input events (a tap is a press in one frame and a release in
// the next, at the centre of the object), waits out `wait` and `frames`, and runs
// `screenshot` and `dump` on the state the last frame left.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Automation/ScriptCommand.h"
#include "Engine/Core/Vector.h"
#include "Engine/Platform/InputEvent.h"

namespace engine {

struct AutomationHooks {
    // Screen pixels (y down) of a board cell's centre; nullopt when there is no board.
    std::function<std::optional<Vector2>(int x, int y)> cellCenter;
    std::function<bool(const std::string& path)> screenshot;
    std::function<bool(const std::string& path)> dump;
};

class ScriptRunner {
  public:
    ScriptRunner(std::vector<ScriptCommand> commands, AutomationHooks hooks);

    // Adds this frame's events. False when the script has ended (its end or `quit`).
    bool BeforeFrame(std::vector<InputEvent>& events);
    // The frame that BeforeFrame allowed has run for `frameSeconds`.
    void AfterFrame(double frameSeconds);

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

    // Screen pixels (y down) of the centre of the active object at `path`.
    static std::optional<Vector2> ObjectCenter(const std::string& path);

  private:
    bool Fail(const ScriptCommand& command, const std::string& why);

    std::vector<ScriptCommand> commands_;
    AutomationHooks hooks_;
    size_t next_ = 0;
    bool started_ = false;  // the current command has begun (wait, frames)
    double elapsed_ = 0;
    double waitUntil_ = 0;
    int framesLeft_ = 0;
    std::optional<Vector2> pendingRelease_;
    std::string error_;
};

}  // namespace engine
