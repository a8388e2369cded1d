// Fits a canvas to tall screens: on creation its scaler matches the height alone when the
// screen is at most 1.35 times as tall as wide, else width and height halfway.
#pragma once

#include "Engine/Core/MonoBehaviour.h"

namespace engine {
class CanvasScaler;
}

namespace kozu {

class CanvasScaleFix : public engine::MonoBehaviour {
  public:
    engine::CanvasScaler* canvasScaler = nullptr;  // the scaler on this object when unset

    void Awake() override;
    // The match for a screen of this size.
    static float MatchFor(int screenWidth, int screenHeight);
};

}  // namespace kozu
