// The hammer and the puff of smoke of the hammer prop, painted by code.
#pragma once

#include "Engine/Render/Image.h"

namespace Number {

class HammerSprites {
  public:
    static constexpr const char* kHammer = "Number/Hammer";
    static constexpr const char* kSmoke = "Number/Smoke";
    static constexpr int kHammerWidth = 120, kHammerHeight = 170;
    static constexpr int kSmokeWidth = 220, kSmokeHeight = 170;

    static void Register();
    // A steel head over a wooden handle, head at the top.
    static engine::Image PaintHammer();
    // Five overlapping pale puffs.
    static engine::Image PaintSmoke();
};

}  // namespace Number
