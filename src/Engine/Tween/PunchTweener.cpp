/*
 * Swings a value back and forth around its start with shrinking strength and ends exactly where it
 * began. The constructor works out the whole plan, one offset and one end time per swing, without
 * knowing the start value. Startup reads that value, and each update finds the current swing,
 * eases between its two offsets and adds the result to the start. Nothing accumulates from one
 * update to the next.
 */
#include "Engine/Tween/PunchTweener.h"

#include <algorithm>
#include <utility>

#include "Engine/Core/Debug.h"
#include "Engine/Tween/TweenManager.h"

namespace engine {

namespace {

// The zero-length test also avoids dividing by zero when there is no punch.
Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    const float length = v.Magnitude();
    if (length <= maxLength || length <= 0)
        return v;
    return v * (maxLength / length);
}

}  // namespace

PunchTweener::PunchTweener(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                           Vector3 punch, float durationSeconds, int vibrato, float elasticity)
    : Tweener(durationSeconds), getter_(std::move(getter)), setter_(std::move(setter)) {
    if (!getter_ || !setter_)
        Debug::LogError("DOTween::Punch: missing getter or setter");
    if (!getter_)
        getter_ = [] { return Vector3::zero(); };
    if (!setter_)
        setter_ = [](Vector3) {};
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    // Same split as DOTween: vibrato * duration swings, each one longer than the last,
    // with the strength decaying linearly and the last swing returning to the start.
    int swings = static_cast<int>(static_cast<float>(vibrato) * durationSeconds);
    // One swing has to go out and one has to return: vibrato 6 over 0.3 seconds gives 1.8, cut to
    // 1 and raised to 2.
    if (swings < 2)
        swings = 2;
    float strength = punch.Magnitude();
    const float decayPerSwing = strength / static_cast<float>(swings);
    std::vector<float> durations(swings);
    float sum = 0;
    for (int i = 0; i < swings; ++i) {
        // Weights grow as 1, 2, 3 and so on, and are scaled below to fill the duration. For 5
        // swings over 0.5 seconds the weights sum to 1.5, and the ends fall near 0.033, 0.1, 0.2,
        // 0.333 and 0.5.
        durations[i] = durationSeconds * (static_cast<float>(i + 1) / static_cast<float>(swings));
        sum += durations[i];
    }
    offsets_.resize(swings);
    swingEnds_.resize(swings);
    double end = 0;
    for (int i = 0; i < swings; ++i) {
        // A zero duration makes the sum 0, so every swing ends at 0 and no division takes place.
        end += sum > 0 ? durations[i] * (durationSeconds / sum) : 0;
        swingEnds_[i] = end;
        if (i == swings - 1) {
            offsets_[i] = Vector3::zero();
        } else {
            if (i == 0) {
                offsets_[i] = punch;
            } else if (i % 2 != 0) {
                // Only the swings to the opposite side are scaled by elasticity; at 0 they stop at
                // the start value. With 5 swings, strength 1 and elasticity 1, the offsets are 1,
                // -0.8, 0.6, -0.4 and 0.
                offsets_[i] = -ClampMagnitude(punch, strength * elasticity);
            } else {
                offsets_[i] = ClampMagnitude(punch, strength);
            }
            strength -= decayPerSwing;
        }
    }
    swingEnds_.back() = duration_;  // no rounding gap before the end
}

std::shared_ptr<PunchTweener> PunchTweener::Create(std::function<Vector3()> getter,
                                                   std::function<void(Vector3)> setter,
                                                   Vector3 punch, float durationSeconds,
                                                   int vibrato, float elasticity) {
    auto tweener = std::make_shared<PunchTweener>(std::move(getter), std::move(setter), punch,
                                                  durationSeconds, vibrato, elasticity);
    TweenManager::Instance().Add(tweener);
    return tweener;
}

bool PunchTweener::Startup() {
    start_ = getter_();
    return true;
}

// The ignored argument is the increment count: repeated runs punch around the same start and do
// not drift.
void PunchTweener::ApplyAt(double time, int) {
    // Each swing eases on its own, from the previous offset to the next.
    const auto it = std::lower_bound(swingEnds_.begin(), swingEnds_.end(), time);
    const size_t swing =
        std::min(static_cast<size_t>(it - swingEnds_.begin()), swingEnds_.size() - 1);
    const double swingStart = swing == 0 ? 0.0 : swingEnds_[swing - 1];
    const double swingLength = swingEnds_[swing] - swingStart;
    const Vector3 from = swing == 0 ? Vector3::zero() : offsets_[swing - 1];
    const Vector3 to = offsets_[swing];
    const float fraction = EaseAt(std::max(0.0, time - swingStart), swingLength);
    // Taking `to` directly avoids the rounding of from + (to - from), so the last swing adds
    // exactly zero.
    const Vector3 offset = fraction == 1 ? to : from + (to - from) * fraction;
    setter_(start_ + offset);
}

}  // namespace engine
