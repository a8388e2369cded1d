// Easing curves of the tween package: the Penner set plus the Flash family, with the
// same formulas and defaults as DOTween so timelines written against it match.
#pragma once

#include <functional>

namespace engine {

enum class Ease {
    Unset,  // means "the default ease" (DOTween::defaultEaseType) when given to a tween
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

// Overshoot of the Back eases and amplitude of the Elastic ones.
inline constexpr float kDefaultEaseOvershoot = 1.70158f;
// 0 lets Elastic pick 0.3 of the duration (0.45 for InOutElastic).
inline constexpr float kDefaultEasePeriod = 0.0f;

// A custom curve: normalized time 0..1 in, eased fraction out (usually 0 at 0, 1 at 1).
using EaseFunction = std::function<float(float)>;

// Eased fraction (0 at time 0, 1 at time == duration; may overshoot) of `ease`.
// For the Flash family `overshootOrAmplitude` is the flash count (truncated to a whole
// number, at least 1) and `period` the decay power (-1..1; 0 keeps full flashes).
// A non-positive duration returns 1, so zero-length tweens land on their end.
float EaseEvaluate(Ease ease, float time, float duration,
                   float overshootOrAmplitude = kDefaultEaseOvershoot,
                   float period = kDefaultEasePeriod);

// "OutQuad" ... for logs and tests; "Unset" for unknown values.
const char* EaseName(Ease ease);

}  // namespace engine
