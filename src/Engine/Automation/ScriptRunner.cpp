/*
 * Plays the command list as a small state machine that is stepped once per frame. BeforeFrame
 * walks on from next_ until a command needs a frame, and AfterFrame then advances the clock that
 * waits are measured on, so the two calls must alternate. Commands that need no frame, such as
 * screenshot and dump, run back to back within one BeforeFrame call. A failure is kept in error_
 * and ends the run, because later calls see it and return false.
 */
#include "Engine/Automation/ScriptRunner.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Screen.h"

namespace engine {

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, AutomationHooks hooks)
    : commands_(std::move(commands)), hooks_(std::move(hooks)) {}

std::optional<Vector2> ScriptRunner::ObjectCenter(const std::string& path) {
    GameObject* object = GameObject::FindByPath(path);
    if (!object || !object->activeInHierarchy())
        return std::nullopt;
    const auto corners = object->transform()->GetWorldCorners();
    // The mean of two opposite corners is the middle, even when the rectangle is rotated.
    const Vector2 center = (corners[0] + corners[2]) * 0.5f;
    // World y grows upwards but events use y down, so with a height of 1080 a centre at y 300
    // becomes 780.
    return Vector2{center.x, static_cast<float>(Screen::height()) - center.y};
}

bool ScriptRunner::Fail(const ScriptCommand& command, const std::string& why) {
    error_ = "script line " + std::to_string(command.line) + ": " + why;
    Debug::LogError(error_);
    return false;
}

bool ScriptRunner::BeforeFrame(std::vector<InputEvent>& events) {
    using Kind = ScriptCommand::Kind;
    using Type = InputEvent::Type;
    if (failed())
        return false;
    // The release takes a frame of its own before another command is read, even when the tap was
    // the last command.
    if (pendingRelease_) {
        events.push_back({Type::PointerUp, *pendingRelease_});
        pendingRelease_.reset();
        return true;
    }
    while (next_ < commands_.size()) {
        const ScriptCommand& command = commands_[next_];
        switch (command.kind) {
            case Kind::Wait:
                if (!started_) {
                    started_ = true;
                    // The deadline is set on the first visit only; without started_ each frame
                    // would push it further away.
                    waitUntil_ = elapsed_ + command.seconds;
                }
                // The slack absorbs rounding in the summed frame times: ten frames of 0.1 add up
                // to 0.9999999999999999, which still ends a wait of 1.
                if (elapsed_ + 1e-9 < waitUntil_)
                    return true;
                break;
            case Kind::Frames:
                if (!started_) {
                    started_ = true;
                    framesLeft_ = command.count;
                }
                // A count of 2 lets two frames through; the third call falls out and goes on to
                // the next command at once.
                if (framesLeft_-- > 0)
                    return true;
                break;
            case Kind::Tap:
            case Kind::TapCell: {
                std::optional<Vector2> at;
                if (command.kind == Kind::Tap) {
                    at = ObjectCenter(command.text);
                    if (!at)
                        return Fail(command, "no active object at \"" + command.text + "\"");
                } else {
                    if (hooks_.cellCenter) {
                        at = hooks_.cellCenter(static_cast<int>(command.x),
                                               static_cast<int>(command.y));
                    }
                    if (!at)
                        return Fail(command, "no board cell here");
                }
                events.push_back({Type::PointerDown, *at});
                pendingRelease_ = *at;
                ++next_;
                return true;
            }
            case Kind::Down:
            case Kind::Move:
            case Kind::Up: {
                const Type type = command.kind == Kind::Down   ? Type::PointerDown
                                  : command.kind == Kind::Move ? Type::PointerMove
                                                               : Type::PointerUp;
                events.push_back({type, {command.x, command.y}});
                ++next_;
                return true;
            }
            case Kind::Focus: {
                InputEvent focus{Type::Focus, {}};
                focus.flag = command.on;
                events.push_back(focus);
                ++next_;
                return true;
            }
            case Kind::Screenshot:
                if (!hooks_.screenshot || !hooks_.screenshot(command.text)) {
                    return Fail(command, "could not write the screenshot \"" + command.text + "\"");
                }
                break;
            case Kind::Dump:
                if (!hooks_.dump || !hooks_.dump(command.text)) {
                    return Fail(command, "could not write the dump \"" + command.text + "\"");
                }
                break;
            case Kind::Quit:
                // Moving to the end keeps later calls returning false as well.
                next_ = commands_.size();
                return false;
        }
        ++next_;
        // Cleared so that the next wait or frames command sets its own limit.
        started_ = false;
    }
    return false;
}

void ScriptRunner::AfterFrame(double frameSeconds) {
    elapsed_ += frameSeconds;
}

}  // namespace engine
