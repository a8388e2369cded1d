/*
 * Keeps one shared clock: BeginFrame adds a frame, PendingFixedSteps compares scaled time with the
 * steps taken, and BeginFixedStep counts each one.
 */
#include "Engine/Core/Time.h"

namespace engine {

TimeState Time::state_{};

void Time::BeginFrame(double unscaledSeconds) {
    if (unscaledSeconds < 0)
        unscaledSeconds = 0;
    state_.unscaledDeltaTime = static_cast<float>(unscaledSeconds);
    // Capped before scaling: a 1 s frame at scale 2 gives a deltaTime of about 0.667, while
    // unscaledTime gains the full second.
    double scaled = unscaledSeconds < kMaximumDeltaTime ? unscaledSeconds : kMaximumDeltaTime;
    scaled *= state_.timeScale;
    state_.deltaTime = static_cast<float>(scaled);
    state_.unscaledTime += unscaledSeconds;
    state_.realtime += unscaledSeconds;
    state_.time += scaled;
    ++state_.frameCount;
}

void Time::BeginFixedStep() {
    state_.inFixedStep = true;
    ++state_.fixedSteps;
    // Multiplied from the count, so rounding errors do not add up.
    state_.fixedTime = state_.fixedSteps * static_cast<double>(kFixedDeltaTime);
}

void Time::EndFixedStep() {
    state_.inFixedStep = false;
}

// At time 0.05 with one step taken, 2 are due and 1 is returned.
int Time::PendingFixedSteps() {
    // The small slack keeps 50 frames of 0.02 s from losing a step to rounding.
    const long due = static_cast<long>(state_.time / kFixedDeltaTime + 1e-6);
    return static_cast<int>(due - state_.fixedSteps);
}

void Time::Reset() {
    state_ = TimeState{};
}

}  // namespace engine
