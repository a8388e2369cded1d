/*
 * Keeps a table of named motions and runs at most one at a time as a tween sequence on the owner.
 * Firing a trigger looks up its motion, ends the running sequence, lets the motion fill a new one
 * and keeps a shared handle beside the trigger's name. Handle and name are set and cleared
 * together, either by stopping or by the sequence's own kill callback.
 */
#include "Engine/Tween/Animator.h"

#include "Engine/Core/Debug.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Tween/DOTween.h"
#include "Engine/Tween/TransformShortcuts.h"

namespace engine {

namespace {
const std::string kNone;
}  // namespace

void Animator::AddMotion(std::string trigger, Motion motion) {
    if (!motion) {
        Debug::LogWarning("Animator: trigger \"" + trigger + "\" was given no motion");
        return;
    }
    motions_[std::move(trigger)] = std::move(motion);
}

bool Animator::HasMotion(std::string_view trigger) const {
    return motions_.find(trigger) != motions_.end();
}

void Animator::SetTrigger(std::string_view trigger) {
    // Look up before stopping: an unknown trigger leaves the current motion running, and `trigger`
    // may view the string from playingTrigger(), which Stop() clears.
    auto motion = motions_.find(trigger);
    if (motion == motions_.end()) {
        Debug::LogWarning("Animator on " + gameObject()->name() + ": no trigger \"" +
                          std::string(trigger) + "\"");
        return;
    }
    Stop();
    auto sq = DOTween::Sequence();
    motion->second(*sq, *transform());
    sq->SetTarget(gameObject());
    running_ = sq;
    runningTrigger_ = motion->first;
    // The handle is dropped at the end, so IsPlaying needs no polling of a finished tween.
    sq->OnKill([this, watch = Watch(), raw = sq.get()] {
        if (watch.Alive() && running_.get() == raw) {
            running_.reset();
            runningTrigger_.clear();
        }
    });
}

const std::string& Animator::playingTrigger() const {
    return IsPlaying() ? runningTrigger_ : kNone;
}

bool Animator::IsPlaying() const {
    return running_ && running_->IsActive();
}

void Animator::Stop() {
    // Emptying the member first makes the kill callback find nothing to clear, while the local
    // handle keeps the sequence alive through Kill.
    std::shared_ptr<Sequence> running = std::move(running_);
    runningTrigger_.clear();
    if (running && running->IsActive())
        running->Kill(true);
}

void Animator::OnDestroy() {
    // The object is going: no need to land the motion, only to stop it touching the owner.
    std::shared_ptr<Sequence> running = std::move(running_);
    runningTrigger_.clear();
    if (running && running->IsActive())
        running->Kill(false);
}

Animator::Motion Animator::PunchScale(float amount, float seconds, int vibrato, float elasticity) {
    return [=](Sequence& sq, RectTransform& owner) {
        sq.Append(DOPunchScale(&owner, Vector3(amount, amount, 0), seconds, vibrato, elasticity));
    };
}

}  // namespace engine
