/*
 * Evaluates colour and alpha as two independent tracks and joins them into one colour. SetKeys
 * establishes what sampling relies on: both lists non-empty, with finite times within 0..1 in
 * ascending order. Both constructors go through it, so Evaluate can sample without checking the
 * lists.
 */
#include "Frameworks/KozuGames/Localization/Gradient.h"

#include <algorithm>
#include <cmath>

namespace KozuGames::Localization {

namespace {

// The value at `time` over keys sorted by time; `value(k)` reads a key.
template <class Key, class Value, class Read>
Value Sample(const std::vector<Key>& keys, float time, GradientMode mode, Read value) {
    // Needs at least one key, which SetKeys guarantees.
    if (time <= keys.front().time)
        return value(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& next = keys[i];
        if (time > next.time)
            continue;
        // Fixed mode takes the key at the end of the interval: with keys at 0 and 0.5, a time of
        // 0.2 gives the key at 0.5.
        if (mode == GradientMode::Fixed)
            return value(next);
        const Key& previous = keys[i - 1];
        float span = next.time - previous.time;
        // With keys at 0.2 and 0.6, a time of 0.3 gives t = 0.25, a quarter of the way to the
        // later key.
        float t = span > 0 ? (time - previous.time) / span : 1.0f;
        return value(previous) + (value(next) - value(previous)) * t;
    }
    return value(keys.back());
}

}  // namespace

Gradient::Gradient() : Gradient({}, {}) {}

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
                   GradientMode mode_)
    : mode(mode_) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys,
                       std::vector<GradientAlphaKey> alphaKeys) {
    if (colorKeys.empty())
        colorKeys.push_back({engine::Color::white(), 0});
    if (alphaKeys.empty())
        alphaKeys.push_back({1, 0});
    // Non-finite times become 0 before the sort, since a NaN would pass through clamp and break
    // the ordering the comparison must provide.
    for (auto& key : colorKeys)
        key.time = std::isfinite(key.time) ? std::clamp(key.time, 0.0f, 1.0f) : 0.0f;
    for (auto& key : alphaKeys)
        key.time = std::isfinite(key.time) ? std::clamp(key.time, 0.0f, 1.0f) : 0.0f;
    // Stable, so keys sharing a time keep the caller's order. Two at 0.5 make a hard step: the
    // first applies at 0.5 itself, and the second starts the blend after it.
    std::stable_sort(colorKeys.begin(), colorKeys.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
}

engine::Color Gradient::Evaluate(float time) const {
    if (!std::isfinite(time))
        time = 0;
    time = std::clamp(time, 0.0f, 1.0f);
    engine::Color color = Sample<GradientColorKey, engine::Color>(
        colorKeys_, time, mode, [](const GradientColorKey& key) { return key.color; });
    // Replaces whatever alpha the colour keys carried; only the alpha track decides opacity.
    color.a = Sample<GradientAlphaKey, float>(
        alphaKeys_, time, mode, [](const GradientAlphaKey& key) { return key.alpha; });
    return color;
}

}  // namespace KozuGames::Localization
