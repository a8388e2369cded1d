/*
 * Checks single tweens: timing, easing, start values, loops, playback control, callbacks, paths
 * and the ways a tween can end. A test creates tweens on local variables and then drives the
 * manager by hand through Frame or Frames, so expected values follow from the seconds passed and
 * the ease. Tweens set without an ease use the default, OutQuad, which gives 0.75 at half time and
 * explains many of the expected numbers. Getters and setters refer to the locals directly, so the
 * fixture clears the manager before and after every test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Engine/Core/Debug.h"
#include "Engine/Tween/DOTween.h"
#include "TweenTestSupport.h"

namespace engine::tween_test {
namespace {

using TweenerTest = TweenTest;

// One second is 60 frames, so after 59 the tween must still be active and not complete. The extra
// five frames at the end show that a killed tween gets no more updates.
TEST_F(TweenerTest, SteadyFramesFollowTheEaseAndFinishOnTheLastFrame) {
    float value = 0;
    int starts = 0, updates = 0, completes = 0;
    auto tween = TweenValue(value, 10, 1.0f);
    tween->SetEase(Ease::Linear)
        .OnStart([&] { ++starts; })
        .OnUpdate([&] { ++updates; })
        .OnComplete([&] { ++completes; });
    Frames(30);
    EXPECT_NEAR(value, 5.0f, 1e-4);
    EXPECT_EQ(starts, 1);
    Frames(29);
    EXPECT_TRUE(tween->IsActive());
    EXPECT_EQ(completes, 0);
    Frames(1);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(updates, 60);
    EXPECT_FALSE(tween->IsActive());  // autoKill
    Frames(5);
    EXPECT_EQ(updates, 60);
    EXPECT_EQ(starts, 1);
}

// The ease is fixed when the tween is created: a keeps OutQuad although the default changes before
// the first frame. At half time OutQuad gives 1 - 0.5 * 0.5 = 0.75 and InQuad gives 0.5 * 0.5 =
// 0.25.
TEST_F(TweenerTest, DefaultEaseIsOutQuadAndCanBeChanged) {
    float a = 0, b = 0;
    TweenValue(a, 1, 1.0f);
    DOTween::defaultEaseType = Ease::InQuad;
    TweenValue(b, 1, 1.0f);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(a, 0.75f);
    EXPECT_FLOAT_EQ(b, 0.25f);
}

TEST_F(TweenerTest, IrregularFramesTrackElapsedTimeAndOvershootLandsOnTheEnd) {
    float value = 0.1f;
    auto tween = TweenValue(value, 0.7f, 0.5f);
    tween->SetEase(Ease::InOutSine);
    // These add up to 0.381 s, short of the 0.5 s length, so each step is compared in mid-curve.
    // The zero delta must leave the value where it was.
    const float deltas[] = {0.013f, 0.041f, 0.0f, 0.120f, 0.007f, 0.2f};
    double elapsed = 0;
    for (float delta : deltas) {
        Frame(delta);
        elapsed += delta;
        const float expected =
            0.1f + 0.6f * EaseEvaluate(Ease::InOutSine, static_cast<float>(elapsed), 0.5f);
        EXPECT_NEAR(value, expected, 1e-5) << "after " << elapsed << " s";
    }
    Frame(0.37f);  // well past the end
    // The end value is compared exactly, since a finished tween must land on it however far the
    // frame overshoots.
    EXPECT_EQ(value, 0.7f);
    EXPECT_TRUE(tween->IsComplete());
}

TEST_F(TweenerTest, FloatRoundingStillCompletesOnTheExpectedFrame) {
    // Six frames of 0.1f add up to slightly less than 0.6f in any float order.
    float value = 0;
    int completedOnFrame = 0;
    TweenValue(value, 1, 0.6f)->OnComplete([&] { completedOnFrame = frame; });
    Frames(6, 0.1f);
    EXPECT_EQ(completedOnFrame, 6);
    EXPECT_EQ(value, 1.0f);
}

// Each component moves at its own rate and may go down as well as up. After a quarter of the time
// x is 1 + 0.25 * 2 = 1.5, y is 2 - 0.25 * 2 = 1.5 and z is 3 + 0.25 * 4 = 4.
TEST_F(TweenerTest, VectorAndColorTweensMoveEveryComponent) {
    Sprite sprite;
    sprite.position = {1, 2, 3};
    sprite.color = Color(1, 1, 1, 1);
    Vector2 size(0, 0);
    DOTween::To([&] { return sprite.position; }, [&](Vector3 p) { sprite.position = p; },
                Vector3(3, 0, 7), 1.0f)
        ->SetEase(Ease::Linear);
    DOTween::To([&] { return sprite.color; }, [&](Color c) { sprite.color = c; },
                Color(0, 0.5f, 1, 0), 1.0f)
        ->SetEase(Ease::Linear);
    DOTween::To([&] { return size; }, [&](Vector2 s) { size = s; }, Vector2(4, -4), 1.0f)
        ->SetEase(Ease::Linear);
    Frame(0.25f);
    EXPECT_NEAR(sprite.position.x, 1.5f, 1e-6);
    EXPECT_NEAR(sprite.position.y, 1.5f, 1e-6);
    EXPECT_NEAR(sprite.position.z, 4.0f, 1e-6);
    EXPECT_NEAR(sprite.color.g, 0.875f, 1e-6);
    EXPECT_NEAR(sprite.color.a, 0.75f, 1e-6);
    EXPECT_NEAR(size.y, -1.0f, 1e-6);
    Frame(1.0f);
    EXPECT_EQ(sprite.position, Vector3(3, 0, 7));
    EXPECT_EQ(sprite.color, Color(0, 0.5f, 1, 0));
    EXPECT_EQ(size, Vector2(4, -4));
}

TEST_F(TweenerTest, DelayHoldsTheStartAndTheStartValueIsReadAfterIt) {
    float value = 0;
    int starts = 0;
    auto tween = TweenValue(value, 10, 1.0f);
    tween->SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++starts; });
    Frames(29);
    EXPECT_EQ(starts, 0);
    value = 4;  // moved by someone else during the delay
    Frames(1);  // the delay ends exactly here
    EXPECT_EQ(starts, 1);
    // The tween has started but no time is left over from the delay, so it sits on the start value
    // it has just read.
    EXPECT_NEAR(value, 4.0f, 1e-4);
    Frame(0.5f);
    // Half way from 4 to 10. A start value read at creation would have given 5.
    EXPECT_NEAR(value, 7.0f, 1e-4);
    // Elapsed time doesn't include the delay.
    EXPECT_EQ(tween->Elapsed(), 0.5f);
    EXPECT_EQ(tween->Delay(), 0.5f);
}

TEST_F(TweenerTest, DelayLeftoverOfABigFrameAdvancesTheTween) {
    float value = 0;
    TweenValue(value, 1, 1.0f)->SetEase(Ease::Linear).SetDelay(0.2f);
    Frame(0.5f);
    // 0.2 s of the frame goes to the delay and the remaining 0.3 s to the tween.
    EXPECT_NEAR(value, 0.3f, 1e-6);
}

// From swaps the direction: the given value becomes the start and the value held at the time of
// the call becomes the end. The jump happens inside the call, before any frame has run.
TEST_F(TweenerTest, FromJumpsAtOnceAndPlaysBackToTheCurrentValue) {
    float value = 5;
    auto tween = TweenValue(value, 0, 1.0f);
    tween->SetEase(Ease::Linear).From();
    EXPECT_EQ(value, 0.0f);
    Frame(0.5f);
    EXPECT_NEAR(value, 2.5f, 1e-6);
    Frame(0.5f);
    EXPECT_EQ(value, 5.0f);

    float offset = 5;
    TweenValue(offset, 2, 1.0f)->SetEase(Ease::Linear).From(true);  // from 5 + 2
    EXPECT_EQ(offset, 7.0f);
    Frame(1.0f);
    EXPECT_EQ(offset, 5.0f);
}

TEST_F(TweenerTest, RelativeEndIsAnOffsetFromTheStart) {
    float value = 3;
    TweenValue(value, 2, 1.0f)->SetRelative().SetEase(Ease::Linear);
    value = 10;  // start value is read at the first update
    Frame(1.0f);
    // 10 + 2. Working out the end at creation would have given 3 + 2 = 5.
    EXPECT_EQ(value, 12.0f);
}

// All three types agree during the first loop, so the check is made half way through the second.
// Restart plays the curve again, Yoyo retraces it, and Incremental adds it to the 1 already
// gained. With three loops Yoyo ends on a forward pass, hence 1 and not 0.
TEST_F(TweenerTest, LoopTypesShapeEveryLoop) {
    struct Case {
        LoopType type;
        float atOneAndAHalf;  // value 1.5 s into loops of 1 s, OutQuad 0 -> 1
        float atEnd;          // after 3 loops
    };
    const Case cases[] = {
        {LoopType::Restart, 0.75f, 1.0f},
        {LoopType::Yoyo, 0.75f, 1.0f},  // mirrored in time: the way back retraces OutQuad
        {LoopType::Incremental, 1.75f, 3.0f},
    };
    for (const Case& c : cases) {
        DOTween::Clear();
        float value = 0;
        int steps = 0, completes = 0;
        TweenValue(value, 1, 1.0f)
            ->SetLoops(3, c.type)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        Frames(90);
        EXPECT_NEAR(value, c.atOneAndAHalf, 1e-4) << static_cast<int>(c.type);
        EXPECT_EQ(steps, 1);
        Frames(100);
        EXPECT_EQ(value, c.atEnd) << static_cast<int>(c.type);
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenerTest, YoyoWayBackMirrorsTheEase) {
    float value = 0;
    TweenValue(value, 1, 1.0f)->SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    Frame(1.25f);  // 0.25 s into the way back: the forward curve at 0.75 s
    EXPECT_NEAR(value, 0.5625f, 1e-6);
    Frame(0.75f);
    // An even number of Yoyo loops ends back on the start value.
    EXPECT_EQ(value, 0.0f);
}

TEST_F(TweenerTest, OneFrameCrossingSeveralLoopsFiresEveryStep) {
    float value = 0;
    int steps = 0;
    TweenValue(value, 1, 0.1f)->SetLoops(5).OnStepComplete([&] { ++steps; });
    Frame(0.35f);
    // 0.35 s passes the loop ends at 0.1, 0.2 and 0.3 s, and each has to be reported although a
    // single update crosses them all.
    EXPECT_EQ(steps, 3);
    Frame(1.0f);
    // The second frame is far longer than the time left, but the count stops at the five loops
    // that were set.
    EXPECT_EQ(steps, 5);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenerTest, InfiniteLoopsRunUntilKilledAndNeverComplete) {
    float value = 0;
    int completes = 0, kills = 0;
    auto tween = TweenValue(value, 1, 0.5f);
    tween->SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Frames(60 * 100);
    EXPECT_TRUE(tween->IsPlaying());
    // 6000 frames are 100 s, or 200 loops of 0.5 s. The exact count also shows that rounding over
    // so many frames loses no loop.
    EXPECT_EQ(tween->CompletedLoops(), 200);
    EXPECT_TRUE(std::isinf(tween->Duration()));
    // Endless loops have no end to jump to, so this leaves the tween running and fires nothing.
    tween->Complete();
    EXPECT_TRUE(tween->IsActive());
    EXPECT_EQ(completes, 0);
    tween->Kill();
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(tween->IsActive());
}

// The actions run at half time, where the value is 0.75. A plain Kill leaves it there, while the
// other two move it to the end and report completion before the kill. The frame after each action
// shows that the ended tween no longer writes.
TEST_F(TweenerTest, KillAndCompleteFireTheirCallbacks) {
    struct Case {
        const char* name;
        std::function<void(Tween&)> action;
        float value;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {"Kill", [](Tween& t) { t.Kill(); }, 0.75f, {"kill"}},
        {"Kill(complete)", [](Tween& t) { t.Kill(true); }, 1.0f, {"complete", "kill"}},
        {"Complete", [](Tween& t) { t.Complete(); }, 1.0f, {"complete", "kill"}},
    };
    for (const Case& c : cases) {
        DOTween::Clear();
        events.clear();
        float value = 0;
        auto tween = TweenValue(value, 1, 1.0f);
        tween->OnComplete([&] { events.push_back("complete"); }).OnKill([&] {
            events.push_back("kill");
        });
        Frame(0.5f);
        c.action(*tween);
        EXPECT_EQ(value, c.value) << c.name;
        EXPECT_EQ(events, c.events) << c.name;
        EXPECT_FALSE(tween->IsActive()) << c.name;
        Frame(0.5f);
        EXPECT_EQ(value, c.value) << c.name;
    }
}

// Without auto-kill the finished tween stays active but is not counted as playing. Restart gives
// it a second run, so completion and play are reported twice. The 40 frames go past the 0.5 s
// length, so the first run is over before the restart.
TEST_F(TweenerTest, WithoutAutoKillACompletedTweenCanRestartAndRewind) {
    float value = 0;
    int starts = 0, plays = 0, completes = 0;
    auto tween = TweenValue(value, 1, 0.5f);
    tween->SetAutoKill(false)
        .SetEase(Ease::Linear)
        .OnStart([&] { ++starts; })
        .OnPlay([&] { ++plays; })
        .OnComplete([&] { ++completes; });
    Frames(40);
    EXPECT_TRUE(tween->IsActive());
    EXPECT_TRUE(tween->IsComplete());
    EXPECT_FALSE(tween->IsPlaying());
    EXPECT_EQ(DOTween::TotalPlayingTweens(), 0);
    tween->Restart();
    EXPECT_EQ(value, 0.0f);
    Frame(0.25f);
    EXPECT_NEAR(value, 0.5f, 1e-6);
    Frame(0.25f);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(starts, 1);  // OnStart fires only the first time
    EXPECT_EQ(plays, 2);
    tween->Rewind();
    EXPECT_EQ(value, 0.0f);
    EXPECT_FALSE(tween->IsPlaying());
}

TEST_F(TweenerTest, PauseGotoAndTogglePauseControlPlayback) {
    float value = 0;
    int pauses = 0, plays = 0;
    auto tween = TweenValue(value, 1, 1.0f);
    tween->SetEase(Ease::Linear).OnPause([&] { ++pauses; }).OnPlay([&] { ++plays; });
    Frame(0.25f);
    tween->Pause();
    Frame(0.25f);
    // The frame that passed while paused is ignored, not caught up later: the next one moves the
    // value by 0.25, to 0.5.
    EXPECT_NEAR(value, 0.25f, 1e-6);
    EXPECT_EQ(DOTween::TotalPlayingTweens(), 0);
    tween->TogglePause();
    Frame(0.25f);
    EXPECT_NEAR(value, 0.5f, 1e-6);
    tween->Goto(0.9f);
    EXPECT_NEAR(value, 0.9f, 1e-6);
    // Without its second argument Goto leaves the tween paused, which accounts for the second of
    // the two pauses counted below.
    EXPECT_FALSE(tween->IsPlaying());
    tween->Goto(0.1f, true);
    Frame(0.1f);
    EXPECT_NEAR(value, 0.2f, 1e-6);
    EXPECT_EQ(pauses, 2);
    EXPECT_EQ(plays, 3);  // first start, TogglePause, Goto(andPlay)
}

// Covers two ties to an object's life: a target that is really destroyed, and a linked owner that
// is just marked dead while its memory stays valid. The getter and setter hold a raw pointer to
// the first, so the manager has to notice the death before calling them. The tweens end as killed,
// without completing.
TEST_F(TweenerTest, TargetDeathKillsWithoutCompleting) {
    auto sprite = std::make_unique<Sprite>();
    Sprite* raw = sprite.get();
    int kills = 0, completes = 0, sets = 0;
    DOTween::To([raw] { return raw->position; },
                [raw, &sets](Vector3 p) {
                    raw->position = p;
                    ++sets;
                },
                Vector3(5, 0, 0), 1.0f)
        ->SetTarget(raw)
        .OnKill([&] { ++kills; })
        .OnComplete([&] { ++completes; });
    float linked = 0;
    Sprite linkOwner;
    auto linkedTween = TweenValue(linked, 1, 1.0f);
    linkedTween->SetLink(&linkOwner);
    Frames(10);
    EXPECT_EQ(sets, 10);
    sprite.reset();  // destroyed: the setter must never run again
    linkOwner.Destroy();
    Frames(1);
    EXPECT_EQ(sets, 10);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(linkedTween->IsActive());
    EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

TEST_F(TweenerTest, StaticKillAndCompleteMatchTargetsAndIds) {
    Sprite a, b;
    float va = 0, vb = 0, vc = 0;
    TweenValue(va, 1, 1.0f)->SetTarget(&a);
    TweenValue(vb, 1, 1.0f)->SetTarget(&b).SetId("b");
    TweenValue(vc, 1, 1.0f)->SetTarget(&a);
    Frame(0.5f);
    EXPECT_TRUE(DOTween::IsTweening(&a));
    // The result is the number of tweens matched, here the two that target a. The tween on b is
    // left playing.
    EXPECT_EQ(DOTween::Complete(&a), 2);
    EXPECT_EQ(va, 1.0f);
    EXPECT_EQ(vc, 1.0f);
    EXPECT_FALSE(DOTween::IsTweening(&a));
    EXPECT_EQ(DOTween::TotalPlayingTweens(), 1);
    EXPECT_EQ(DOTween::Kill("b"), 1);
    // Killing by id leaves the value at its half-time position on OutQuad.
    EXPECT_EQ(vb, 0.75f);
    EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}

// The two tweens read different clocks. The first sees 0 + 0.1 s of scaled time, the second 0.5 +
// 0.2 = 0.7 s of unscaled time.
TEST_F(TweenerTest, IndependentUpdateIgnoresTimeScale) {
    float scaled = 0, unscaled = 0;
    TweenValue(scaled, 1, 1.0f)->SetEase(Ease::Linear);
    TweenValue(unscaled, 1, 1.0f)->SetEase(Ease::Linear).SetUpdate(true);
    Frame(0.0f, 0.5f);  // Time::timeScale == 0: paused game, UI still moves
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-6);
    Frame(0.1f, 0.2f);
    EXPECT_NEAR(scaled, 0.1f, 1e-6);
    EXPECT_NEAR(unscaled, 0.7f, 1e-6);
}

// A callback may change the set of tweens while the manager is going through it. Killing a tween
// takes effect without undoing the step it made earlier in the frame, and a new tween waits for
// the next update. The one still active at the end is the spawned one.
TEST_F(TweenerTest, CallbacksMayCreateAndKillTweensDuringTheUpdate) {
    float first = 0, second = 0, spawned = 0;
    std::shared_ptr<Tweener> spawnedTween;
    auto secondTween = TweenValue(second, 1, 1.0f);
    secondTween->SetEase(Ease::Linear);
    // Created after secondTween, so it updates after it.
    auto firstTween = TweenValue(first, 1, 0.5f);
    firstTween->OnComplete([&] {
        secondTween->Kill();
        spawnedTween = TweenValue(spawned, 1, 1.0f);
        spawnedTween->SetEase(Ease::Linear);
    });
    Frame(0.25f);
    Frame(0.25f);  // firstTween completes: kills secondTween (already updated this frame)
    EXPECT_NEAR(second, 0.5f, 1e-6);
    EXPECT_EQ(spawned, 0.0f);  // created during the update: starts next update
    Frame(0.25f);
    EXPECT_NEAR(second, 0.5f, 1e-6);
    EXPECT_NEAR(spawned, 0.25f, 1e-6);
    EXPECT_EQ(DOTween::TotalActiveTweens(), 1);
}

TEST_F(TweenerTest, KilledTweenStopsWithinTheSameUpdate) {
    float early = 0, late = 0;
    // Declared before the callback is set up, because the callback captures it by reference and
    // the tween is assigned to it afterwards.
    std::shared_ptr<Tweener> lateTween;
    TweenValue(early, 1, 1.0f)->SetEase(Ease::Linear).OnUpdate([&] {
        if (early > 0.4f)
            lateTween->Kill();
    });
    lateTween = TweenValue(late, 1, 1.0f);
    lateTween->SetEase(Ease::Linear);
    Frame(0.25f);
    Frame(0.25f);  // early passes 0.4 and kills late before late's turn
    // The value comes from the first frame alone. In the second, the kill arrives earlier in the
    // same pass and late must be skipped.
    EXPECT_NEAR(late, 0.25f, 1e-6);
}

// A tween created between updates gets the whole next frame, unlike one created inside an update,
// which has to wait.
TEST_F(TweenerTest, TweensCreatedBeforeTheUpdateAdvanceThatFrame) {
    float value = 0;
    Frame(kFrame);
    TweenValue(value, 1, 1.0f)->SetEase(Ease::Linear);
    Frame(0.1f);
    EXPECT_NEAR(value, 0.1f, 1e-6);
}

TEST_F(TweenerTest, PunchSwingsAroundTheStartAndReturnsExactly) {
    Vector3 position(2, 3, 0);
    auto punch = DOTween::Punch([&] { return position; }, [&](Vector3 p) { position = p; },
                                Vector3(1, 0, 0), 0.5f, 10, 1.0f);
    float maxX = 2, minX = 2;
    // The punch lasts 0.5 s, or 30 frames. Stopping at 29 samples it while it is still moving, and
    // the two frames after the loop carry it past the end.
    for (int i = 0; i < 29; ++i) {
        Frame(kFrame);
        maxX = std::max(maxX, position.x);
        minX = std::min(minX, position.x);
        EXPECT_EQ(position.y, 3.0f);
    }
    EXPECT_NEAR(maxX, 3.0f, 0.05f);  // reaches the punch
    EXPECT_LT(minX, 1.5f);           // swings back past the start (elasticity 1)
    Frames(2);
    // Compared exactly, so that repeated punches can't make the position drift.
    EXPECT_EQ(position, Vector3(2, 3, 0));
    EXPECT_FALSE(punch->IsActive());
}

// The path begins at the current position, which is not among the waypoints, so its legs are 1 and
// 3 units long. After 0.5 s it has covered 2 of the 4 units: the whole first leg along x and 1
// unit up the second. Equal time per leg would put it elsewhere.
TEST_F(TweenerTest, LinearPathMovesAtConstantSpeedThroughTheWaypoints) {
    Vector3 position(0, 0, 0);
    DOTween::ToPath([&] { return position; }, [&](Vector3 p) { position = p; },
                    {Vector3(1, 0, 0), Vector3(1, 3, 0)}, 1.0f, PathType::Linear)
        ->SetEase(Ease::Linear);
    Frame(0.125f);  // 1/8 of length 4
    EXPECT_NEAR(position.x, 0.5f, 1e-5);
    Frame(0.375f);
    EXPECT_NEAR(position.x, 1.0f, 1e-5);
    EXPECT_NEAR(position.y, 1.0f, 1e-5);
    Frame(0.6f);
    EXPECT_EQ(position, Vector3(1, 3, 0));
}

TEST_F(TweenerTest, CatmullRomPathPassesThroughEveryWaypoint) {
    Vector3 position(0, 0, 0);
    const std::vector<Vector3> waypoints = {Vector3(2, 2, 0), Vector3(4, 0, 0), Vector3(6, 2, 0)};
    auto path = DOTween::ToPath([&] { return position; }, [&](Vector3 p) { position = p; },
                                waypoints, 1.0f, PathType::CatmullRom);
    path->SetEase(Ease::Linear);
    // Starts far above any real distance, so that the first sample replaces it.
    std::vector<float> closest(waypoints.size(), 1e9f);
    Vector3 previous = position;
    float longestStep = 0;
    for (int i = 0; i < 1000; ++i) {
        Frame(0.001f);
        for (size_t w = 0; w < waypoints.size(); ++w) {
            closest[w] = std::min(closest[w], (position - waypoints[w]).Magnitude());
        }
        longestStep = std::max(longestStep, (position - previous).Magnitude());
        previous = position;
    }
    // The straight lines between the points add up to about 8.5 units, so samples lie roughly
    // 0.009 apart. A curve through a waypoint therefore has a sample well within 0.02 of it.
    for (float distance : closest)
        EXPECT_LT(distance, 0.02f);
    EXPECT_EQ(position, Vector3(6, 2, 0));
    // Constant speed: no step is much longer than the average.
    EXPECT_LT(longestStep, 1.2f * path->Length() / 1000);
}

// Wrong use is logged and otherwise ignored: loops set after the start, a restart after the kill,
// and a tween without getter and setter.
TEST_F(TweenerTest, MisuseIsReportedAndHarmless) {
    LogCapture log;
    float value = 0;
    auto tween = TweenValue(value, 1, 1.0f);
    Frame(0.1f);
    tween->SetLoops(3);  // too late
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SetLoops"));
    tween->Kill();
    tween->Restart();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "killed"));
    auto orphan = DOTween::To(std::function<float()>(), std::function<void(float)>(), 1.0f, 0.1f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "missing getter"));
    Frame(0.2f);
    // Calling an empty std::function would throw, so the tween has to run out its 0.1 s without
    // touching either of them.
    EXPECT_FALSE(orphan->IsActive());  // ran and completed harmlessly
}

}  // namespace
}  // namespace engine::tween_test
