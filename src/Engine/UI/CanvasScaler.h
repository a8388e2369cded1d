// CanvasScaler: how big the canvas's units are on the screen. With ScaleWithScreenSize
// the canvas is laid out for a reference resolution and scaled to the screen, blending
// width and height matching in log space as Unity does.
#pragma once

#include "Engine/Core/Vector.h"
#include "Engine/UI/UIBehaviour.h"

namespace engine {

class CanvasScaler : public UIBehaviour {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    // The games lay every canvas out for a phone screen, so this is the default mode.
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;  // 0: match width, 1: match height
    float scaleFactor = 1;         // ConstantPixelSize only

    // Screen pixels per canvas unit for a screen of this size.
    float ScaleFactorFor(Vector2 screenSize) const;
    // 2^lerp(log2(screen.x / ref.x), log2(screen.y / ref.y), match).
    static float MatchWidthOrHeightScale(Vector2 screenSize, Vector2 reference, float match);
};

}  // namespace engine
