// The tile faces of the nine board backgrounds, painted by code in greys so the id's
// colour tints them: classic rounded, round, square, rimmed, glossy, bubble, soft, framed
// and gem. Also the board frame and the pressed-cell highlight.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Engine/Render/Image.h"
#include "Engine/Render/Sprite.h"

namespace Number {

class TileBackgrounds {
  public:
    static constexpr int kCount = 9;
    static constexpr int kPixels = 200;  // the tile size on the reference screen: drawn unscaled
    static constexpr const char* kFrameSprite = "Number/BoardFrame";
    static constexpr const char* kMaskSprite = "Number/CellMask";

    // "Number/TileBg<id>" for ids 0..8.
    static std::string SpriteName(int id);
    // Registers the painted sprites with engine::Resources (painted on first use).
    static void Register();
    // The nine tile faces, in background order (for ViewConfig::itemBgs).
    static std::vector<std::shared_ptr<const engine::Sprite>> Sprites();
    static engine::Image Paint(int id);

    // Draws `src` over `dst` with its top-left corner at (x, y), alpha blended.
    static void Over(engine::Image& dst, const engine::Image& src, int x, int y);
};

}  // namespace Number
