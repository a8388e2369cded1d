/*
 * Lays out tweens, callbacks and gaps on one timeline and plays them as a single tween. The adding
 * calls check the request and store items with start and end seconds, while duration_ grows to
 * cover them. Startup sorts the items, after which the layout is frozen. From then on the base
 * class stores the new loop count and position and calls Apply, which splits the move into loops,
 * turns each piece into playheads and hands it to Sweep to move the children.
 */
#include "Engine/Tween/Sequence.h"

#include <algorithm>
#include <string>
#include <utility>

#include "Engine/Core/Debug.h"
#include "Engine/Tween/TweenManager.h"

namespace engine {

Sequence::Sequence() : Tween(0) {
    ease_ = Ease::Linear;  // as in DOTween: sequences don't take the default ease
}

// A layout change is refused once playing may have begun, and also when nested, because the parent
// worked out this sequence's end from the duration_ it had when added.
bool Sequence::CanChange(const char* operation) const {
    if (startupDone_ || playedOnce_ || parent_ != nullptr || !active_) {
        Debug::LogError(std::string("Sequence::") + operation +
                        ": the sequence already started, is nested or was killed");
        return false;
    }
    return true;
}

// Adding a tween twice is caught by parent_, which AddTween sets. Longer cycles can't form either:
// a nested sequence already fails CanChange, so it can't take in one of its ancestors.
bool Sequence::CanAdd(const Tween* tween, const char* operation) const {
    if (!CanChange(operation))
        return false;
    const char* problem = nullptr;
    if (tween == nullptr) {
        problem = "null tween";
    } else if (tween == this) {
        problem = "a sequence can't contain itself";
    } else if (!tween->active_) {
        problem = "the tween was killed";
    } else if (tween->parent_ != nullptr) {
        problem = "the tween is already in a sequence";
    } else if (tween->startupDone_ || tween->playedOnce_) {
        problem = "the tween already started";
    }
    if (problem == nullptr)
        return true;
    Debug::LogError(std::string("Sequence::") + operation + ": " + problem);
    return false;
}

// For example, a 1 s tween with 2 loops and a 0.5 s delay, added at 2 s, starts at 2.5 and ends at
// 4.5; a Join right after it also starts at 2.5.
void Sequence::AddTween(std::shared_ptr<Tween> tween, double atSeconds) {
    // A nested tween's delay becomes time before it in the sequence.
    atSeconds += tween->delay_;
    if (tween->loops_ == -1) {
        Debug::LogWarning("Sequence: infinite loops aren't allowed in a nested tween; 1 loop");
        tween->loops_ = 1;
    }
    // From here the child refuses direct control and timeline settings. The pointer back is a
    // plain one; the item's shared_ptr is what keeps the child alive.
    tween->parent_ = this;
    tween->autoKill_ = false;
    tween->playing_ = false;
    // The delay is already part of atSeconds, so it is cleared to keep it from counting twice.
    tween->delay_ = 0;
    tween->elapsedDelay_ = 0;
    tween->delayComplete_ = true;
    const double endSeconds = atSeconds + tween->duration_ * tween->loops_;
    lastInsertSeconds_ = atSeconds;
    duration_ = std::max(duration_, endSeconds);
    items_.push_back(Item{atSeconds, endSeconds, std::move(tween), {}});
    TweenManager::Instance().MarkDirty();  // the manager drops it from its own list
}

Sequence& Sequence::Append(std::shared_ptr<Tween> tween) {
    if (CanAdd(tween.get(), "Append"))
        AddTween(std::move(tween), duration_);
    return *this;
}

Sequence& Sequence::Prepend(std::shared_ptr<Tween> tween) {
    if (!CanAdd(tween.get(), "Prepend"))
        return *this;
    // The shift has to match what AddTween will place, delay included and infinite loops taken as
    // one: a 0.5 s delay plus two 1 s loops moves the rest by 2.5 s.
    ShiftItems(tween->delay_ + tween->duration_ * (tween->loops_ == -1 ? 1 : tween->loops_));
    AddTween(std::move(tween), 0);
    return *this;
}

Sequence& Sequence::Join(std::shared_ptr<Tween> tween) {
    if (CanAdd(tween.get(), "Join"))
        AddTween(std::move(tween), lastInsertSeconds_);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, std::shared_ptr<Tween> tween) {
    if (CanAdd(tween.get(), "Insert"))
        AddTween(std::move(tween), atSeconds > 0 ? atSeconds : 0);
    return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
    return InsertCallback(static_cast<float>(duration_), std::move(callback));
}

Sequence& Sequence::InsertCallback(float atSeconds, Callback callback) {
    if (!CanChange("InsertCallback"))
        return *this;
    if (!callback) {
        Debug::LogError("Sequence::InsertCallback: empty callback");
        return *this;
    }
    const double at = atSeconds > 0 ? atSeconds : 0;
    lastInsertSeconds_ = at;
    duration_ = std::max(duration_, at);
    items_.push_back(Item{at, at, nullptr, std::move(callback)});
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (CanChange("AppendInterval") && seconds > 0)
        duration_ += seconds;
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (CanChange("PrependInterval") && seconds > 0)
        ShiftItems(seconds);
    return *this;
}

void Sequence::ShiftItems(double seconds) {
    for (Item& item : items_) {
        item.startSeconds += seconds;
        item.endSeconds += seconds;
    }
    lastInsertSeconds_ += seconds;
    duration_ += seconds;
}

Tween& Sequence::From(bool) {
    Debug::LogWarning("Sequence::From: a sequence can't play from a value; ignored");
    return *this;
}

bool Sequence::Startup() {
    if (items_.empty() && !HasAnyCallback())
        return false;  // nothing would ever happen
    // Sweep stops at the first item past its target, so it needs this order, while Prepend and
    // Insert may leave items_ unsorted. The stable sort keeps items with equal starts in the order
    // they were added.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const Item& a, const Item& b) { return a.startSeconds < b.startSeconds; });
    return true;
}

// Children are killed through KillNow because Kill would be refused for a nested tween.
void Sequence::OnKilled(bool silent) {
    for (Item& item : items_) {
        if (item.tween)
            item.tween->KillNow(silent);
    }
}

// The ease applies first and the yoyo mirror second: in an odd loop of a 2 s timeline, an eased
// time of 0.5 puts the children at 1.5.
double Sequence::Playhead(int loopIndex, double loopTime) const {
    double time = loopTime;
    if (ease_ != Ease::Linear || customEase_)
        time = duration_ * EaseAt(loopTime, duration_);
    const bool inverse = loopType_ == LoopType::Yoyo && loopIndex % 2 != 0;
    return inverse ? duration_ - time : time;
}

void Sequence::Apply(int prevLoops, double prevPosition, UpdateMode mode) {
    // Read before the flag is cleared below, so one update after a placement at 0 fires the
    // callbacks lying exactly there.
    const bool includeStart = freshStart_ && mode == UpdateMode::Update;
    if (mode == UpdateMode::Update)
        freshStart_ = false;
    if (duration_ <= 0) {
        if (completedLoops_ != prevLoops)
            Sweep(0, 0, mode, true);
    } else {
        // (loops, position) as "loop index, time within it", the end state being the end
        // of the last loop.
        auto loopOf = [this](int loops, double position, int& index, double& time) {
            // With a duration of 2, three loops at position 2 mean index 2, time 2; two loops at
            // position 0 mean index 2, time 0.
            const bool atEnd = position >= duration_ && loops > 0;
            index = atEnd ? loops - 1 : loops;
            time = atEnd ? duration_ : position;
        };
        int fromLoop = 0, toLoop = 0;
        double fromTime = 0, toTime = 0;
        loopOf(prevLoops, prevPosition, fromLoop, fromTime);
        loopOf(completedLoops_, position_, toLoop, toTime);
        const bool restarts = loopType_ != LoopType::Yoyo;
        if (mode != UpdateMode::Update) {
            // A jump: only where the children end up matters.
            Sweep(Playhead(fromLoop, fromTime), Playhead(toLoop, toTime), mode, false);
        } else if (toLoop > fromLoop || (toLoop == fromLoop && toTime >= fromTime)) {
            // On a 2 s timeline, going from 1.8 in loop 0 to 0.3 in loop 1 sweeps 1.8 to 2, jumps
            // back to 0, then sweeps 0 to 0.3. A yoyo sequence needs no jump, since its next loop
            // begins where the last one ended, and includeFrom stays false there so a callback at
            // the turn doesn't fire twice.
            for (int loop = fromLoop; loop <= toLoop && active_; ++loop) {
                const double start = loop == fromLoop ? fromTime : 0;
                const double end = loop == toLoop ? toTime : duration_;
                bool includeFrom = loop == fromLoop && includeStart;
                if (loop > fromLoop && restarts) {
                    Sweep(duration_, 0, UpdateMode::Goto, false);  // back to the start
                    includeFrom = true;
                }
                if (active_)
                    Sweep(Playhead(loop, start), Playhead(loop, end), mode, includeFrom);
            }
        } else {
            // Played backwards by a yoyo parent.
            for (int loop = fromLoop; loop >= toLoop && active_; --loop) {
                const double start = loop == fromLoop ? fromTime : duration_;
                const double end = loop == toLoop ? toTime : 0;
                if (loop < fromLoop && restarts)
                    Sweep(0, duration_, UpdateMode::Goto, false);
                if (active_)
                    Sweep(Playhead(loop, start), Playhead(loop, end), mode, false);
            }
        }
    }
    if (mode != UpdateMode::Update)
        freshStart_ = completedLoops_ == 0 && position_ == 0;
}

void Sequence::Sweep(double from, double to, UpdateMode mode, bool includeFrom) {
    constexpr double eps = kTimeEpsilon;
    const bool fireCallbacks = mode == UpdateMode::Update;
    if (to >= from) {
        for (size_t i = 0; i < items_.size() && active_; ++i) {
            Item& item = items_[i];
            if (item.startSeconds > to + eps)
                break;  // sorted by start: nothing else reached
            if (!item.tween) {
                const bool crossed = item.startSeconds > from + eps ||
                                     (includeFrom && item.startSeconds >= from - eps);
                if (fireCallbacks && crossed)
                    Fire(item.callback);
                continue;
            }
            Tween& child = *item.tween;
            if (!child.active_ || item.endSeconds + eps < from)
                continue;
            if (child.TargetLost()) {
                child.KillNow();
                continue;
            }
            // A child whose end is reached gets exactly its full length, even when the frame
            // overshoots: for an item from 1 to 3, going to 3.4 gives 2 and going to 1.7 gives
            // 0.7.
            const double local = to + eps >= item.endSeconds
                                     ? item.endSeconds - item.startSeconds
                                     : std::max(0.0, to - item.startSeconds);
            child.GotoTime(local, mode);
        }
    } else {
        // Going back runs in reverse order, so where two children write the same property the
        // earlier one writes last.
        for (size_t i = items_.size(); i-- > 0 && active_;) {
            Item& item = items_[i];
            if (item.startSeconds - eps > from || item.endSeconds + eps < to)
                continue;
            if (!item.tween) {
                if (fireCallbacks && item.startSeconds < from - eps)
                    Fire(item.callback);
                continue;
            }
            Tween& child = *item.tween;
            if (!child.active_ || !child.startupDone_)
                continue;
            if (child.TargetLost()) {
                child.KillNow();
                continue;
            }
            const double local =
                to - eps <= item.startSeconds
                    ? 0.0
                    : std::min(to - item.startSeconds, item.endSeconds - item.startSeconds);
            child.GotoTime(local, mode);
        }
    }
}

}  // namespace engine
