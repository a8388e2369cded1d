/*
 * Turns a tween's position into a value and passes it to a setter. Apply maps the position within
 * the loop to a time for ApplyAt, where ValueTweener eases between start_ and end_. Those two are
 * fixed by ApplyFrom as soon as From is called, or else by Startup; change_ is derived in Startup,
 * which therefore has to run before ApplyAt. The Create overloads differ only in value type and
 * share MakeValueTweener.
 */
#include "Engine/Tween/Tweener.h"

#include <utility>

#include "Engine/Core/Debug.h"
#include "Engine/Tween/TweenManager.h"

namespace engine {

namespace {

// start + change * fraction, landing exactly on the end values at 0 and 1.
template <typename T>
T Interpolate(const T& start, const T& end, const T& change, float fraction) {
    if (fraction == 0)
        return start;
    // Rounding can make start + change miss the end: with floats 1e8 and 1, change rounds to -1e8
    // and the sum is 0, not 1. Fractions outside 0 to 1 are not clamped, so an ease may overshoot.
    if (fraction == 1)
        return end;
    return start + change * fraction;
}

template <typename T>
class ValueTweener final : public Tweener {
  public:
    ValueTweener(std::function<T()> getter, std::function<void(T)> setter, T endValue,
                 float durationSeconds)
        : Tweener(durationSeconds),
          getter_(std::move(getter)),
          setter_(std::move(setter)),
          input_(endValue) {}

  protected:
    bool Startup() override {
        // After From() the setter has already moved the value to start_, so reading the getter
        // here would lose the real end value.
        if (!fromApplied_) {
            start_ = getter_();
            // With a current value of 3 and an input of 5, the end is 8 when relative and 5
            // otherwise.
            end_ = relative_ ? start_ + input_ : input_;
        }
        change_ = end_ - start_;
        return true;
    }

    void ApplyAt(double time, int increments) override {
        T value = Interpolate(start_, end_, change_, EaseAt(time, duration_));
        // From 0 to 10 with two increments, the halfway point gives 5 + 10 * 2 = 25.
        if (increments != 0)
            value = value + change_ * static_cast<float>(increments);
        setter_(value);
    }

    bool ApplyFrom(bool relative) override {
        // The getter must be read before the setter below overwrites the value. With a current
        // value of 4 and an input of 10, the tween runs from 10 to 4, or from 14 to 4 when
        // relative.
        end_ = getter_();
        start_ = relative ? end_ + input_ : input_;
        fromApplied_ = true;
        setter_(start_);
        return true;
    }

  private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T input_;  // the end value given, or the start value for From()
    T start_{}, end_{}, change_{};
    bool fromApplied_ = false;
};

template <typename T>
std::shared_ptr<Tweener> MakeValueTweener(std::function<T()> getter, std::function<void(T)> setter,
                                          T endValue, float durationSeconds) {
    // A tween without access to its value still runs its timeline and callbacks.
    if (!getter || !setter)
        Debug::LogError("DOTween::To: missing getter or setter");
    // Calling an empty std::function throws std::bad_function_call, so a missing one is replaced
    // by a function that does nothing useful but can be called.
    if (!getter)
        getter = [] { return T{}; };
    if (!setter)
        setter = [](T) {};
    auto tweener = std::make_shared<ValueTweener<T>>(std::move(getter), std::move(setter), endValue,
                                                     durationSeconds);
    // The manager now shares ownership, so the caller may discard the returned handle.
    TweenManager::Instance().Add(tweener);
    return tweener;
}

}  // namespace

Tween& Tweener::From(bool relative) {
    // Checked first because ApplyFrom calls the setter at once and would make a running tween's
    // value jump.
    if (TimelineLocked("From"))
        return *this;
    if (!ApplyFrom(relative)) {
        Debug::LogWarning("Tweener::From: this tweener can't play from a value; ignored");
    }
    return *this;
}

void Tweener::Apply(int, double, UpdateMode) {
    // Mirroring the time also mirrors the ease. In a 2 second loop, position 0.5 of an odd loop is
    // applied as 1.5, and an odd loop that ends at position 2 is applied as 0, back on the start
    // value.
    const bool inverse = loopType_ == LoopType::Yoyo && PlayingLoopIndex() % 2 != 0;
    ApplyAt(inverse ? duration_ - position_ : position_, Increments());
}

std::shared_ptr<Tweener> Tweener::Create(std::function<float()> getter,
                                         std::function<void(float)> setter, float endValue,
                                         float durationSeconds) {
    return MakeValueTweener<float>(std::move(getter), std::move(setter), endValue, durationSeconds);
}

std::shared_ptr<Tweener> Tweener::Create(std::function<Vector2()> getter,
                                         std::function<void(Vector2)> setter, Vector2 endValue,
                                         float durationSeconds) {
    return MakeValueTweener<Vector2>(std::move(getter), std::move(setter), endValue,
                                     durationSeconds);
}

std::shared_ptr<Tweener> Tweener::Create(std::function<Vector3()> getter,
                                         std::function<void(Vector3)> setter, Vector3 endValue,
                                         float durationSeconds) {
    return MakeValueTweener<Vector3>(std::move(getter), std::move(setter), endValue,
                                     durationSeconds);
}

std::shared_ptr<Tweener> Tweener::Create(std::function<Color()> getter,
                                         std::function<void(Color)> setter, Color endValue,
                                         float durationSeconds) {
    return MakeValueTweener<Color>(std::move(getter), std::move(setter), endValue, durationSeconds);
}

}  // namespace engine
