// Turns SDL events into the game's InputEvents: the left mouse button is one finger (moves
// count only while it is down), Escape or Android's Back is Escape, focus, minimise (pause),
// size and quit.
#pragma once

#include <vector>

#include "Engine/Core/Vector.h"
#include "Engine/Platform/InputEvent.h"

union SDL_Event;

namespace engine {

class SdlEventMapper {
  public:
    // Appends what `event` means for the game (often nothing).
    void Map(const SDL_Event& event, std::vector<InputEvent>& out);
    // Window pixels per window coordinate (not 1 on high-DPI screens).
    void SetPixelScale(float x, float y);
    bool pointerDown() const { return pointerDown_; }

  private:
    Vector2 ToPixels(int x, int y) const;

    bool pointerDown_ = false;
    bool paused_ = false;
    Vector2 lastPointer_;
    float scaleX_ = 1;
    float scaleY_ = 1;
};

}  // namespace engine
