// Unity's Time: the frame loop advances it once a frame with the measured (or, headless
// and in tests, fixed) frame time; game code only ever reads it. Real time comes from
// the same frame time, so a run with a fixed frame time is exactly repeatable.
#pragma once

namespace engine {

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double realtime = 0;
    double fixedTime = 0;
    long fixedSteps = 0;
    int frameCount = 0;
    float timeScale = 1;
    bool inFixedStep = false;
};

class Time {
  public:
    static float deltaTime() { return state_.deltaTime; }
    static float unscaledDeltaTime() { return state_.unscaledDeltaTime; }
    static float time() { return static_cast<float>(state_.time); }
    static double timeAsDouble() { return state_.time; }
    static float unscaledTime() { return static_cast<float>(state_.unscaledTime); }
    static float realtimeSinceStartup() { return static_cast<float>(state_.realtime); }
    static double realtimeSinceStartupAsDouble() { return state_.realtime; }
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    static float fixedTime() { return static_cast<float>(state_.fixedTime); }
    static int frameCount() { return state_.frameCount; }
    static float timeScale() { return state_.timeScale; }
    static void setTimeScale(float scale) { state_.timeScale = scale < 0 ? 0 : scale; }
    static bool inFixedTimeStep() { return state_.inFixedStep; }

    static constexpr float kFixedDeltaTime = 0.02f;

    // Frame loop side.
    static void BeginFrame(double unscaledSeconds);
    static void BeginFixedStep();
    static void EndFixedStep();
    // Fixed steps due since the last one, by whole steps of scaled time.
    static int PendingFixedSteps();
    static void Reset();

    // Unity caps a single frame's scaled delta time so a stall does not run away.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

  private:
    static TimeState state_;
};

}  // namespace engine
