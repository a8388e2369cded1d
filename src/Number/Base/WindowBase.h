// A window of the puzzle (guide, settings, rewards, revive, game over, background
// choice), drawn over the panels with an optional dimming mask. Not the cash layer's
// window framework class of the same name.
#pragma once

#include "Number/Base/CanvasGradeUIBase.h"
#include "Number/Base/WindowType.h"

namespace engine {
class GameObject;
}

namespace Number {

class WindowBase : public CanvasGradeUIBase {
  public:
    engine::GameObject* mask = nullptr;  // the dimming behind the window
    bool showMask = true;
    WindowType windowType = WindowType::None;

    // Shows or hides the mask by showMask, then InitEvent.
    void Init() override;
};

}  // namespace Number
