// DOTween's transform shortcuts: tweens of a RectTransform's placement, each bound to
// the transform's object so they die with it (and DOKill finds them).
//
//   DOScale(transform, 1.2f, 0.3f)->SetEase(Ease::OutBack);
#pragma once

#include <memory>
#include <vector>

#include "Engine/Core/RectTransform.h"
#include "Engine/Tween/DOTween.h"

namespace engine {

std::shared_ptr<Tweener> DOMove(RectTransform* t, Vector3 end, float seconds);
std::shared_ptr<Tweener> DOLocalMove(RectTransform* t, Vector3 end, float seconds);
std::shared_ptr<Tweener> DOLocalMoveX(RectTransform* t, float end, float seconds);
std::shared_ptr<Tweener> DOLocalMoveY(RectTransform* t, float end, float seconds);
std::shared_ptr<Tweener> DOAnchorPos(RectTransform* t, Vector2 end, float seconds);
std::shared_ptr<Tweener> DOAnchorPosY(RectTransform* t, float end, float seconds);
std::shared_ptr<Tweener> DOSizeDelta(RectTransform* t, Vector2 end, float seconds);
std::shared_ptr<Tweener> DOScale(RectTransform* t, Vector3 end, float seconds);
std::shared_ptr<Tweener> DOScale(RectTransform* t, float end, float seconds);
std::shared_ptr<Tweener> DOLocalRotate(RectTransform* t, Vector3 endDegrees, float seconds);
std::shared_ptr<Tweener> DOPunchScale(RectTransform* t, Vector3 punch, float seconds,
                                      int vibrato = 10, float elasticity = 1);
std::shared_ptr<Tweener> DOPunchPosition(RectTransform* t, Vector3 punch, float seconds,
                                         int vibrato = 10, float elasticity = 1);
// Moves the world position through the points.
std::shared_ptr<PathTweener> DOPath(RectTransform* t, std::vector<Vector3> waypoints, float seconds,
                                    PathType type = PathType::Linear);
// Kills the tweens bound to the transform's object.
int DOKill(RectTransform* t, bool complete = false);

}  // namespace engine
