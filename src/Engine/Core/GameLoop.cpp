/*
 * Routes input events to Input, the scene and the screen, and runs the phases of a frame. Tick
 * opens the frame in Time and Input before it handles events, so those events belong to the new
 * frame. Systems are borrowed pointers, called in the order they were added: for each event as it
 * is handled, then once to render.
 */
#include "Engine/Core/GameLoop.h"

#include <algorithm>

#include "Engine/Core/Input.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Time.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Routines/RoutineRunner.h"
#include "Engine/Tween/TweenManager.h"

namespace engine {

GameLoop::GameLoop(Scene& scene) : scene_(scene) {
    scene_.MakeActive();
}

GameLoop::~GameLoop() = default;

void GameLoop::RemoveSystem(FrameSystem* system) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

void GameLoop::HandleEvent(const InputEvent& event) {
    InputEvent local = event;
    // Flips y from the window's downward count to upward: at height 600, a y of 100 becomes 500.
    // The caller's event stays unchanged.
    local.position.y = static_cast<float>(Screen::height()) - event.position.y;
    switch (event.type) {
        case InputEvent::Type::PointerDown:
            Input::PointerDown(local.position);
            break;
        case InputEvent::Type::PointerMove:
            Input::PointerMove(local.position);
            break;
        case InputEvent::Type::PointerUp:
            Input::PointerUp(local.position);
            break;
        case InputEvent::Type::Escape:
            Input::EscapePressed();
            break;
        case InputEvent::Type::Focus:
            scene_.BroadcastApplicationFocus(event.flag);
            break;
        case InputEvent::Type::Pause:
            scene_.BroadcastApplicationPause(event.flag);
            break;
        case InputEvent::Type::Resize:
            Screen::SetSize(event.width, event.height);
            break;
        case InputEvent::Type::Quit:
            scene_.BroadcastApplicationQuit();
            // Only sets a flag; the tick still runs to its end, and the caller reads
            // quitRequested().
            quitRequested_ = true;
            break;
        case InputEvent::Type::Expose:
            break;  // the renderer's business
    }
    // Systems hear the event after the switch, so Input and Screen already reflect it.
    for (FrameSystem* system : systems_)
        system->OnInput(local);
}

void GameLoop::Tick(double deltaSeconds, const std::vector<InputEvent>& events) {
    Time::BeginFrame(deltaSeconds);
    Input::BeginFrame();
    for (const InputEvent& event : events)
        HandleEvent(event);

    RoutineRunner& routines = scene_.routines();
    scene_.RunPendingStarts();
    fixedStepsLastFrame_ = 0;
    // The number of steps is read once, before the first; with none due, the loop is skipped.
    for (int due = Time::PendingFixedSteps(); due > 0; --due) {
        Time::BeginFixedStep();
        scene_.RunFixedUpdate();
        routines.ResumeFixedUpdate();
        Time::EndFixedStep();
        ++fixedStepsLastFrame_;
    }

    // Repeated because fixed steps can bring in new components, which need Start before their
    // first Update.
    scene_.RunPendingStarts();
    scene_.RunUpdate();
    // Finished requests call back, and routines waiting on them go on, this frame.
    HttpClient::PollMain();
    routines.ResumeFrame();
    TweenManager::Instance().Update(Time::deltaTime(), Time::unscaledDeltaTime());
    scene_.RunLateUpdate();
    scene_.FlushDestroyed();

    for (FrameSystem* system : systems_)
        system->OnRender();
    routines.ResumeEndOfFrame();
    // A second flush, for objects destroyed during rendering or by end-of-frame routines, so they
    // do not linger into the next tick.
    scene_.FlushDestroyed();
}

}  // namespace engine
