// Base of every tween: the timeline (delay, loops, position), the settings, the callbacks
// and the playback controls that tweeners and sequences share, modelled on DOTween.
// Tweens live in std::shared_ptr: the TweenManager keeps active top-level tweens alive and
// a Sequence keeps its children, so a caller may drop its handle.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Engine/Core/Object.h"
#include "Engine/Tween/Ease.h"

namespace engine {

enum class LoopType {
    Restart,      // every loop plays from the start
    Yoyo,         // odd loops play backwards, ease mirrored
    Incremental,  // every loop adds (end - start) to the values
};

class Sequence;
class TweenManager;

class Tween : public std::enable_shared_from_this<Tween> {
  public:
    using Callback = std::function<void()>;

    // Two moments closer than this (seconds) are the same moment, so frame times that add
    // up to 0.59999996 still reach a callback or an end placed at 0.6.
    static constexpr double kTimeEpsilon = 1e-6;

    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Settings. Those that shape the timeline (delay, loops, relative, From) are ignored
    // with a warning once the tween has started or has been put into a sequence.
    Tween& SetEase(Ease ease);
    Tween& SetEase(Ease ease, float overshootOrAmplitude);
    Tween& SetEase(Ease ease, float overshootOrAmplitude, float period);
    Tween& SetEase(EaseFunction customEase);
    Tween& SetDelay(float delaySeconds);
    // loops: how many times to play, -1 forever (inside a sequence -1 becomes 1).
    Tween& SetLoops(int loops, LoopType loopType = LoopType::Restart);
    // The end value is an offset from the start value read when the tween starts.
    Tween& SetRelative(bool relative = true);
    // Tweeners only: plays from the given value to the current one; the target jumps to
    // the given value at once. `relative`: the given value is an offset from the current.
    virtual Tween& From(bool relative = false);
    // true (default): the tween is killed once complete; false keeps it for Restart etc.
    Tween& SetAutoKill(bool autoKill = true);
    // true: advances by unscaled time, unaffected by Time::timeScale.
    Tween& SetUpdate(bool independentOfTimeScale);
    Tween& SetTimeScale(float timeScale);
    // Key for DOTween::Kill/Complete(target). The tween is also killed (OnKill fires,
    // OnComplete does not) in the first update after the target is destroyed.
    Tween& SetTarget(Object* target);
    // Only the lifetime binding: killed in the first update after `link` is destroyed.
    Tween& SetLink(Object* link);
    Tween& SetId(std::string id);

    Tween& OnStart(Callback callback);         // first start, after the delay
    Tween& OnPlay(Callback callback);          // every change from paused to playing
    Tween& OnPause(Callback callback);         // paused, or reached the end without autoKill
    Tween& OnUpdate(Callback callback);        // every update that moves it
    Tween& OnStepComplete(Callback callback);  // end of every loop
    Tween& OnComplete(Callback callback);      // end of the last loop
    Tween& OnKill(Callback callback);          // killed, for whatever reason

    // Controls, for top-level tweens (a nested tween is driven by its sequence; these log a
    // warning there). Controls on a killed tween log a warning and do nothing.
    void Play();
    void Pause();
    void TogglePause();
    void Restart(bool includeDelay = true);
    void Rewind(bool includeDelay = true);
    // Jumps to `seconds` along the whole timeline (loops included, delay excluded).
    void Goto(float seconds, bool andPlay = false);
    // Jumps to the end and fires OnComplete (infinite loops never complete).
    // `withCallbacks`: callbacks inside a sequence fire on the way, and OnStart if due.
    void Complete(bool withCallbacks = false);
    // `complete`: completes first, so OnComplete fires before OnKill.
    void Kill(bool complete = false);

    bool IsActive() const { return active_; }
    bool IsPlaying() const { return active_ && playing_; }
    bool IsComplete() const { return complete_; }
    bool IsSequenced() const { return parent_ != nullptr; }
    // Seconds played, delay excluded; with loops: the whole timeline so far.
    float Elapsed(bool includeLoops = true) const;
    // Seconds of one loop or of all of them (infinity for infinite loops), delay excluded.
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const { return completedLoops_; }
    int Loops() const { return loops_; }
    float Delay() const { return static_cast<float>(delay_); }
    Object* target() const { return target_; }
    const std::string& id() const { return id_; }

  protected:
    enum class UpdateMode {
        Update,  // normal playback: every callback fires
        Goto,    // a jump: OnUpdate and OnComplete fire, nothing else
    };

    explicit Tween(double durationSeconds);

    // Runs once, at the first update or jump: reads start values. False kills the tween.
    virtual bool Startup() = 0;
    // Applies the position just set (completedLoops_, position_), coming from `prev...`.
    virtual void Apply(int prevLoops, double prevPosition, UpdateMode mode) = 0;
    // Called once when the tween is killed, before OnKill; `silent`: no callbacks.
    virtual void OnKilled(bool silent) { (void)silent; }

    // Eased fraction at `time` within one loop, with this tween's ease.
    float EaseAt(double time, double durationSeconds) const;
    // The loop being played (the last one once complete).
    int PlayingLoopIndex() const;
    // How many (end - start) steps Incremental loops of this tween and its parent add.
    int Increments() const;
    bool TimelineLocked(const char* setting) const;
    bool HasAnyCallback() const;
    // Calls the callback in `slot`; safe if the callback replaces it or kills the tween.
    void Fire(Callback& slot) {
        if (slot)
            FireSet(slot);
    }

    // Settings.
    double duration_;
    double delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_;
    float overshoot_;
    float period_;
    EaseFunction customEase_;
    bool autoKill_;
    bool independentUpdate_ = false;
    bool relative_ = false;
    double timeScale_ = 1;

    // State.
    bool active_ = true;
    bool playing_ = true;
    bool startupDone_ = false;
    bool playedOnce_ = false;
    bool delayComplete_ = true;
    bool complete_ = false;
    double elapsedDelay_ = 0;
    int completedLoops_ = 0;
    // Within the current loop: [0, duration_), or == duration_ once complete.
    double position_ = 0;
    Sequence* parent_ = nullptr;

  private:
    friend class Sequence;
    friend class TweenManager;

    // One frame of a top-level tween; true when it must be killed.
    bool UpdateFrame(float deltaTime);
    // Moves to (loops, position) and fires the callbacks due; true when it must be killed.
    bool GotoState(int toLoops, double toPosition, UpdateMode mode);
    // Moves to `time` along the whole timeline (used by jumps and by a parent sequence).
    bool GotoTime(double time, UpdateMode mode);
    void RewindState(bool includeDelay);
    // Deactivates, kills children, fires OnKill (unless silent) and drops the callbacks.
    void KillNow(bool silent = false);
    bool TargetLost() const;
    bool RejectControl(const char* control) const;
    void FireSet(Callback& slot);

    Object* target_ = nullptr;
    LifeWatch targetWatch_;
    LifeWatch linkWatch_;
    std::string id_;

    Callback onStart_, onPlay_, onPause_, onUpdate_, onStepComplete_, onComplete_, onKill_;
};

}  // namespace engine
