/*
 * Checks that fixed steps keep pace with elapsed time and that an overlong frame is capped. Time
 * is global state, so each test resets it before and after.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Time.h"

namespace engine {
namespace {

TEST(TimeTest, FixedStepsFollowScaledTime) {
    Time::Reset();
    int steps = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Time::BeginFrame(1.0 / 60.0);
        // The number of due steps is read once per frame and then counted down.
        for (int due = Time::PendingFixedSteps(); due > 0; --due) {
            Time::BeginFixedStep();
            Time::EndFixedStep();
            ++steps;
        }
    }
    EXPECT_EQ(steps, 50);  // one second of 0.02 s steps
    Time::Reset();
}

TEST(TimeTest, LongFrameIsCappedForScaledTimeOnly) {
    Time::Reset();
    Time::BeginFrame(2.0);
    EXPECT_FLOAT_EQ(Time::deltaTime(), Time::kMaximumDeltaTime);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 2.0f);
    // The real-time clock takes the full two seconds as well.
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 2.0f);
    Time::Reset();
}

}  // namespace
}  // namespace engine
