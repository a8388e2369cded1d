// A colour gradient as Unity's Gradient: colour keys and alpha keys on 0..1, blended
// linearly (or stepped in Fixed mode). Text components use one to pick a random colour.
#pragma once

#include <vector>

#include "Engine/Core/Color.h"

namespace KozuGames::Localization {

struct GradientColorKey {
    engine::Color color;
    float time = 0;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

enum class GradientMode { Blend, Fixed };

class Gradient {
  public:
    // White, opaque, like a new Unity gradient.
    Gradient();
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
             GradientMode mode = GradientMode::Blend);

    // Keys are sorted by time; an empty list counts as one white (or opaque) key.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
    GradientMode mode = GradientMode::Blend;

    // `time` is clamped to 0..1; before the first key and after the last the end key holds.
    engine::Color Evaluate(float time) const;

  private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace KozuGames::Localization
