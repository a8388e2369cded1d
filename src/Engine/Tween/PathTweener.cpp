/*
 * Moves a value along a list of points at even speed before easing. At start it reads the current
 * value, builds the point list and measures the path into a table of running lengths. Each update
 * then turns the eased fraction into a distance, looks that distance up in the table and evaluates
 * the path at the matching parameter. Evaluation therefore depends on Startup having run.
 */
#include "Engine/Tween/PathTweener.h"

#include <algorithm>
#include <utility>

#include "Engine/Core/Debug.h"
#include "Engine/Tween/TweenManager.h"

namespace engine {

namespace {

// Curve samples per segment for the constant-speed table (straight paths need one).
constexpr int kCurveSamplesPerSegment = 16;

// Passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only bend the curve between them.
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                   float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

}  // namespace

PathTweener::PathTweener(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                         std::vector<Vector3> waypoints, float durationSeconds, PathType type)
    : Tweener(durationSeconds),
      getter_(std::move(getter)),
      setter_(std::move(setter)),
      input_(std::move(waypoints)),
      type_(type) {
    if (!getter_ || !setter_)
        Debug::LogError("DOTween::ToPath: missing getter or setter");
    // Calling an empty std::function throws, so harmless replacements go in and later code can
    // call both without checking.
    if (!getter_)
        getter_ = [] { return Vector3::zero(); };
    if (!setter_)
        setter_ = [](Vector3) {};
    if (input_.empty())
        Debug::LogWarning("DOTween::ToPath: no waypoints, the value stays put");
}

std::shared_ptr<PathTweener> PathTweener::Create(std::function<Vector3()> getter,
                                                 std::function<void(Vector3)> setter,
                                                 std::vector<Vector3> waypoints,
                                                 float durationSeconds, PathType type) {
    auto tweener = std::make_shared<PathTweener>(std::move(getter), std::move(setter),
                                                 std::move(waypoints), durationSeconds, type);
    TweenManager::Instance().Add(tweener);
    return tweener;
}

bool PathTweener::Startup() {
    const Vector3 start = getter_();
    points_.clear();
    points_.reserve(input_.size() + 1);
    points_.push_back(start);
    for (const Vector3& waypoint : input_)
        points_.push_back(relative_ ? start + waypoint : waypoint);

    const int segments = static_cast<int>(points_.size()) - 1;
    const int samplesPerSegment = type_ == PathType::Linear ? 1 : kCurveSamplesPerSegment;
    // Entry i holds the length up to parameter i / samplesPerSegment. Curves are measured by short
    // chords, so two waypoints give 2 * 16 + 1 = 33 entries; no waypoints leave just the 0.
    lengths_.assign(1, 0.0f);
    Vector3 previous = points_.front();
    for (int sample = 1; sample <= segments * samplesPerSegment; ++sample) {
        const Vector3 point = CurvePoint(static_cast<float>(sample) / samplesPerSegment);
        lengths_.push_back(lengths_.back() + (point - previous).Magnitude());
        previous = point;
    }
    totalLength_ = lengths_.back();
    return true;
}

Vector3 PathTweener::CurvePoint(float u) const {
    const int last = static_cast<int>(points_.size()) - 1;
    if (last <= 0)
        return points_.front();
    if (u <= 0)
        return points_.front();
    if (u >= static_cast<float>(last))
        return points_.back();
    // The whole part of `u` names the segment and the rest is the position inside it: 1.25 is a
    // quarter into the second segment.
    const int segment = std::min(static_cast<int>(u), last - 1);
    const float t = u - static_cast<float>(segment);
    const Vector3& p1 = points_[segment];
    const Vector3& p2 = points_[segment + 1];
    if (type_ == PathType::Linear)
        return p1 + (p2 - p1) * t;
    // Past the ends the curve continues the first and last segments straight on.
    const Vector3 p0 = segment > 0 ? points_[segment - 1] : p1 * 2.0f - p2;
    const Vector3 p3 = segment + 2 <= last ? points_[segment + 2] : p2 * 2.0f - p1;
    return CatmullRom(p0, p1, p2, p3, t);
}

Vector3 PathTweener::PointAt(float fraction) const {
    if (points_.empty())
        return Vector3::zero();
    // A path has nothing beyond its ends, so an ease that overshoots is held at the first or last
    // point.
    if (fraction <= 0)
        return points_.front();
    // A path without length would give the table search nothing to divide, so it stays at the
    // front until the fraction reaches 1.
    if (fraction >= 1 || totalLength_ <= 0)
        return fraction >= 1 ? points_.back() : points_.front();
    const float distance = fraction * totalLength_;
    // Finds the first entry beyond the distance, which also skips zero-length stretches from
    // repeated points. With lengths 0, 2, 8 and fraction 0.5, the distance 4 gives index 2, a
    // third of the way from 2 to 8, hence parameter 1.333.
    const auto it = std::upper_bound(lengths_.begin(), lengths_.end(), distance);
    const size_t index =
        std::clamp<size_t>(static_cast<size_t>(it - lengths_.begin()), 1, lengths_.size() - 1);
    const float before = lengths_[index - 1];
    const float span = lengths_[index] - before;
    const float within = span > 0 ? (distance - before) / span : 0;
    // Must match the sampling used in Startup, or table indexes map to the wrong parameters.
    const int samplesPerSegment = type_ == PathType::Linear ? 1 : kCurveSamplesPerSegment;
    return CurvePoint((static_cast<float>(index - 1) + within) / samplesPerSegment);
}

void PathTweener::ApplyAt(double time, int increments) {
    Vector3 value = PointAt(EaseAt(time, duration_));
    // Each increment shifts the path by its whole displacement: a path from 0 to 5 with 2
    // increments is moved by 10.
    if (increments != 0)
        value += (points_.back() - points_.front()) * static_cast<float>(increments);
    setter_(value);
}

}  // namespace engine
