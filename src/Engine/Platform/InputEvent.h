// What a platform backend reports each frame: one pointer (mouse or finger), keys,
// focus, the window's size and the loss of its picture.
#pragma once

#include "Engine/Core/Vector.h"

namespace engine {

struct InputEvent {
    enum class Type {
        PointerDown,
        PointerMove,
        PointerUp,
        Escape,
        Focus,
        Pause,
        Resize,
        Quit,
        Expose,  // the window's picture was lost (uncovered, restored): draw it again
    };
    Type type = Type::PointerMove;
    Vector2 position{};         // screen pixels, y down (pointer events)
    bool flag = false;          // Focus: gained; Pause: paused
    int width = 0, height = 0;  // Resize
};

}  // namespace engine
