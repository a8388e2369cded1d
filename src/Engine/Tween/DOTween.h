// The tween package's front door, named and shaped after DOTween's static class:
// factories for tweens and sequences, global defaults, and operations on all tweens.
//
//   auto t = DOTween::To([&] { return sprite.alpha; }, [&](float a) { sprite.alpha = a; },
//                        0.0f, 0.3f);
//   t->SetEase(Ease::InQuad).SetDelay(0.1f).SetTarget(&sprite).OnComplete([] { ... });
//
// Scene shortcuts (DOMove, DOFade ...) are thin wrappers over To() with SetTarget.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "Engine/Core/Color.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Vector.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/PathTweener.h"
#include "Engine/Tween/Sequence.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Tween/Tweener.h"

namespace engine {

class DOTween {
  public:
    // Defaults that new tweens take (sequences always start Linear).
    static inline Ease defaultEaseType = Ease::OutQuad;
    static inline float defaultEaseOvershootOrAmplitude = kDefaultEaseOvershoot;
    static inline float defaultEasePeriod = kDefaultEasePeriod;
    static inline bool defaultAutoKill = true;

    // Tweens the value from its current state (read when the tween starts) to endValue.
    static std::shared_ptr<Tweener> To(std::function<float()> getter,
                                       std::function<void(float)> setter, float endValue,
                                       float durationSeconds);
    static std::shared_ptr<Tweener> To(std::function<Vector2()> getter,
                                       std::function<void(Vector2)> setter, Vector2 endValue,
                                       float durationSeconds);
    static std::shared_ptr<Tweener> To(std::function<Vector3()> getter,
                                       std::function<void(Vector3)> setter, Vector3 endValue,
                                       float durationSeconds);
    static std::shared_ptr<Tweener> To(std::function<Color()> getter,
                                       std::function<void(Color)> setter, Color endValue,
                                       float durationSeconds);
    // Moves from the current value through `waypoints` (relative ones with SetRelative).
    static std::shared_ptr<PathTweener> ToPath(std::function<Vector3()> getter,
                                               std::function<void(Vector3)> setter,
                                               std::vector<Vector3> waypoints,
                                               float durationSeconds,
                                               PathType pathType = PathType::Linear);
    // Punches the value towards `punch` and back, ending where it started.
    static std::shared_ptr<Tweener> Punch(std::function<Vector3()> getter,
                                          std::function<void(Vector3)> setter, Vector3 punch,
                                          float durationSeconds, int vibrato = 10,
                                          float elasticity = 1);
    static std::shared_ptr<engine::Sequence> Sequence();

    // Top-level tweens only; each returns how many tweens it affected.
    static int Kill(const Object* target, bool complete = false);
    static int Kill(std::string_view id, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(const Object* target, bool withCallbacks = false);
    static int Complete(std::string_view id, bool withCallbacks = false);
    static int CompleteAll(bool withCallbacks = false);
    static int TotalPlayingTweens();
    static int TotalActiveTweens();
    static bool IsTweening(const Object* target);

    static TweenManager& Manager() { return TweenManager::Instance(); }
    // Kills every tween silently and restores the defaults.
    static void Clear();
};

}  // namespace engine
