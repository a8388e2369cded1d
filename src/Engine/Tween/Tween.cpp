/*
 * Holds the playing state of one tween and moves it through its delay, loops and position.
 * UpdateFrame turns a frame's time into a new state, GotoTime does so for an absolute time, and
 * both end in GotoState, which runs Startup once, stores the state, has the subclass show it
 * through Apply and fires the callbacks. A true result from these three asks the caller to kill
 * the tween. Callbacks may kill or restart it midway, so GotoState tests active_ again after they
 * run. Inside a sequence the parent drives the child with GotoTime and the public controls are
 * refused.
 */
#include "Engine/Tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "Engine/Core/Debug.h"
#include "Engine/Tween/DOTween.h"
#include "Engine/Tween/Sequence.h"
#include "Engine/Tween/TweenManager.h"

namespace engine {

// A zero, negative or NaN duration becomes 0. The defaults are copied now, so changing them later
// leaves this tween as it is.
Tween::Tween(double durationSeconds)
    : duration_(durationSeconds > 0 ? durationSeconds : 0),
      ease_(DOTween::defaultEaseType),
      overshoot_(DOTween::defaultEaseOvershootOrAmplitude),
      period_(DOTween::defaultEasePeriod),
      autoKill_(DOTween::defaultAutoKill) {}

Tween::~Tween() = default;

Tween& Tween::SetEase(Ease ease) {
    return SetEase(ease, DOTween::defaultEaseOvershootOrAmplitude, DOTween::defaultEasePeriod);
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude) {
    return SetEase(ease, overshootOrAmplitude, DOTween::defaultEasePeriod);
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    ease_ = ease == Ease::Unset ? DOTween::defaultEaseType : ease;
    overshoot_ = overshootOrAmplitude;
    period_ = period;
    // EaseAt prefers a custom function, so it has to go for the named ease to take effect.
    customEase_ = nullptr;
    return *this;
}

Tween& Tween::SetEase(EaseFunction customEase) {
    customEase_ = std::move(customEase);
    return *this;
}

Tween& Tween::SetDelay(float delaySeconds) {
    if (TimelineLocked("SetDelay"))
        return *this;
    delay_ = delaySeconds > 0 ? delaySeconds : 0;
    elapsedDelay_ = 0;
    delayComplete_ = delay_ <= 0;
    return *this;
}

// Leaves loops_ at -1 (endless) or at least 1; with 0, GotoState would take the tween as complete
// at once.
Tween& Tween::SetLoops(int loops, LoopType loopType) {
    if (TimelineLocked("SetLoops"))
        return *this;
    if (loops < -1 || loops == 0) {
        Debug::LogWarning("Tween::SetLoops: " + std::to_string(loops) + " loops, playing once");
        loops = 1;
    }
    loops_ = loops;
    loopType_ = loopType;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (TimelineLocked("SetRelative"))
        return *this;
    relative_ = relative;
    return *this;
}

Tween& Tween::From(bool) {
    Debug::LogWarning("Tween::From: only value tweeners can play from a value; ignored");
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (parent_ == nullptr)
        autoKill_ = autoKill;
    return *this;
}

Tween& Tween::SetUpdate(bool independentOfTimeScale) {
    independentUpdate_ = independentOfTimeScale;
    return *this;
}

Tween& Tween::SetTimeScale(float timeScale) {
    timeScale_ = timeScale > 0 ? timeScale : 0;
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    target_ = target;
    targetWatch_ = target != nullptr ? target->Watch() : LifeWatch();
    return *this;
}

Tween& Tween::SetLink(Object* link) {
    // Linking to the target itself adds nothing: its watch is already checked.
    linkWatch_ = link != nullptr && link != target_ ? link->Watch() : LifeWatch();
    return *this;
}

Tween& Tween::SetId(std::string id) {
    id_ = std::move(id);
    return *this;
}

Tween& Tween::OnStart(Callback callback) {
    onStart_ = std::move(callback);
    return *this;
}
Tween& Tween::OnPlay(Callback callback) {
    onPlay_ = std::move(callback);
    return *this;
}
Tween& Tween::OnPause(Callback callback) {
    onPause_ = std::move(callback);
    return *this;
}
Tween& Tween::OnUpdate(Callback callback) {
    onUpdate_ = std::move(callback);
    return *this;
}
Tween& Tween::OnStepComplete(Callback callback) {
    onStepComplete_ = std::move(callback);
    return *this;
}
Tween& Tween::OnComplete(Callback callback) {
    onComplete_ = std::move(callback);
    return *this;
}
Tween& Tween::OnKill(Callback callback) {
    onKill_ = std::move(callback);
    return *this;
}

bool Tween::RejectControl(const char* control) const {
    if (!active_) {
        Debug::LogWarning(std::string("Tween::") + control + ": the tween was killed");
        return true;
    }
    if (parent_ != nullptr) {
        Debug::LogWarning(std::string("Tween::") + control +
                          ": the tween is nested in a sequence; control the sequence");
        return true;
    }
    return false;
}

bool Tween::TimelineLocked(const char* setting) const {
    if (!startupDone_ && !playedOnce_ && parent_ == nullptr)
        return false;
    Debug::LogWarning(std::string("Tween::") + setting +
                      ": the tween already started or is in a sequence; ignored");
    return true;
}

void Tween::Play() {
    if (RejectControl("Play"))
        return;
    if (playing_ || complete_)
        return;
    playing_ = true;
    // Before the first update or during the delay onPlay_ waits: GotoState or UpdateFrame fires it
    // when movement begins.
    if (playedOnce_ && delayComplete_)
        Fire(onPlay_);
}

void Tween::Pause() {
    if (RejectControl("Pause"))
        return;
    if (!playing_)
        return;
    playing_ = false;
    Fire(onPause_);
}

void Tween::TogglePause() {
    if (playing_) {
        Pause();
    } else {
        Play();
    }
}

void Tween::RewindState(bool includeDelay) {
    if (delay_ > 0) {
        elapsedDelay_ = includeDelay ? 0 : delay_;
        delayComplete_ = !includeDelay;
    }
    // A tween not yet started goes through GotoState even at 0, so that Startup runs; one already
    // resting at 0 has nothing to move.
    if (position_ > 0 || completedLoops_ > 0 || !startupDone_) {
        if (GotoState(0, 0, UpdateMode::Goto))
            KillNow();
    }
}

void Tween::Rewind(bool includeDelay) {
    if (RejectControl("Rewind"))
        return;
    // Keeps the tween alive to the end of this call, even if a callback drops the last outside
    // handle.
    auto self = shared_from_this();
    const bool wasPlaying = playing_;
    playing_ = false;
    RewindState(includeDelay);
    if (active_ && wasPlaying)
        Fire(onPause_);
}

void Tween::Restart(bool includeDelay) {
    if (RejectControl("Restart"))
        return;
    auto self = shared_from_this();
    const bool wasPaused = !playing_;
    playing_ = false;
    RewindState(includeDelay);
    if (!active_)
        return;
    playing_ = true;
    if (wasPaused && playedOnce_ && delayComplete_)
        Fire(onPlay_);
}

void Tween::Goto(float seconds, bool andPlay) {
    if (RejectControl("Goto"))
        return;
    auto self = shared_from_this();
    const bool wasPlaying = playing_;
    delayComplete_ = true;
    elapsedDelay_ = delay_;
    playing_ = andPlay;
    if (GotoTime(seconds > 0 ? seconds : 0, UpdateMode::Goto)) {
        KillNow();
        return;
    }
    if (!active_)
        return;
    if (wasPlaying && !playing_) {
        Fire(onPause_);
    } else if (!wasPlaying && playing_ && playedOnce_) {
        Fire(onPlay_);
    }
}

// An endless tween has no end to go to and is left alone. withCallbacks picks the mode: Update
// also fires onStart_ and onPlay_ if still due and onStepComplete_ for each loop finished, while
// onUpdate_ and onComplete_ fire in both modes.
void Tween::Complete(bool withCallbacks) {
    if (RejectControl("Complete"))
        return;
    if (loops_ == -1 || complete_)
        return;
    auto self = shared_from_this();
    delayComplete_ = true;
    elapsedDelay_ = delay_;
    const bool needsKilling =
        GotoState(loops_, duration_, withCallbacks ? UpdateMode::Update : UpdateMode::Goto);
    playing_ = false;
    if (needsKilling || autoKill_)
        KillNow();
}

void Tween::Kill(bool complete) {
    if (!active_)
        return;
    if (RejectControl("Kill"))
        return;
    auto self = shared_from_this();
    if (complete)
        Complete();
    KillNow();
}

void Tween::KillNow(bool silent) {
    if (!active_)
        return;
    // Cleared first, so that a kill from within OnKilled or onKill_ returns at once instead of
    // running this again.
    active_ = false;
    playing_ = false;
    OnKilled(silent);
    if (!silent && onKill_) {
        Callback onKill = std::move(onKill_);
        onKill();
    }
    // Dropping the callbacks frees what they captured and breaks handle cycles early.
    onStart_ = onPlay_ = onPause_ = onUpdate_ = onStepComplete_ = onComplete_ = onKill_ = nullptr;
    customEase_ = nullptr;
    TweenManager::Instance().MarkDirty();
}

bool Tween::TargetLost() const {
    return (targetWatch_.Watching() && !targetWatch_.Alive()) ||
           (linkWatch_.Watching() && !linkWatch_.Alive());
}

float Tween::Elapsed(bool includeLoops) const {
    if (!includeLoops)
        return static_cast<float>(position_);
    // At the end of a loop position_ is a full duration_ and completedLoops_ already counts that
    // loop: after three 2 s loops this gives 2 * 2 + 2 = 6, not 8. A zero-length tween that hasn't
    // run would give -1, hence the clamp.
    int loopsBefore = position_ >= duration_ ? completedLoops_ - 1 : completedLoops_;
    if (loopsBefore < 0)
        loopsBefore = 0;
    return static_cast<float>(loopsBefore * duration_ + position_);
}

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops)
        return static_cast<float>(duration_);
    if (loops_ == -1)
        return std::numeric_limits<float>::infinity();
    return static_cast<float>(duration_ * loops_);
}

