/*
 * Computes Bezier points as weighted sums of their control points and samples the three-point
 * curve at even steps of t, which need not be evenly spaced along the curve.
 */
#include "Frameworks/KozuGames/Utils/BezierUtils.h"

namespace KozuGames::Utils {

using engine::Vector3;

Vector3 BezierUtils::CalculateCubicBezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2) {
    const float u = 1 - t;
    // The weights add up to 1; at t = 0.5 they are 0.25, 0.5 and 0.25.
    return u * u * p0 + 2 * u * t * p1 + t * t * p2;
}

Vector3 BezierUtils::CalculateCubicBezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2,
                                               Vector3 p3) {
    const float u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

std::vector<Vector3> BezierUtils::GetBeizerList(Vector3 startPoint, Vector3 controlPoint,
                                                Vector3 endPoint, int segmentNum) {
    std::vector<Vector3> points;
    if (segmentNum <= 0)
        return points;
    points.reserve(static_cast<size_t>(segmentNum));
    // Four segments give t = 0.25, 0.5, 0.75 and 1.
    for (int i = 1; i <= segmentNum; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segmentNum);
        points.push_back(CalculateCubicBezierPoint(t, startPoint, controlPoint, endPoint));
    }
    return points;
}

}  // namespace KozuGames::Utils
