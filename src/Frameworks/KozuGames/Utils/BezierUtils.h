// Bezier curve sampling for the reward fly animations (3-D points, 32-bit floats).
#pragma once

#include <vector>

#include "Engine/Core/Vector.h"

namespace KozuGames::Utils {

class BezierUtils {
  public:
    BezierUtils() = delete;

    // The quadratic point (1-t)^2 p0 + 2(1-t)t p1 + t^2 p2 (named "cubic" by the callers).
    static engine::Vector3 CalculateCubicBezierPoint(float t, engine::Vector3 p0,
                                                     engine::Vector3 p1, engine::Vector3 p2);
    // The cubic point (1-t)^3 p0 + 3(1-t)^2 t p1 + 3(1-t)t^2 p2 + t^3 p3.
    static engine::Vector3 CalculateCubicBezierPoint(float t, engine::Vector3 p0,
                                                     engine::Vector3 p1, engine::Vector3 p2,
                                                     engine::Vector3 p3);

    // `segmentNum` points along the quadratic curve at t = 1/n, 2/n ... 1: the start
    // point is left out and the last entry is the end point. Empty for segmentNum <= 0.
    static std::vector<engine::Vector3> GetBeizerList(engine::Vector3 startPoint,
                                                      engine::Vector3 controlPoint,
                                                      engine::Vector3 endPoint, int segmentNum);
};

}  // namespace KozuGames::Utils
