// Unity's Mathf helpers with its exact rounding (halves go to the even neighbour).
#pragma once

#include <algorithm>
#include <cmath>

namespace engine::Mathf {

inline constexpr float PI = 3.14159274f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;

inline float Round(float f) {
    return std::nearbyint(f);
}  // default FE_TONEAREST: half to even
// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
inline int RoundToInt(float f) {
    return static_cast<int>(std::nearbyint(f));
}
// The floor comes before the cast because a bare cast cuts toward zero: -0.5 must give -1, not 0.
inline int FloorToInt(float f) {
    return static_cast<int>(std::floor(f));
}
inline int CeilToInt(float f) {
    return static_cast<int>(std::ceil(f));
}
inline float Clamp(float v, float lo, float hi) {
    return std::min(std::max(v, lo), hi);
}
inline int Clamp(int v, int lo, int hi) {
    return std::min(std::max(v, lo), hi);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline bool Approximately(float a, float b) {
    // The tolerance grows with the larger operand. The tiny second term keeps it above zero, so
    // comparing 0 with 0 still passes the strict less-than.
    return std::fabs(b - a) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.17549435e-38f * 8);
}

}  // namespace engine::Mathf
