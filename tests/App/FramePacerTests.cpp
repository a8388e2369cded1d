#include <gtest/gtest.h>

#include <vector>

#include "App/FramePacer.h"

namespace app {
namespace {

// A clock that only moves when the pacer sleeps or a frame "works".
TEST(FramePacerTest, KeepsACadenceAndStartsAfreshWhenFarBehind) {
    double now = 0;
    std::vector<double> sleeps;
    FramePacer pacer([&] { return now; },
                     [&](double seconds) {
                         sleeps.push_back(seconds);
                         now += seconds;
                     });
    const double period = 0.01;
    pacer.Wait(period);  // a frame that cost nothing sleeps a whole period
    now += 0.004;        // one that took 4 ms sleeps the rest
    pacer.Wait(period);
    ASSERT_EQ(sleeps.size(), 2u);
    EXPECT_NEAR(sleeps[0], 0.01, 1e-9);
    EXPECT_NEAR(sleeps[1], 0.006, 1e-9);

    now += 0.013;  // late by 3 ms: no sleep, and the next frame catches up on the cadence
    pacer.Wait(period);
    EXPECT_EQ(sleeps.size(), 2u);
    pacer.Wait(period);
    ASSERT_EQ(sleeps.size(), 3u);
    EXPECT_NEAR(sleeps[2], 0.007, 1e-9);

    now += 1.0;  // stopped for a second: no burst of frames to make up for it
    pacer.Wait(period);
    pacer.Wait(period);
    ASSERT_EQ(sleeps.size(), 4u);
    EXPECT_NEAR(sleeps[3], 0.01, 1e-9);

    pacer.Wait(0);  // no period (headless): never sleeps
    EXPECT_EQ(sleeps.size(), 4u);
}

}  // namespace
}  // namespace app