float Tween::EaseAt(double time, double durationSeconds) const {
    if (customEase_) {
        return durationSeconds > 0 ? customEase_(static_cast<float>(time / durationSeconds)) : 1;
    }
    return EaseEvaluate(ease_, static_cast<float>(time), static_cast<float>(durationSeconds),
                        overshoot_, period_);
}

int Tween::PlayingLoopIndex() const {
    return (position_ >= duration_ && completedLoops_ > 0) ? completedLoops_ - 1 : completedLoops_;
}

// A child at loop index 1 of 3 incremental loops, in an incremental parent at index 2, gets 1 + 2
// * 3 = 7. loops_ can serve as a factor because AddTween rules out -1.
int Tween::Increments() const {
    int increments = loopType_ == LoopType::Incremental ? PlayingLoopIndex() : 0;
    if (parent_ != nullptr && parent_->loopType_ == LoopType::Incremental) {
        const int perParentLoop = loopType_ == LoopType::Incremental ? loops_ : 1;
        increments += parent_->PlayingLoopIndex() * perParentLoop;
    }
    return increments;
}

bool Tween::HasAnyCallback() const {
    return onStart_ || onPlay_ || onPause_ || onUpdate_ || onStepComplete_ || onComplete_ ||
           onKill_;
}

void Tween::FireSet(Callback& slot) {
    // Run a moved-out copy: the callback may replace itself or kill this tween, which
    // clears the slot.
    Callback running = std::move(slot);
    running();
    // Put back only when the tween lives and the callback left no replacement in the slot.
    if (active_ && !slot)
        slot = std::move(running);
}

