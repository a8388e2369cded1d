// A tweener that punches a Vector3 towards a direction and back, in ever smaller swings
// that end on the start value (DOTween's DOPunchPosition/Scale/Rotation).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Engine/Core/Vector.h"
#include "Engine/Tween/Tweener.h"

namespace engine {

class PunchTweener final : public Tweener {
  public:
    // vibrato: swings per second; elasticity 0..1: how far the swings back go (1 = as far
    // as the punch, 0 = back to the start only).
    PunchTweener(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                 Vector3 punch, float durationSeconds, int vibrato, float elasticity);

    // Created and registered with the manager, as DOTween::Punch does.
    static std::shared_ptr<PunchTweener> Create(std::function<Vector3()> getter,
                                                std::function<void(Vector3)> setter, Vector3 punch,
                                                float durationSeconds, int vibrato,
                                                float elasticity);

  protected:
    bool Startup() override;
    void ApplyAt(double time, int increments) override;
    bool ApplyFrom(bool) override { return false; }

  private:
    std::function<Vector3()> getter_;
    std::function<void(Vector3)> setter_;
    Vector3 start_;
    // Offset from the start reached at the end of each swing (the last one is zero).
    std::vector<Vector3> offsets_;
    std::vector<double> swingEnds_;  // cumulative seconds
};

}  // namespace engine
