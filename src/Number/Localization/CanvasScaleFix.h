// Fits a canvas to the screen's shape: on creation its scaler takes the screens' match
// (CanvasGradeUIBase::MatchForScreen), so the canvas holds the whole reference layout.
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