bool Tween::UpdateFrame(float deltaTime) {
    double delta = static_cast<double>(deltaTime) * timeScale_;
    if (!delayComplete_) {
        elapsedDelay_ += delta;
        if (elapsedDelay_ + kTimeEpsilon < delay_)
            return false;
        // Time beyond the delay goes to the tween: with a 1 s delay, 0.9 s elapsed and a 0.3 s
        // step, 0.2 s is left.
        delta = std::max(0.0, elapsedDelay_ - delay_);
        elapsedDelay_ = delay_;
        delayComplete_ = true;
        // This is for a tween restarted with its delay; on a first run GotoState fires onPlay_.
        if (playedOnce_) {
            Fire(onPlay_);
            if (!active_)
                return true;
        }
    }
    int toLoops = completedLoops_;
    double toPosition = 0;
    if (duration_ <= 0) {
        // With no length, a finite tween finishes all its loops in this update, and an endless one
        // counts one loop per update.
        toLoops = loops_ == -1 ? completedLoops_ + 1 : loops_;
    } else {
        toPosition = position_ + delta;
        if (toPosition + kTimeEpsilon >= duration_) {
            // For a 2 s loop at 1.5 and a step of 3, 4.5 wraps twice and leaves 0.5. The epsilon
            // counts a loop as done when the time lands just short of its end, which can make the
            // remainder slightly negative, hence the clamp to 0.
            double wraps = std::floor((toPosition + kTimeEpsilon) / duration_);
            if (loops_ != -1)
                wraps = std::min(wraps, static_cast<double>(loops_ - toLoops));
            toLoops += static_cast<int>(wraps);
            toPosition = std::max(0.0, toPosition - wraps * duration_);
        }
        // The finished state is a full duration_, not 0, so Apply shows the end of the last loop.
        if (loops_ != -1 && toLoops >= loops_)
            toPosition = duration_;
    }
    return GotoState(toLoops, toPosition, UpdateMode::Update);
}

