// A window of the puzzle (guide, settings, rewards, revive, game over, background
// choice), drawn over the panels with an optional dimming mask. Not the cash layer's
// window framework class of the same name. On an Arabic device the window's content is
// mirrored once for right-to-left reading (its texts mirrored back, so they stay legible).
#pragma once

#include <vector>

#include "Number/Base/CanvasGradeUIBase.h"
#include "Number/Base/WindowType.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace Number {

class WindowBase : public CanvasGradeUIBase {
  public:
    engine::GameObject* mask = nullptr;  // the dimming behind the window
    bool showMask = true;
    WindowType windowType = WindowType::None;
    // False for a window laid over the board in the board's own geometry (the guide): the
    // board is never mirrored, so such a window must not be either.
    bool mirrorForRightToLeft = true;
    // Turned once more when the content is mirrored: pictures whose direction means
    // something other than reading order (the play mark keeps pointing right), and texts
    // that must turn with the layout (an arrow between two levels).
    std::vector<engine::RectTransform*> turnedBackWhenMirrored;

    // Shows or hides the mask by showMask, mirrors the content (`rect`, never the mask)
    // the first time on an Arabic device, then InitEvent.
    void Init() override;
    bool mirrored() const { return anim.mirrored; }
};

}  // namespace Number
