// The component on the framework's "UIRoot" object. The engine draws every canvas over
// the screen, so the camera is not used for drawing; it is kept for code that turns world
// points into screen points (the native-ad slot) through the framework's UI camera.
#pragma once

#include "Engine/Core/MonoBehaviour.h"

namespace KozuGames::ad {
class NativeADCamera;
}

namespace kozu::uiframework {

using UICamera = KozuGames::ad::NativeADCamera;

class UIRoot : public engine::MonoBehaviour {
  public:
    UICamera* worldCamera = nullptr;

    // Takes the main camera when none is set.
    void Awake() override;
};

}  // namespace kozu::uiframework
