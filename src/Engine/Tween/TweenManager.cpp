/*
 * Holds shared ownership of the top-level tweens and advances them once per pass. Add puts a tween
 * in tweens_, or in createdDuringUpdate_ while a pass runs, and Update merges the second list into
 * the first afterwards. Killing or nesting a tween does not erase its entry: the passes and
 * queries skip it until Compact drops it, which happens when dirty_ is set. The bulk kill and
 * complete calls share ForEachMatching.
 */
#include "Engine/Tween/TweenManager.h"

#include <utility>

#include "Engine/Core/Debug.h"
#include "Engine/Tween/Tween.h"

namespace engine {

TweenManager& TweenManager::Instance() {
    static TweenManager manager;
    return manager;
}

void TweenManager::Add(std::shared_ptr<Tween> tween) {
    if (!tween)
        return;
    (updating_ ? createdDuringUpdate_ : tweens_).push_back(std::move(tween));
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    // A nested pass would compact tweens_ and shift the indexes the outer loop is still using.
    if (updating_) {
        Debug::LogError("TweenManager::Update: called from inside a tween update; ignored");
        return;
    }
    if (dirty_)
        Compact();
    updating_ = true;
    // New tweens go to createdDuringUpdate_, so tweens_ neither grows nor moves here.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // A plain reference is enough: while updating_ is set neither Compact nor Clear removes
        // entries, so tweens_ keeps the tween alive through its own callbacks.
        Tween& tween = *tweens_[i];
        if (!tween.active_ || tween.parent_ != nullptr)
            continue;
        // Tested before playing_, so a paused tween whose target is gone is killed too.
        if (tween.TargetLost()) {
            tween.KillNow();
            continue;
        }
        if (!tween.playing_)
            continue;
        if (tween.UpdateFrame(tween.independentUpdate_ ? unscaledDeltaTime : deltaTime)) {
            tween.KillNow();
        }
    }
    updating_ = false;
    if (!createdDuringUpdate_.empty()) {
        for (auto& tween : createdDuringUpdate_)
            tweens_.push_back(std::move(tween));
        createdDuringUpdate_.clear();
    }
    // Runs after the merge, so tweens created and then killed or nested within the same pass are
    // dropped as well.
    if (dirty_)
        Compact();
}

void TweenManager::Compact() {
    dirty_ = false;
    // erase_if keeps the remaining entries in order, which preserves creation order. Erasing an
    // entry destroys the tween if no other handle is left.
    std::erase_if(tweens_, [](const std::shared_ptr<Tween>& tween) {
        return !tween->active_ || tween->parent_ != nullptr;
    });
}

int TweenManager::ForEachMatching(const std::function<bool(const Tween&)>& matches,
                                  const std::function<void(Tween&)>& visit) {
    int affected = 0;
    auto visitList = [&](std::vector<std::shared_ptr<Tween>>& list) {
        const size_t count = list.size();
        // The count is taken first, so tweens a visit appends are not visited. The second test
        // covers a callback that calls Clear and empties the list midway.
        for (size_t i = 0; i < count && i < list.size(); ++i) {
            std::shared_ptr<Tween> tween = list[i];  // the visit may drop the list's reference
            if (!tween->active_ || tween->parent_ != nullptr || !matches(*tween))
                continue;
            visit(*tween);
            ++affected;
        }
    };
    visitList(tweens_);
    // Reaches tweens created earlier in the running pass, which are not in tweens_ yet.
    visitList(createdDuringUpdate_);
    return affected;
}

int TweenManager::Kill(const Object* target, bool complete) {
    // Compares pointers, so a null target matches the tweens whose target is null.
    return ForEachMatching([target](const Tween& t) { return t.target() == target; },
                           [complete](Tween& t) { t.Kill(complete); });
}

int TweenManager::Kill(std::string_view id, bool complete) {
    return ForEachMatching([id](const Tween& t) { return t.id() == id; },
                           [complete](Tween& t) { t.Kill(complete); });
}

int TweenManager::KillAll(bool complete) {
    return ForEachMatching([](const Tween&) { return true; },
                           [complete](Tween& t) { t.Kill(complete); });
}

int TweenManager::Complete(const Object* target, bool withCallbacks) {
    // Completed tweens kept by SetAutoKill(false) are left out, so they are neither completed
    // again nor counted.
    return ForEachMatching(
        [target](const Tween& t) { return t.target() == target && !t.IsComplete(); },
        [withCallbacks](Tween& t) { t.Complete(withCallbacks); });
}

int TweenManager::Complete(std::string_view id, bool withCallbacks) {
    return ForEachMatching([id](const Tween& t) { return t.id() == id && !t.IsComplete(); },
                           [withCallbacks](Tween& t) { t.Complete(withCallbacks); });
}

int TweenManager::CompleteAll(bool withCallbacks) {
    return ForEachMatching([](const Tween& t) { return !t.IsComplete(); },
                           [withCallbacks](Tween& t) { t.Complete(withCallbacks); });
}

int TweenManager::TotalPlayingTweens() const {
    int playing = 0;
    for (const auto* list : {&tweens_, &createdDuringUpdate_}) {
        for (const auto& tween : *list) {
            if (tween->parent_ == nullptr && tween->IsPlaying())
                ++playing;
        }
    }
    return playing;
}

int TweenManager::TotalActiveTweens() const {
    int active = 0;
    for (const auto* list : {&tweens_, &createdDuringUpdate_}) {
        for (const auto& tween : *list) {
            if (tween->parent_ == nullptr && tween->active_)
                ++active;
        }
    }
    return active;
}

bool TweenManager::IsTweening(const Object* target) const {
    for (const auto* list : {&tweens_, &createdDuringUpdate_}) {
        for (const auto& tween : *list) {
            if (tween->parent_ == nullptr && tween->IsPlaying() && tween->target() == target) {
                return true;
            }
        }
    }
    return false;
}

void TweenManager::Clear() {
    auto silence = [](std::vector<std::shared_ptr<Tween>>& list) {
        // A silent kill runs no callbacks, so nothing can append to the list during this range
        // loop.
        for (auto& tween : list)
            tween->KillNow(true);
    };
    silence(tweens_);
    silence(createdDuringUpdate_);
    dirty_ = true;
    // During a pass Update is still indexing tweens_, so the entries stay and dirty_ makes Update
    // compact them at its end.
    if (!updating_) {
        tweens_.clear();
        createdDuringUpdate_.clear();
        dirty_ = false;
    }
}

}  // namespace engine
