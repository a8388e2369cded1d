// The hammer prop's little scene: the hammer fades in beside the tile, winds back,
// strikes, a puff of smoke shows on the tile and the hammer fades out. Anim() lays it
// into the caller's sequence (time 0 = the start of the hammer action) and returns the
// moment of the strike, around which the caller times the tile's pop and the refill:
//   0.0 fade in (0.4 s)   0.8 wind back to -25 deg   1.0 strike to +60 deg (InCubic)
//   1.2 back to 0, smoke shown, vibration, sound    1.4 fade out (0.4 s)   2.0 smoke hidden
#pragma once

#include "Engine/Core/MonoBehaviour.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Vector.h"
#include "Engine/Tween/Sequence.h"

namespace engine::UI {
class Image;
}

namespace Number {

class HammerAnimItem : public engine::MonoBehaviour {
  public:
    static constexpr float kStrikeSeconds = 1.2f + 0.2f;
    // Where the hammer group stands relative to the tile.
    static constexpr engine::Vector2 kOffset{112, 50};

    engine::RectTransform* rect = nullptr;  // the hammer group
    engine::UI::Image* hammer = nullptr;
    engine::GameObject* smoke = nullptr;
    engine::RectTransform* smokeRect = nullptr;

    // `pos`: anchored position of the tile in the board box. Returns the strike time.
    float Anim(engine::Sequence& sq, engine::Vector2 pos);
};

}  // namespace Number
