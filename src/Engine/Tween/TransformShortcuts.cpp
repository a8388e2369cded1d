/*
 * Builds tweens that read and write a RectTransform through small getter and setter closures. Each
 * shortcut picks the property, asks DOTween for a value, punch or path tween over it, and has
 * Bound make the transform's game object the tween's target. That target is what TargetLost
 * watches and what DOKill searches by. The closures keep t as a plain pointer, so they rely on
 * that watch, and t must not be null.
 */
#include "Engine/Tween/TransformShortcuts.h"

#include "Engine/Core/GameObject.h"

namespace engine {

namespace {
// A template so that callers get their own pointer type back, Tweener or PathTweener, which the
// Tween& from SetTarget would lose. A later SetTarget on the tween replaces this binding, and with
// it the life watch on the object.
template <class TweenPtr>
TweenPtr Bound(RectTransform* t, TweenPtr tween) {
    tween->SetTarget(t->gameObject());
    return tween;
}
}  // namespace

std::shared_ptr<Tweener> DOMove(RectTransform* t, Vector3 end, float seconds) {
    return Bound(t, DOTween::To([t] { return t->position(); },
                                [t](Vector3 v) { t->set_position(v); }, end, seconds));
}

std::shared_ptr<Tweener> DOLocalMove(RectTransform* t, Vector3 end, float seconds) {
    return Bound(t, DOTween::To([t] { return t->localPosition(); },
                                [t](Vector3 v) { t->set_localPosition(v); }, end, seconds));
}

// The setter reads the position afresh on each step and changes only x, so a tween of y running at
// the same time isn't overwritten.
std::shared_ptr<Tweener> DOLocalMoveX(RectTransform* t, float end, float seconds) {
    return Bound(t, DOTween::To([t] { return t->localPosition().x; },
                                [t](float x) {
                                    Vector3 p = t->localPosition();
                                    t->set_localPosition({x, p.y, p.z});
                                },
                                end, seconds));
}

std::shared_ptr<Tweener> DOLocalMoveY(RectTransform* t, float end, float seconds) {
    return Bound(t, DOTween::To([t] { return t->localPosition().y; },
                                [t](float y) {
                                    Vector3 p = t->localPosition();
                                    t->set_localPosition({p.x, y, p.z});
                                },
                                end, seconds));
}

std::shared_ptr<Tweener> DOAnchorPos(RectTransform* t, Vector2 end, float seconds) {
    return Bound(t, DOTween::To([t] { return t->anchoredPosition(); },
                                [t](Vector2 v) { t->set_anchoredPosition(v); }, end, seconds));
}

// Rereads x on each step, for the same reason as DOLocalMoveX does with y and z.
std::shared_ptr<Tweener> DOAnchorPosY(RectTransform* t, float end, float seconds) {
    return Bound(t, DOTween::To([t] { return t->anchoredPosition().y; },
                                [t](float y) {
                                    t->set_anchoredPosition({t->anchoredPosition().x, y});
                                },
                                end, seconds));
}

std::shared_ptr<Tweener> DOSizeDelta(RectTransform* t, Vector2 end, float seconds) {
    return Bound(t, DOTween::To([t] { return t->sizeDelta(); },
                                [t](Vector2 v) { t->set_sizeDelta(v); }, end, seconds));
}

std::shared_ptr<Tweener> DOScale(RectTransform* t, Vector3 end, float seconds) {
    return Bound(t, DOTween::To([t] { return t->localScale(); },
                                [t](Vector3 v) { t->set_localScale(v); }, end, seconds));
}

// Scales z as well: 1.2 becomes (1.2, 1.2, 1.2).
std::shared_ptr<Tweener> DOScale(RectTransform* t, float end, float seconds) {
    return DOScale(t, Vector3{end, end, end}, seconds);
}

std::shared_ptr<Tweener> DOLocalRotate(RectTransform* t, Vector3 endDegrees, float seconds) {
    return Bound(t,
                 DOTween::To([t] { return t->localEulerAngles(); },
                             [t](Vector3 v) { t->set_localEulerAngles(v); }, endDegrees, seconds));
}

// punch is an offset from the current scale, not a scale to reach: 0.2 on a scale of 1 swings
// towards 1.2.
std::shared_ptr<Tweener> DOPunchScale(RectTransform* t, Vector3 punch, float seconds, int vibrato,
                                      float elasticity) {
    return Bound(
        t, DOTween::Punch([t] { return t->localScale(); }, [t](Vector3 v) { t->set_localScale(v); },
                          punch, seconds, vibrato, elasticity));
}

std::shared_ptr<Tweener> DOPunchPosition(RectTransform* t, Vector3 punch, float seconds,
                                         int vibrato, float elasticity) {
    return Bound(t, DOTween::Punch([t] { return t->localPosition(); },
                                   [t](Vector3 v) { t->set_localPosition(v); }, punch, seconds,
                                   vibrato, elasticity));
}

std::shared_ptr<PathTweener> DOPath(RectTransform* t, std::vector<Vector3> waypoints, float seconds,
                                    PathType type) {
    return Bound(
        t, DOTween::ToPath([t] { return t->position(); }, [t](Vector3 v) { t->set_position(v); },
                           std::move(waypoints), seconds, type));
}

// Has to pass the same object that Bound set as the target, not t itself.
int DOKill(RectTransform* t, bool complete) {
    return DOTween::Kill(t->gameObject(), complete);
}

}  // namespace engine
