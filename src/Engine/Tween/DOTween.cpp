/*
 * Forwards tween creation to the concrete tween types and bulk operations to the single
 * TweenManager. Sequences are the exception: they are built and registered right here. The only
 * state held by the class itself is the set of static defaults, which are shared by the whole
 * program and reset together with the manager.
 */
#include "Engine/Tween/DOTween.h"

#include <utility>

#include "Engine/Tween/PunchTweener.h"

namespace engine {

// The overloads differ only in value type. The callables are handed on to the tween and run later,
// so anything they capture by reference must outlive it.
std::shared_ptr<Tweener> DOTween::To(std::function<float()> getter,
                                     std::function<void(float)> setter, float endValue,
                                     float durationSeconds) {
    return Tweener::Create(std::move(getter), std::move(setter), endValue, durationSeconds);
}

std::shared_ptr<Tweener> DOTween::To(std::function<Vector2()> getter,
                                     std::function<void(Vector2)> setter, Vector2 endValue,
                                     float durationSeconds) {
    return Tweener::Create(std::move(getter), std::move(setter), endValue, durationSeconds);
}

std::shared_ptr<Tweener> DOTween::To(std::function<Vector3()> getter,
                                     std::function<void(Vector3)> setter, Vector3 endValue,
                                     float durationSeconds) {
    return Tweener::Create(std::move(getter), std::move(setter), endValue, durationSeconds);
}

std::shared_ptr<Tweener> DOTween::To(std::function<Color()> getter,
                                     std::function<void(Color)> setter, Color endValue,
                                     float durationSeconds) {
    return Tweener::Create(std::move(getter), std::move(setter), endValue, durationSeconds);
}

// Returns the concrete type, unlike the other value tweens, so callers can still reach PointAt and
// Length.
std::shared_ptr<PathTweener> DOTween::ToPath(std::function<Vector3()> getter,
                                             std::function<void(Vector3)> setter,
                                             std::vector<Vector3> waypoints, float durationSeconds,
                                             PathType pathType) {
    return PathTweener::Create(std::move(getter), std::move(setter), std::move(waypoints),
                               durationSeconds, pathType);
}

// `punch` is an offset from the value read at start, not a target value, so a punch of zero leaves
// the value where it was.
std::shared_ptr<Tweener> DOTween::Punch(std::function<Vector3()> getter,
                                        std::function<void(Vector3)> setter, Vector3 punch,
                                        float durationSeconds, int vibrato, float elasticity) {
    return PunchTweener::Create(std::move(getter), std::move(setter), punch, durationSeconds,
                                vibrato, elasticity);
}

// The return type needs its namespace because inside this class the plain name Sequence means this
// function.
std::shared_ptr<engine::Sequence> DOTween::Sequence() {
    auto sequence = std::make_shared<engine::Sequence>();
    // make_shared alone tells the manager nothing, so the sequence is added before the caller gets
    // it.
    TweenManager::Instance().Add(sequence);
    return sequence;
}

int DOTween::Kill(const Object* target, bool complete) {
    return Manager().Kill(target, complete);
}
// A string literal lands here and not in the Object overload, since it converts to a string_view
// but not to an Object pointer.
int DOTween::Kill(std::string_view id, bool complete) {
    return Manager().Kill(id, complete);
}
int DOTween::KillAll(bool complete) {
    return Manager().KillAll(complete);
}
int DOTween::Complete(const Object* target, bool withCallbacks) {
    return Manager().Complete(target, withCallbacks);
}
int DOTween::Complete(std::string_view id, bool withCallbacks) {
    return Manager().Complete(id, withCallbacks);
}
int DOTween::CompleteAll(bool withCallbacks) {
    return Manager().CompleteAll(withCallbacks);
}
int DOTween::TotalPlayingTweens() {
    return Manager().TotalPlayingTweens();
}
int DOTween::TotalActiveTweens() {
    return Manager().TotalActiveTweens();
}
bool DOTween::IsTweening(const Object* target) {
    return Manager().IsTweening(target);
}

// The defaults are static and outlive every tween, so they are put back one by one. Their values
// must stay equal to the initializers in the class, or a cleared state would differ from a fresh
// start.
void DOTween::Clear() {
    Manager().Clear();
    defaultEaseType = Ease::OutQuad;
    defaultEaseOvershootOrAmplitude = kDefaultEaseOvershoot;
    defaultEasePeriod = kDefaultEasePeriod;
    defaultAutoKill = true;
}

}  // namespace engine
