/*
 * Drives coroutines on a host component frame by frame and checks in which frame each kind of wait
 * resumes and what ends a routine. StartCoroutine runs the body at once up to its first wait, and
 * Frames then advances time and resumes whatever is due. Bodies write frame numbers or counters
 * into variables of the test, which are compared after the frames have run. Those variables go in
 * as reference parameters, so they must outlive the routine's last resume.
 */
#include <string>
#include <vector>

#include "../Core/SceneFixture.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Routines/RoutineRunner.h"

namespace engine {
namespace {

class Host : public MonoBehaviour {};

class RoutineTest : public SceneFixture {
  protected:
    // The base fixture is constructed before this initializer runs, so the object is created after
    // the fixture's own setup.
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    std::vector<std::string> log;
};

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenResumesNextFrames) {
    auto body = [](std::vector<std::string>& log) -> Routine {
        log.push_back("start f" + std::to_string(Time::frameCount()));
        co_await NextFrame();
        log.push_back("next f" + std::to_string(Time::frameCount()));
        // Yielding nullptr waits one frame, just like NextFrame: the first wait ends in frame 1
        // and this one in frame 2. The third frame finds nothing left to run.
        co_yield nullptr;
        log.push_back("end f" + std::to_string(Time::frameCount()));
    };
    host->StartCoroutine(body(log));
    EXPECT_EQ(log, (std::vector<std::string>{"start f0"}));
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"start f0", "next f1", "end f2"}));
}

TEST_F(RoutineTest, WaitForSecondsResumesInTheFrameThatReachesIt) {
    int resumedAt = -1;
    auto body = [](int& at) -> Routine {
        co_await WaitForSeconds(0.5f);
        at = Time::frameCount();
    };
    host->StartCoroutine(body(resumedAt));
    Frames(40);
    EXPECT_EQ(resumedAt, 30);  // 30 frames of 1/60 s
}

TEST_F(RoutineTest, ScaledAndRealtimeWaitsDiffer) {
    // At half scale a frame of 0.01 s adds only 0.005 s of scaled time. The wait of 0.1 s
    // therefore takes 20 frames, while the realtime wait takes 10.
    Time::setTimeScale(0.5f);
    int scaledAt = -1, realAt = -1;
    auto scaled = [](int& at) -> Routine {
        co_await WaitForSeconds(0.1f);
        at = Time::frameCount();
    };
    auto real = [](int& at) -> Routine {
        co_await WaitForSecondsRealtime(0.1f);
        at = Time::frameCount();
    };
    host->StartCoroutine(scaled(scaledAt));
    host->StartCoroutine(real(realAt));
    Frames(30, 0.01);
    EXPECT_EQ(realAt, 10);
    EXPECT_EQ(scaledAt, 20);
    // The scale is set through a static call, so it is put back to keep it from slowing later
    // waits.
    Time::setTimeScale(1);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
    auto child = [](std::vector<std::string>& log) -> Routine {
        log.push_back("child begins");
        co_await NextFrame();
        co_await NextFrame();
        log.push_back("child ends f" + std::to_string(Time::frameCount()));
    };
    // A coroutine reaches its captures through the closure object, not through a copy in its own
    // frame. The closure is a named local here so that child is still there when the parent
    // resumes.
    auto parent = [child](std::vector<std::string>& log) -> Routine {
        co_await child(log);
        log.push_back("parent goes on f" + std::to_string(Time::frameCount()));
        co_await child(log);  // a second child on the same host
        log.push_back("parent done");
    };
    host->StartCoroutine(parent(log));
    Frames(5);
    // The first child starts in frame 0 and ends after two waits in frame 2. The parent goes on
    // within that same frame and starts the second child, which ends in frame 4. No frame is lost
    // when control passes between parent and child.
    EXPECT_EQ(log, (std::vector<std::string>{"child begins", "child ends f2", "parent goes on f2",
                                             "child begins", "child ends f4", "parent done"}));
}

TEST_F(RoutineTest, WaitUntilAndFixedUpdate) {
    bool ready = false;
    int untilAt = -1, fixedSteps = 0;
    auto until = [](bool& ready, int& at) -> Routine {
        co_await WaitUntil([&ready] { return ready; });
        at = Time::frameCount();
    };
    auto fixed = [](int& steps) -> Routine {
        for (;;) {
            co_await WaitForFixedUpdate();
            ++steps;
        }
    };
    host->StartCoroutine(until(ready, untilAt));
    host->StartCoroutine(fixed(fixedSteps));
    Frames(3);
    ready = true;
    Frames(1);
    // The flag is set after frame 3, so the condition is first seen as true in frame 4.
    EXPECT_EQ(untilAt, 4);
    Frames(56);
    // 3 + 1 + 56 frames of 1/60 s make one second, in which 50 fixed steps fit at 0.02 s each.
    EXPECT_EQ(fixedSteps, 50);
}

TEST_F(RoutineTest, RoutinesEndWithTheirHost) {
    struct Guard {
        bool* destroyed;
        ~Guard() { *destroyed = true; }
    };
    bool localsDestroyed = false;
    int ticks = 0;
    auto body = [](bool& destroyed, int& ticks) -> Routine {
        // The loop has no exit, so this destructor can run only when the coroutine frame itself is
        // destroyed.
        Guard guard{&destroyed};
        for (;;) {
            co_await NextFrame();
            ++ticks;
        }
    };
    host->StartCoroutine(body(localsDestroyed, ticks));
    Frames(3);
    EXPECT_EQ(ticks, 3);
    GameObject::Destroy(host->gameObject());
    Frames(3);
    EXPECT_EQ(ticks, 4);  // the frame of Destroy still ran it
    EXPECT_TRUE(localsDestroyed);
    EXPECT_EQ(scene.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DeactivationStopsAndInactiveHostCannotStart) {
    int ticks = 0;
    auto body = [](int& ticks) -> Routine {
        for (;;) {
            co_await NextFrame();
            ++ticks;
        }
    };
    host->StartCoroutine(body(ticks));
    Frames(2);
    host->gameObject()->SetActive(false);
    Frames(2);
    // Deactivation takes effect at once, unlike Destroy, which lets the current frame finish: the
    // count stays at the 2 frames before it.
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(host->StartCoroutine(body(ticks)), nullptr);
}

TEST_F(RoutineTest, StopCoroutineFromInsideItself) {
    // Passed by reference because the handle exists only once StartCoroutine returns. The body
    // waits a frame before it reads the handle, so it is assigned by then.
    Coroutine handle;
    int ticks = 0;
    auto body = [](Host* host, Coroutine& handle, int& ticks) -> Routine {
        for (;;) {
            co_await NextFrame();
            // The stop comes while the body is executing, when its frame can't be destroyed yet.
            // The body runs on to its next wait and isn't resumed from there.
            if (++ticks == 2)
                host->StopCoroutine(handle);
        }
    };
    handle = host->StartCoroutine(body(host, handle, ticks));
    Frames(5);
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(handle->done);
}

TEST_F(RoutineTest, ThrowingRoutineIsLoggedAndEnds) {
    LogCapture capture;
    auto body = []() -> Routine {
        // Puts the throw into a later frame, so the exception comes up while the runner resumes
        // the routine and not inside StartCoroutine.
        co_await NextFrame();
        throw std::runtime_error("boom");
    };
    Coroutine handle = host->StartCoroutine(body());
    Frames(2);
    EXPECT_TRUE(handle->done);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "boom"));
}

}  // namespace
}  // namespace engine
