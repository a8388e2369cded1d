// The look every number tile shares: its size and the current tile background. Layout
// (ViewConfig) publishes it; tiles read it when they are taken from the pool, so a tile
// pooled before a background change picks up the new sprite on its next use.
#pragma once

#include <memory>

#include "Engine/Core/Vector.h"

namespace engine {
class Sprite;
}

namespace Number {

class NumberItemLook {
  public:
    // Tile size in reference-canvas units.
    static inline engine::Vector2 Size{200, 200};
    // Id of the current tile background, -1 before the first publication.
    static inline int BgId = -1;
    static inline std::shared_ptr<const engine::Sprite> BgSprite;

    // Back to nothing published (the app's stop).
    static void Reset() {
        Size = {200, 200};
        BgId = -1;
        BgSprite.reset();
    }
};

}  // namespace Number
