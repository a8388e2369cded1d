/*
 * Turns elapsed time into an eased fraction using closed formulas, with no state kept between
 * calls. EaseEvaluate deals with zero durations and exact ends first, then picks the formula. The
 * bounce, flash and elastic curves lean on the helpers above it. Time and duration share one unit,
 * and most formulas first divide them down to 0..1, or to 0..2 for the curves that ease at both
 * ends.
 */
#include "Engine/Tween/Ease.h"

#include <cmath>

#include "Engine/Core/Mathf.h"

namespace engine {

namespace {

constexpr float kPiOver2 = Mathf::PI * 0.5f;
constexpr float kTwoPi = Mathf::PI * 2.0f;

// Single precision is within an ulp of the C# original's double-and-round and several
// times faster, which matters with a thousand tweens a frame.
float Sin(float x) {
    return std::sin(x);
}
float Cos(float x) {
    return std::cos(x);
}
float Pow2(float x) {
    return std::exp2(x);
}
float Sqrt(float x) {
    return std::sqrt(x);
}
float Asin(float x) {
    return std::asin(x);
}

float BounceOut(float time, float duration) {
    if ((time /= duration) < (1 / 2.75f))
        return 7.5625f * time * time;
    if (time < (2 / 2.75f)) {
        time -= 1.5f / 2.75f;
        return 7.5625f * time * time + 0.75f;
    }
    if (time < (2.5f / 2.75f)) {
        time -= 2.25f / 2.75f;
        return 7.5625f * time * time + 0.9375f;
    }
    time -= 2.625f / 2.75f;
    return 7.5625f * time * time + 0.984375f;
}

// BounceOut played backwards and upside down, so the small bounces come first.
float BounceIn(float time, float duration) {
    return 1 - BounceOut(duration - time, duration);
}

// Each half runs a full bounce at double speed and half height, and the halves meet at 0.5. A
// quarter of the way in, the result is BounceIn at half time, 0.2344, halved to 0.1172.
float BounceInOut(float time, float duration) {
    if (time < duration * 0.5f)
        return BounceIn(time * 2, duration) * 0.5f;
    return BounceOut(time * 2 - duration, duration) * 0.5f + 0.5f;
}

// The Flash family splits the duration into `count` steps that go back and forth; `period`
// weighs later steps down (positive) or up (negative).
enum class FlashShape { Linear, In, Out, InOut };

float FlashWeighted(float count, float period, int stepIndex, float dir, float res) {
    float easedRes = 0;
    float finalDecimals = 0;
    // Odd steps use the previous index so the way back is not clamped.
    const int whole = static_cast<int>(count);
    // Steps are paired so that both get the same weight. With an even count, steps 1 and 2 both
    // use index 2, so the way up and the way down agree at the peak. With an odd count, steps 2
    // and 3 share index 3 instead.
    if (dir > 0 && whole % 2 == 0) {
        ++stepIndex;
    } else if (dir < 0 && whole % 2 != 0) {
        ++stepIndex;
    }
    if (period > 0) {
        // The caller has already truncated `count`, so this term is 0 for even counts and 1 for
        // odd ones before scaling. Even counts therefore fade towards 0 and odd counts towards 1,
        // the values on which they end.
        const float truncated = std::trunc(count);
        finalDecimals = count - truncated;
        if (std::fmod(truncated, 2.0f) > 0)
            finalDecimals = 1 - finalDecimals;
        finalDecimals = (finalDecimals * stepIndex) / count;
        easedRes = (res * (count - stepIndex)) / count;
    } else if (period < 0) {
        period = -period;
        easedRes = (res * stepIndex) / count;
    }
    // `period` blends between the plain and the weighted value: 0 leaves `res` alone, 1 replaces
    // it. With count 4 and period 1, the first peak is 1 * (4 - 2) / 4 = 0.5 and the second is 0.
    const float diff = easedRes - res;
    res += diff * period + finalDecimals;
    // The added term can push an odd count over the top. With count 3 and period 0.5, the first
    // peak is 1 - 0.167 + 0.333 = 1.167, which is cut to 1.
    return res > 1 ? 1 : res;
}

// Finds the step that holds `time`, measures the time inside it and mirrors even steps so they run
// backwards. With 4 steps over 1 second, 0.3 lies in step 2: 0.05 past its start, which becomes
// 0.2 after mirroring, so the linear shape gives 0.2 / 0.25 = 0.8. An even count ends on the start
// value, an odd one on the end value.
float FlashEase(FlashShape shape, float time, float duration, float count, float period) {
    count = std::trunc(count);
    if (count < 1)
        count = 1;
    // Rounding up numbers the steps from 1. At time 0 the index is 0, which counts as a backward
    // step, and the mirroring still yields 0.
    const int stepIndex = Mathf::CeilToInt((time / duration) * count);
    const float stepDuration = duration / count;
    time -= stepDuration * static_cast<float>(stepIndex - 1);
    const float dir = (stepIndex % 2 != 0) ? 1.0f : -1.0f;
    if (dir < 0)
        time -= stepDuration;
    time *= dir;
    float res = 0;
    switch (shape) {
        case FlashShape::Linear:
            res = time / stepDuration;
            break;
        case FlashShape::In:
            time /= stepDuration;
            res = time * time;
            break;
        case FlashShape::Out:
            time /= stepDuration;
            res = -time * (time - 2);
            break;
        case FlashShape::InOut:
            // Measured in half steps, so it runs 0..2 and the curve changes from easing in to
            // easing out at 1.
            time /= stepDuration * 0.5f;
            if (time < 1) {
                res = 0.5f * time * time;
            } else {
                time -= 1;
                res = -0.5f * (time * (time - 2) - 1);
            }
            break;
    }
    return FlashWeighted(count, period, stepIndex, dir, res);
}

// Gives the phase shift that makes the sine wave meet the curve's fixed end. Asin(1 / amplitude)
// needs an amplitude of at least 1, so smaller ones are raised through the reference and the
// caller then scales its wave with the raised value. At exactly 1 both branches agree, as Asin(1)
// is a quarter turn.
float ElasticShift(float& amplitude, float period) {
    if (amplitude < 1) {
        amplitude = 1;
        return period / 4;
    }
    return period / kTwoPi * Asin(1 / amplitude);
}

}  // namespace

float EaseEvaluate(Ease ease, float time, float duration, float overshootOrAmplitude,
                   float period) {
    if (duration <= 0)
        return 1;
    // Exact ends, so a finished tween sits exactly on its end value (the Flash family
    // may end elsewhere by design).
    if (ease < Ease::Flash) {
        if (time >= duration)
            return 1;
        if (time <= 0)
            return 0;
    }
    // Refers to the by-value parameter, so ElasticShift and InOutBack may change it without the
    // caller noticing.
    float& s = overshootOrAmplitude;
    switch (ease) {
        case Ease::Linear:
            return time / duration;
        case Ease::InSine:
            return -Cos(time / duration * kPiOver2) + 1;
        case Ease::OutSine:
            return Sin(time / duration * kPiOver2);
        case Ease::InOutSine:
            return -0.5f * (Cos(Mathf::PI * time / duration) - 1);
        case Ease::InQuad:
            time /= duration;
            return time * time;
        case Ease::Unset:
        case Ease::OutQuad:
            time /= duration;
            return -time * (time - 2);
        case Ease::InOutQuad:
            // Time now runs 0..2, and below 1 the first half applies. At 0.75 of the duration it
            // is 1.5, which shifts to 0.5 and gives -0.5 * (0.5 * -1.5 - 1) = 0.875.
            if ((time /= duration * 0.5f) < 1)
                return 0.5f * time * time;
            time -= 1;
            return -0.5f * (time * (time - 2) - 1);
        case Ease::InCubic:
            time /= duration;
            return time * time * time;
        case Ease::OutCubic:
            time = time / duration - 1;
            return time * time * time + 1;
        case Ease::InOutCubic:
            if ((time /= duration * 0.5f) < 1)
                return 0.5f * time * time * time;
            // Shifting by 2 makes time run from -1 to 0, so the second half approaches 1 from
            // below: 1.5 becomes -0.5 and yields 0.5 * (-0.125 + 2) = 0.9375.
            time -= 2;
            return 0.5f * (time * time * time + 2);
        case Ease::InQuart:
            time /= duration;
            return time * time * time * time;
        case Ease::OutQuart:
            time = time / duration - 1;
            return -(time * time * time * time - 1);
        case Ease::InOutQuart:
            if ((time /= duration * 0.5f) < 1)
                return 0.5f * time * time * time * time;
            time -= 2;
            return -0.5f * (time * time * time * time - 2);
        case Ease::InQuint:
            time /= duration;
            return time * time * time * time * time;
        case Ease::OutQuint:
            time = time / duration - 1;
            return time * time * time * time * time + 1;
        case Ease::InOutQuint:
            if ((time /= duration * 0.5f) < 1)
                return 0.5f * time * time * time * time * time;
            time -= 2;
            return 0.5f * (time * time * time * time * time + 2);
        // The power never reaches 0: just after the start it is about 2^-10, or 0.001. The exact 0
        // comes from the end checks, not from the curve.
        case Ease::InExpo:
            return time == 0 ? 0 : Pow2(10 * (time / duration - 1));
        case Ease::OutExpo:
            if (time == duration)
                return 1;
            return -Pow2(-10 * time / duration) + 1;
        case Ease::InOutExpo:
            if (time == 0)
                return 0;
            if (time == duration)
                return 1;
            if ((time /= duration * 0.5f) < 1)
                return 0.5f * Pow2(10 * (time - 1));
            time -= 1;
            return 0.5f * (-Pow2(-10 * time) + 2);
        case Ease::InCirc:
            time /= duration;
            return -(Sqrt(1 - time * time) - 1);
        case Ease::OutCirc:
            time = time / duration - 1;
            return Sqrt(1 - time * time);
        case Ease::InOutCirc:
            if ((time /= duration * 0.5f) < 1)
                return -0.5f * (Sqrt(1 - time * time) - 1);
            time -= 2;
            return 0.5f * (Sqrt(1 - time * time) + 1);
        case Ease::InElastic: {
            if (time == 0)
                return 0;
            if ((time /= duration) == 1)
                return 1;
            // The period is in the same unit as the duration, which is why the sine multiplies the
            // normalized time by `duration` again.
            if (period == 0)
                period = duration * 0.3f;
            const float shift = ElasticShift(s, period);
            time -= 1;
            return -(s * Pow2(10 * time) * Sin((time * duration - shift) * kTwoPi / period));
        }
        case Ease::OutElastic: {
            if (time == 0)
                return 0;
            if ((time /= duration) == 1)
                return 1;
            if (period == 0)
                period = duration * 0.3f;
            const float shift = ElasticShift(s, period);
            return s * Pow2(-10 * time) * Sin((time * duration - shift) * kTwoPi / period) + 1;
        }
        case Ease::InOutElastic: {
            if (time == 0)
                return 0;
            // The scaled time ends at 2 here, not 1. The two halves below meet at 0.5.
            if ((time /= duration * 0.5f) == 2)
                return 1;
            if (period == 0)
                period = duration * (0.3f * 1.5f);
            const float shift = ElasticShift(s, period);
            if (time < 1) {
                time -= 1;
                return -0.5f *
                       (s * Pow2(10 * time) * Sin((time * duration - shift) * kTwoPi / period));
            }
            time -= 1;
            return s * Pow2(-10 * time) * Sin((time * duration - shift) * kTwoPi / period) * 0.5f +
                   1;
        }
        // Runs below 0 before it rises: with the default overshoot, half time gives 0.25 *
        // (2.70158 * 0.5 - 1.70158), about -0.088.
        case Ease::InBack:
            time /= duration;
            return time * time * ((s + 1) * time - s);
        case Ease::OutBack:
            time = time / duration - 1;
            return time * time * ((s + 1) * time + s) + 1;
        case Ease::InOutBack:
            s *= 1.525f;
            if ((time /= duration * 0.5f) < 1)
                return 0.5f * (time * time * ((s + 1) * time - s));
            time -= 2;
            return 0.5f * (time * time * ((s + 1) * time + s) + 2);
        case Ease::InBounce:
            return BounceIn(time, duration);
        case Ease::OutBounce:
            return BounceOut(time, duration);
        case Ease::InOutBounce:
            return BounceInOut(time, duration);
        case Ease::Flash:
            return FlashEase(FlashShape::Linear, time, duration, s, period);
        case Ease::InFlash:
            return FlashEase(FlashShape::In, time, duration, s, period);
        case Ease::OutFlash:
            return FlashEase(FlashShape::Out, time, duration, s, period);
        case Ease::InOutFlash:
            return FlashEase(FlashShape::InOut, time, duration, s, period);
    }
    // Reached only by a value outside the enum, which is treated as OutQuad.
    time /= duration;
    return -time * (time - 2);
}

const char* EaseName(Ease ease) {
    // Indexed by the enum's value, so the order must follow the enum exactly: OutQuad is 6 and so
    // is its name.
    static constexpr const char* kNames[] = {
        "Unset",      "Linear",       "InSine",  "OutSine",  "InOutSine",  "InQuad",
        "OutQuad",    "InOutQuad",    "InCubic", "OutCubic", "InOutCubic", "InQuart",
        "OutQuart",   "InOutQuart",   "InQuint", "OutQuint", "InOutQuint", "InExpo",
        "OutExpo",    "InOutExpo",    "InCirc",  "OutCirc",  "InOutCirc",  "InElastic",
        "OutElastic", "InOutElastic", "InBack",  "OutBack",  "InOutBack",  "InBounce",
        "OutBounce",  "InOutBounce",  "Flash",   "InFlash",  "OutFlash",   "InOutFlash",
    };
    const auto index = static_cast<size_t>(ease);
    // The unsigned cast turns a negative value into a huge index, so one comparison covers both
    // ends.
    return index < sizeof(kNames) / sizeof(kNames[0]) ? kNames[index] : "Unset";
}

}  // namespace engine
