/*
 * Works out screen pixels per canvas unit from the scaler's mode, falling back to 1 when a size
 * can't be divided or put through a logarithm.
 */
#include "Engine/UI/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Mathf.h"

namespace engine {

namespace {

bool Usable(Vector2 size) {
    return size.x > 0 && size.y > 0 && std::isfinite(size.x) && std::isfinite(size.y);
}

}  // namespace

float CanvasScaler::MatchWidthOrHeightScale(Vector2 screenSize, Vector2 reference, float match) {
    if (!Usable(screenSize) || !Usable(reference))
        return 1;
    const float logWidth = std::log2(screenSize.x / reference.x);
    const float logHeight = std::log2(screenSize.y / reference.y);
    // Averaging logs lets opposite ratios cancel: width ratio 2, height ratio 0.5 and match 0.5
    // give logs 1 and -1, so the scale is 1.
    return std::exp2(Mathf::Lerp(logWidth, logHeight, match));
}

float CanvasScaler::ScaleFactorFor(Vector2 screenSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize)
        return scaleFactor > 0 ? scaleFactor : 1;
    if (!Usable(screenSize) || !Usable(referenceResolution))
        return 1;
    switch (screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight:
            return MatchWidthOrHeightScale(screenSize, referenceResolution, matchWidthOrHeight);
        case ScreenMatchMode::Expand:
            // The smaller ratio keeps the whole reference area on the screen: 1080x1920 on
            // 2160x1920 gives min(2, 1) = 1.
            return std::min(screenSize.x / referenceResolution.x,
                            screenSize.y / referenceResolution.y);
        case ScreenMatchMode::Shrink:
            return std::max(screenSize.x / referenceResolution.x,
                            screenSize.y / referenceResolution.y);
    }
    return 1;
}

}  // namespace engine
