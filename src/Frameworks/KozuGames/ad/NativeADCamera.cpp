/*
 * Projects world points by their x and y offset from the camera, ignoring depth.
 */
#include "Frameworks/KozuGames/ad/NativeADCamera.h"

#include "Engine/Core/Screen.h"

namespace KozuGames::ad {

engine::Vector2 NativeADCamera::WorldToScreenPoint(engine::Vector3 world) const {
    const engine::Vector2 offset = (world - position).xy() * pixelsPerUnit;
    return offset +
           engine::Vector2{engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f};
}

// The static object lives until the program ends; callers must not delete it.
NativeADCamera* NativeADCamera::main() {
    static NativeADCamera camera;
    return &camera;
}

}  // namespace KozuGames::ad
