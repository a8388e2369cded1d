// The opening and closing motions of a screen, chosen per screen: a window scales, slides
// or flies in like a card; a panel appears at once. The tweens are returned paused, bound
// to the screen's object, for the caller to play.
#pragma once

#include <memory>

#include "Engine/Tween/Ease.h"

namespace engine {
class RectTransform;
class Tween;
}  // namespace engine

namespace Number {

enum class AnimType { None = 0, Window = 1, Panel = 2 };

enum class PanelAnimType { None = 0 };

// W = canvas width + the screen's own width, H = canvas height + its own height.
enum class WindowAnimType {
    None = 0,               // scale 1 at once
    Zero2One = 1,           // scale 0 → 1
    One2Zero = 2,           // scale 1 → 0
    Left2Center = 3,        // x −W → 0
    Center2Left = 4,        // x 0 → −W
    Right2Center = 5,       // x −W → 0 (the same motion as Left2Center)
    Center2Right = 6,       // x 0 → W
    CardLeft2Center = 7,    // x −W → 0 while scaling 0 → 1 (InOutBack)
    CardCenter2Left = 8,    // x 0 → −W while scaling 1 → 0
    CardRight2Center = 9,   // x W → 0 while scaling 0 → 1
    CardCenter2Right = 10,  // x 0 → W while scaling 1 → 0
    Down = 11,              // from (0, H) down to y 0
    DownHide = 12,          // y 0 → W
};

class UIAnim {
  public:
    AnimType type = AnimType::None;
    WindowAnimType windowShowType = WindowAnimType::None;
    WindowAnimType windowHideType = WindowAnimType::None;
    PanelAnimType panelShowType = PanelAnimType::None;
    PanelAnimType panelHideType = PanelAnimType::None;
    float showAnimTime = 0;
    float hideAnimTime = 0;
    engine::Ease showEase = engine::Ease::OutBack;
    engine::Ease hideEase = engine::Ease::InBack;
    // The screen is mirrored for right-to-left reading: every scale keeps x negative.
    bool mirrored = false;

    // The window motion for Window screens, otherwise an instant scale to 1.
    std::shared_ptr<engine::Tween> GetShowAnim(engine::RectTransform* rect) const;
    std::shared_ptr<engine::Tween> GetHideAnim(engine::RectTransform* rect) const;
    // Puts `rect` in the motion's start state and returns its paused tween.
    static std::shared_ptr<engine::Tween> GetWindowAnim(engine::RectTransform* rect,
                                                        WindowAnimType type, float time,
                                                        engine::Ease ease, float scale,
                                                        bool mirrored = false);
};

}  // namespace Number
