// A tweener that moves a Vector3 from its current value through a list of waypoints at
// constant speed, along straight segments or a Catmull-Rom curve (DOTween's DOPath).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Engine/Core/Vector.h"
#include "Engine/Tween/Tweener.h"

namespace engine {

enum class PathType { Linear, CatmullRom };

class PathTweener final : public Tweener {
  public:
    PathTweener(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                std::vector<Vector3> waypoints, float durationSeconds, PathType type);

    // Created and registered with the manager, as DOTween::ToPath does.
    static std::shared_ptr<PathTweener> Create(std::function<Vector3()> getter,
                                               std::function<void(Vector3)> setter,
                                               std::vector<Vector3> waypoints,
                                               float durationSeconds, PathType type);

    // The point at `fraction` (0..1) of the path's length; valid once started.
    Vector3 PointAt(float fraction) const;
    float Length() const { return totalLength_; }

  protected:
    bool Startup() override;
    void ApplyAt(double time, int increments) override;
    bool ApplyFrom(bool) override { return false; }

  private:
    // Point at spline parameter u in [0, points - 1].
    Vector3 CurvePoint(float u) const;

    std::function<Vector3()> getter_;
    std::function<void(Vector3)> setter_;
    std::vector<Vector3> input_;
    PathType type_;
    std::vector<Vector3> points_;  // start value, then the waypoints
    // Cumulative length at samples of the curve parameter (kSamplesPerSegment per segment).
    std::vector<float> lengths_;
    float totalLength_ = 0;
};

}  // namespace engine