// time counts from the start of the first loop, without the delay. With three 2 s loops, 5 gives
// two loops and position 1, and 6 gives three loops and position 2, the finished state.
bool Tween::GotoTime(double time, UpdateMode mode) {
    int toLoops = 0;
    double toPosition = 0;
    if (duration_ <= 0) {
        toLoops = loops_ == -1 ? 1 : loops_;
    } else {
        const double wraps = std::floor((time + kTimeEpsilon) / duration_);
        if (loops_ != -1 && wraps >= loops_) {
            toLoops = loops_;
            toPosition = duration_;
        } else {
            toLoops = static_cast<int>(wraps);
            toPosition = std::clamp(time - wraps * duration_, 0.0, duration_);
            if (toPosition >= duration_)
                toPosition = 0;
        }
    }
    return GotoState(toLoops, toPosition, mode);
}

bool Tween::GotoState(int toLoops, double toPosition, UpdateMode mode) {
    if (!startupDone_) {
        // Set before the call, so Startup runs once even when it fails.
        startupDone_ = true;
        if (!Startup())
            return true;
    }
    if (!playedOnce_ && mode == UpdateMode::Update) {
        playedOnce_ = true;
        Fire(onStart_);
        if (!active_)
            return true;
        Fire(onPlay_);
        if (!active_)
            return true;
    }
    // Apply gets the old state as arguments and reads the new one from the fields, so these copies
    // and the writes below come before it.
    const int prevLoops = completedLoops_;
    const double prevPosition = position_;
    const bool wasComplete = complete_;
    completedLoops_ = toLoops;
    position_ = toPosition;
    complete_ = loops_ != -1 && completedLoops_ >= loops_;
    if (complete_) {
        completedLoops_ = loops_;
        position_ = duration_;
    }
    const int newCompletedSteps = (mode == UpdateMode::Update && completedLoops_ > prevLoops)
                                      ? completedLoops_ - prevLoops
                                      : 0;
    const bool wasPlaying = playing_;
    if (complete_)
        playing_ = false;

    Apply(prevLoops, prevPosition, mode);
    if (!active_)
        return true;
    Fire(onUpdate_);
    if (!active_)
        return true;
    // A long frame can finish several loops, and each gets its own call.
    for (int step = 0; step < newCompletedSteps; ++step) {
        Fire(onStepComplete_);
        if (!active_)
            return true;
    }
    if (complete_ && !wasComplete) {
        Fire(onComplete_);
        if (!active_)
            return true;
    }
    // A finished tween that stays alive reports a pause; one about to be auto-killed doesn't.
    if (wasPlaying && !playing_ && !autoKill_)
        Fire(onPause_);
    if (!active_)
        return true;
    // complete_ is read afresh: if onComplete_ restarted the tween, it is false again and the
    // tween lives on.
    return autoKill_ && complete_;
}

}  // namespace engine
