// The sorting layers of the framework's window priorities. Each priority is a named layer
// ("UILayer0" ... "UILayer80", as the priorities are named), registered in the order of
// the priorities above every layer registered before, so every framework window draws and
// takes taps above the puzzle's screens on "Default"; a puzzle screen put on one of these
// layers sorts among the framework windows of that layer by its sorting order.
#pragma once

#include <string>

namespace engine {
class Canvas;
}

#include "Frameworks/UIFramework/EWindowPriority.h"

namespace kozu::uiframework {

class WindowSortingLayers {
  public:
    // Registers the layers that are missing (again after the layers were reset).
    static void Register();
    // The layer's name; a value that is no priority gets the lowest one's.
    static std::string NameOf(EWindowPriority priority);
    // Its place in the draw order (registers the layers first).
    static int ValueOf(EWindowPriority priority);
    // Puts a canvas on the top layer, over every window below that layer (the toasts:
    // on it they still draw over windows of lower sorting order).
    static void PlaceOverWindows(engine::Canvas* canvas);
};

}  // namespace kozu::uiframework
