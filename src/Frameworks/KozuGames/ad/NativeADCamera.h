// The camera a camera-space canvas is drawn through, reduced to what the native-ad slot
// needs: an orthographic projection of world points to screen pixels (y up, origin at the
// bottom-left), centred on the camera's position. main() is the scene's main camera.
#pragma once

#include "Engine/Core/Vector.h"

namespace KozuGames::ad {

class NativeADCamera {
  public:
    engine::Vector3 position{0, 0, -10};
    float pixelsPerUnit = 1;

    engine::Vector2 WorldToScreenPoint(engine::Vector3 world) const;

    static NativeADCamera* main();
};

}  // namespace KozuGames::ad
