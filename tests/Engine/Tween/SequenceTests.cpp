/*
 * Checks how a sequence lays out tweens, intervals, callbacks and other sequences on one timeline,
 * and how it plays, loops, jumps and dies. Tests build the layout first and then push time by hand
 * with Frame or Frames, so expected values follow from the seconds passed so far. The order
 * matters, because a sequence or child that has already started can no longer be laid out.
 * Children write to local variables by reference while callbacks add to the fixture's events list
 * or to local counters, and the fixture clears the tween manager around every test so that no
 * tween outlives those locals.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Debug.h"
#include "Engine/Tween/DOTween.h"
#include "TweenTestSupport.h"

namespace engine::tween_test {
namespace {

class SequenceTest : public TweenTest {
  protected:
    // A linear ease makes the value equal to the share of time passed, so expected numbers can be
    // read straight off the timeline.
    std::shared_ptr<Tweener> Linear(float& value, float end, float seconds) {
        auto tween = TweenValue(value, end, seconds);
        tween->SetEase(Ease::Linear);
        return tween;
    }
    // The name is copied into the callback because it runs long after this call has returned.
    Tween::Callback Record(std::string name) {
        return [this, name] { events.push_back(name); };
    }
};

TEST_F(SequenceTest, AppendJoinInsertAndIntervalsLayOutTheTimeline) {
    float x = 0, y = 0, z = 0;
    int completedOnFrame = 0;
    auto sequence = DOTween::Sequence();
    sequence->Append(Linear(x, 1, 1.0f))
        .Join(Linear(y, 1, 0.5f))
        .Append(Linear(x, 3, 1.0f))  // starts at 1 s from wherever x is then
        .Insert(0.25f, Linear(z, 1, 0.5f))
        .AppendInterval(0.5f)
        .OnComplete([&] { completedOnFrame = frame; });
    // 1 s + 1 s + 0.5 s of interval. The joined and inserted tweens both end within the first
    // second and add nothing.
    EXPECT_FLOAT_EQ(sequence->Duration(), 2.5f);

    Frames(15);  // 0.25 s
    EXPECT_NEAR(x, 0.25f, 1e-4);
    EXPECT_NEAR(y, 0.5f, 1e-4);
    EXPECT_NEAR(z, 0.0f, 1e-4);  // starts right now
    Frames(30);                  // 0.75 s
    EXPECT_NEAR(x, 0.75f, 1e-4);
    EXPECT_EQ(y, 1.0f);
    EXPECT_NEAR(z, 1.0f, 1e-4);
    Frames(45);  // 1.5 s
    // The second x tween took its start value, 1, when it began at 1 s. Half way from 1 to 3 is 2.
    EXPECT_NEAR(x, 2.0f, 1e-4);
    Frames(30);  // 2.0 s: the last tween is done, the interval runs
    EXPECT_EQ(x, 3.0f);
    EXPECT_EQ(completedOnFrame, 0);
    Frames(30);
    // 2.5 s at 60 frames per second is frame 150, so the trailing interval delays completion.
    EXPECT_EQ(completedOnFrame, 150);
    EXPECT_FALSE(sequence->IsActive());
}

TEST_F(SequenceTest, PrependIntervalAndNestedDelaysShiftChildren) {
    float a = 0, b = 0;
    auto sequence = DOTween::Sequence();
    sequence->Append(Linear(a, 1, 1.0f)).PrependInterval(0.5f);
    auto delayed = Linear(b, 1, 0.5f);
    delayed->SetDelay(0.25f);
    sequence->Append(delayed);  // its delay becomes time before it
    // 0.5 s prepended + 1 s for a + 0.25 s of delay + 0.5 s for b.
    EXPECT_FLOAT_EQ(sequence->Duration(), 2.25f);
    Frame(0.75f);
    EXPECT_NEAR(a, 0.25f, 1e-6);
    Frame(1.0f);  // 1.75 s
    EXPECT_EQ(a, 1.0f);
    // b's delay runs from 1.5 s to 1.75 s, so b is only now due to start. A quarter second later
    // it is half way through its 0.5 s.
    EXPECT_EQ(b, 0.0f);
    Frame(0.25f);  // 2.0 s
    EXPECT_NEAR(b, 0.5f, 1e-6);
}

// The callback sits at 0.6 s inside a 1.2 s tween, so it is reached in mid-play and not at the
// end. The irregular case adds up to 0.599 s after five frames and 0.6 s after the sixth, which is
// where the callback must fire.
TEST_F(SequenceTest, InsertCallbackFiresOnceInTheFrameThatReachesIt) {
    struct Case {
        const char* name;
        std::vector<float> frames;
        int expectedFrame;  // 1-based
    };
    std::vector<float> steady(60, kFrame);
    const std::vector<Case> cases = {
        {"steady 60 fps", steady, 36},
        {"six 0.1 frames", {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, 6},
        {"irregular", {0.013f, 0.2f, 0.0f, 0.377f, 0.009f, 0.001f, 0.3f}, 6},
        {"one big frame", {0.9f, 0.1f}, 1},
        {"lands exactly", {0.25f, 0.35f, 0.1f}, 2},
    };
    for (const Case& c : cases) {
        // The frames of a case add up to less than 1.2 s, so its sequence is still running when
        // the next case begins. Without this it would go on writing to locals of the finished
        // round.
        DOTween::Clear();
        float value = 0;
        std::vector<int> firedOn;
        int localFrame = 0;
        auto sequence = DOTween::Sequence();
        sequence->Append(Linear(value, 1, 1.2f)).InsertCallback(0.6f, [&] {
            firedOn.push_back(localFrame);
        });
        for (float delta : c.frames) {
            ++localFrame;
            Frame(delta);
        }
        // Comparing the whole list catches a callback that fires twice as well as one that is
        // missed or late.
        EXPECT_EQ(firedOn, std::vector<int>{c.expectedFrame}) << c.name;
    }
}

// The callbacks are inserted out of time order on purpose. The one at 0.3 s also lengthens the
// sequence, so the interval starts after it; otherwise "end" would come due at 0.2 s, inside the
// first frame.
TEST_F(SequenceTest, CallbacksCrossedByOneFrameFireInTimeOrder) {
    auto sequence = DOTween::Sequence();
    sequence->InsertCallback(0.3f, Record("c"))
        .InsertCallback(0.1f, Record("a"))
        .InsertCallback(0.0f, Record("start"))
        .InsertCallback(0.2f, Record("b"))
        .AppendInterval(0.2f)
        .AppendCallback(Record("end"));
    Frame(0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "a", "b"}));
    Frame(1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "a", "b", "c", "end"}));
    EXPECT_FALSE(sequence->IsActive());
}

TEST_F(SequenceTest, RestartLoopsReplayChildrenAndCallbacks) {
    float value = 0;
    int steps = 0;
    auto sequence = DOTween::Sequence();
    sequence->Append(Linear(value, 1, 1.0f))
        .InsertCallback(0.0f, Record("at0"))
        .InsertCallback(0.5f, Record("at0.5"))
        .SetLoops(3)
        .OnStepComplete([&] { ++steps; });
    Frames(90);  // 1.5 s
    EXPECT_NEAR(value, 0.5f, 1e-4);
    // 1.5 s is one full loop plus half of the second, and the callback at 0.5 s counts as reached
    // when time lands on it.
    EXPECT_EQ(events, (std::vector<std::string>{"at0", "at0.5", "at0", "at0.5"}));
    Frame(2.0f);  // crosses the rest of loop 2 and all of loop 3
    EXPECT_EQ(events.size(), 6u);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(SequenceTest, YoyoPlaysChildrenBackwardsAndCallbacksBothWays) {
    float value = 0;
    auto sequence = DOTween::Sequence();
    sequence->Append(Linear(value, 1, 1.0f))
        .InsertCallback(0.25f, Record("quarter"))
        .SetLoops(2, LoopType::Yoyo);
    Frame(1.5f);  // half way back
    EXPECT_NEAR(value, 0.5f, 1e-6);
    // The way back has come down to 0.5, so 0.25 has been crossed once, going forward.
    EXPECT_EQ(events.size(), 1u);
    Frame(0.3f);  // at 0.2 on the way back: crosses 0.25 again
    EXPECT_NEAR(value, 0.2f, 1e-6);
    EXPECT_EQ(events.size(), 2u);
    Frame(1.0f);
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(sequence->IsComplete());
}

TEST_F(SequenceTest, YoyoMirrorsTheChildEase) {
    float value = 0;
    auto child = TweenValue(value, 1, 1.0f);
    child->SetEase(Ease::InQuad);
    DOTween::Sequence()->Append(child).SetLoops(2, LoopType::Yoyo);
    Frame(1.25f);
    // 0.75 * 0.75 = 0.5625. Easing the way back afresh would give 1 - 0.25 * 0.25 = 0.9375
    // instead.
    EXPECT_NEAR(value, 0.5625f, 1e-6);  // the forward curve at 0.75 s
}

TEST_F(SequenceTest, EaseWarpsTheWholeTimeline) {
    float value = 0;
    DOTween::Sequence()->Append(Linear(value, 1, 1.0f)).SetEase(Ease::InQuad);
    Frame(0.5f);
    // The sequence's own ease turns 0.5 s into 0.25 s of timeline, and the linear child shows that
    // directly.
    EXPECT_NEAR(value, 0.25f, 1e-6);
}

// Auto-kill is off so that the sequence stays usable after it completes. The one recorded event
// comes from the first 0.75 s; the second comes from playing through 0.25 s again after Restart.
TEST_F(SequenceTest, RewindAndRestartReplayFromTheStart) {
    float a = 0, b = 0;
    auto sequence = DOTween::Sequence();
    sequence->Append(Linear(a, 1, 0.5f))
        .Append(Linear(b, 1, 0.5f))
        .InsertCallback(0.25f, Record("cb"))
        .SetAutoKill(false);
    Frame(0.75f);
    sequence->Rewind();
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_FALSE(sequence->IsPlaying());
    sequence->Goto(0.6f);
    EXPECT_EQ(a, 1.0f);
    // b starts at 0.5 s, so at 0.6 s it has done 0.1 s of its 0.5 s.
    EXPECT_NEAR(b, 0.2f, 1e-6);
    EXPECT_EQ(events.size(), 1u);  // jumps fire no internal callbacks
    sequence->Restart();
    Frame(1.0f);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(b, 1.0f);
    EXPECT_TRUE(sequence->IsComplete());
    EXPECT_TRUE(sequence->IsActive());
}

TEST_F(SequenceTest, InfiniteLoopsKeepRunning) {
    float value = 0;
    int steps = 0;
    auto sequence = DOTween::Sequence();
    sequence->Append(Linear(value, 1, 0.5f)).SetLoops(-1).OnStepComplete([&] { ++steps; });
    Frames(60 * 10);
    // 10 s of 0.5 s loops.
    EXPECT_EQ(steps, 20);
    EXPECT_TRUE(sequence->IsPlaying());
}

TEST_F(SequenceTest, NestedSequencesRunOnTheParentTimeline) {
    float inner = 0;
    int firedOn = 0;
    auto innerSequence = DOTween::Sequence();
    innerSequence->Append(Linear(inner, 1, 0.5f)).InsertCallback(0.2f, [&] { firedOn = frame; });
    auto outer = DOTween::Sequence();
    outer->AppendInterval(0.5f).Append(innerSequence);
    EXPECT_FLOAT_EQ(outer->Duration(), 1.0f);
    Frames(41);  // 0.6833 s
    EXPECT_EQ(firedOn, 0);
    Frames(1);  // 0.7 s
    // The inner callback lies at 0.5 + 0.2 = 0.7 s of the outer timeline, which is frame 42.
    EXPECT_EQ(firedOn, 42);
    EXPECT_NEAR(inner, 0.4f, 1e-4);
    Frames(20);
    EXPECT_EQ(inner, 1.0f);
    EXPECT_FALSE(outer->IsActive());
    EXPECT_FALSE(innerSequence->IsActive());
}

// Covers three endings one after another, emptying the shared events list in between. Completing
// moves the children to their ends, even the second one, which had not begun. Killing leaves them
// where they are and reports no completion.
TEST_F(SequenceTest, KillAndCompleteReachTheChildren) {
    float a = 0, b = 0;
    auto first = Linear(a, 1, 1.0f);
    auto second = Linear(b, 1, 1.0f);
    first->OnKill(Record("first killed"));
    auto sequence = DOTween::Sequence();
    sequence->Append(first).Append(second).InsertCallback(1.5f, Record("callback"));
    sequence->OnComplete(Record("complete"));
    Frame(0.5f);
    sequence->Complete();  // internal callbacks skipped
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"complete", "first killed"}));
    EXPECT_FALSE(second->IsActive());

    events.clear();
    float c = 0;
    auto withCallbacks = DOTween::Sequence();
    withCallbacks->Append(Linear(c, 1, 1.0f)).InsertCallback(0.5f, Record("callback"));
    // The argument asks for the callbacks still ahead to be run, which the plain call above skips.
    withCallbacks->Complete(true);
    EXPECT_EQ(events, std::vector<std::string>{"callback"});

    events.clear();
    float d = 0;
    auto killed = DOTween::Sequence();
    auto child = Linear(d, 1, 1.0f);
    child->OnKill(Record("child killed"));
    killed->Append(child).OnComplete(Record("complete"));
    Frame(0.5f);
    killed->Kill();
    Frame(1.0f);
    EXPECT_NEAR(d, 0.5f, 1e-6);
    EXPECT_EQ(events, std::vector<std::string>{"child killed"});
}

// The getter and setter hold a raw pointer, so calling either after the sprite is gone would touch
// freed memory. The single set comes from the first frame; the child is then dropped while its
// joined neighbour plays to the end.
TEST_F(SequenceTest, ChildWhoseTargetDiesIsDroppedAndTheRestPlays) {
    auto sprite = std::make_unique<Sprite>();
    Sprite* raw = sprite.get();
    float other = 0;
    int sets = 0;
    auto moving = DOTween::To([raw] { return raw->position; },
                              [raw, &sets](Vector3 p) {
                                  raw->position = p;
                                  ++sets;
                              },
                              Vector3(1, 0, 0), 1.0f);
    moving->SetTarget(raw).OnKill(Record("killed"));
    auto sequence = DOTween::Sequence();
    sequence->Append(moving).Join(Linear(other, 1, 1.0f));
    Frame(0.25f);
    sprite.reset();
    Frame(0.25f);
    Frame(1.0f);
    EXPECT_EQ(sets, 1);
    EXPECT_EQ(events, std::vector<std::string>{"killed"});
    EXPECT_EQ(other, 1.0f);
}

TEST_F(SequenceTest, LayoutMistakesAreRejectedWithAMessage) {
    LogCapture log;
    float a = 0, b = 0, c = 0;
    auto sequence = DOTween::Sequence();
    auto looping = Linear(a, 1, 0.5f);
    looping->SetLoops(-1);
    sequence->Append(looping);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "infinite loops"));
    // The child is still accepted, but counted as a single loop of 0.5 s.
    EXPECT_FLOAT_EQ(sequence->Duration(), 0.5f);
    sequence->Append(looping);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "already in a sequence"));
    looping->Pause();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "nested"));
    auto started = Linear(b, 1, 1.0f);
    Frame(0.1f);
    auto late = DOTween::Sequence();
    late->Append(started);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "already started"));
    sequence->Append(Linear(c, 1, 1.0f));
    // The frame run above started this sequence too, so its layout is closed and the extra second
    // is not added.
    EXPECT_FLOAT_EQ(sequence->Duration(), 0.5f);
    late->Append(*late);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "itself"));
}

TEST_F(SequenceTest, SequenceCreatedInACallbackStartsNextUpdate) {
    float value = 0;
    float trigger = 0;
    std::shared_ptr<engine::Sequence> spawned;
    TweenValue(trigger, 1, 0.1f)->OnComplete([&] {
        spawned = DOTween::Sequence();
        spawned->Append(Linear(value, 1, 1.0f));
    });
    Frame(0.1f);
    ASSERT_TRUE(spawned);
    // The frame that created the sequence does not advance it; its first step is the full 0.25 s
    // of the next frame.
    EXPECT_EQ(value, 0.0f);
    Frame(0.25f);
    EXPECT_NEAR(value, 0.25f, 1e-6);
}

}  // namespace
}  // namespace engine::tween_test
