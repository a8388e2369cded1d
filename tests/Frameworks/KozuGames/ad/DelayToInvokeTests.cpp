/*
 * Checks actions delayed by coroutines on a shared component, and a native listener that hands
 * work to the main thread. Frames moves the simulated time and frame counter on, so a test can say
 * in which frame an action must, or must not yet, have run.
 */
#include "Frameworks/KozuGames/ad/DelayToInvoke.h"

#include <gtest/gtest.h>

#include "../../BridgeFixture.h"
#include "Engine/Core/Time.h"
#include "Frameworks/KozuGames/Thread/MainThreadDispatcher.h"
#include "Frameworks/KozuGames/ad/TopOnNativeListener.h"
#include "Frameworks/KozuGames/android/AndroidHost.h"

namespace KozuGames::ad {
namespace {

class DelayToInvokeTest : public frameworks::testing::BridgeFixture {};

TEST_F(DelayToInvokeTest, ActionsRunAfterTheirDelayOrOnTheNextFrame) {
    DelayToInvoke* delay = DelayToInvoke::Instance();
    ASSERT_NE(delay, nullptr);
    std::vector<std::pair<std::string, int>> ran;
    delay->StartDelayToInvokeDo([&] { ran.emplace_back("half", engine::Time::frameCount()); },
                                0.5f);
    delay->StartDelayToInvokeDoNextFrame(
        [&] { ran.emplace_back("next", engine::Time::frameCount()); });
    delay->StartDelayToInvokeDo(nullptr, 0.1f);  // an unset action is skipped
    const int startFrame = engine::Time::frameCount();
    Frames(1);
    ASSERT_EQ(ran.size(), 1u);
    EXPECT_EQ(ran[0], std::make_pair(std::string("next"), startFrame + 1));
    // 0.5 s at 0.1 s a frame: done in the fifth frame after the start.
    Frames(3, 0.1);
    // The first frame plus 0.3 s falls short of the 0.5 s delay; two more frames of 0.1 s pass it.
    EXPECT_EQ(ran.size(), 1u);
    Frames(2, 0.1);
    ASSERT_EQ(ran.size(), 2u);
    EXPECT_EQ(ran[1].first, "half");
    EXPECT_GE(engine::Time::time(), 0.5f);
}

TEST_F(DelayToInvokeTest, ScaledTimeDelaysAndRoutinesRunOnAnyHost) {
    DelayToInvoke* delay = DelayToInvoke::Instance();
    engine::Time::setTimeScale(0.5f);
    bool done = false;
    // At half speed a delay of 0.2 s lasts 0.4 s of frame time: three frames are too few and five
    // are enough.
    delay->StartCoroutine(DelayToInvoke::DelayToInvokeDo([&] { done = true; }, 0.2f));
    Frames(3, 0.1);  // 0.15 s of scaled time
    EXPECT_FALSE(done);
    Frames(2, 0.1);
    EXPECT_TRUE(done);
    // The time scale is shared engine state, so it is put back for whatever runs next.
    engine::Time::setTimeScale(1);
}

TEST_F(DelayToInvokeTest, NativeLoadOverQueuesAnEmptyActionOnTheMainThread) {
    // The dispatcher must exist before frames run, or nothing would drain the queue.
    Thread::MainThreadDispatcher::Instance();
    auto listener = std::make_shared<TopOnNativeListener>();
    EXPECT_EQ(listener->javaInterface(), "cn.kozu.plugin.TopOnNativeListener");
    // The queued action has no visible effect, so the queue length is the evidence that it was
    // posted.
    const size_t before = Thread::MainThreadDispatcher::PendingCount();
    android::AndroidHost::InvokeProxy(listener, "onNativeLoadOver", {android::JavaValue(true)});
    EXPECT_EQ(Thread::MainThreadDispatcher::PendingCount(), before + 1);
    Frames(1);
    EXPECT_EQ(Thread::MainThreadDispatcher::PendingCount(), 0u);
}

}  // namespace
}  // namespace KozuGames::ad
