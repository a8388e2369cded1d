// The nine tile faces a player can choose as the board background (ids 0..8), painted by
// code. Each face is a light grey-scale rounded square with its own pattern; a tile tints
// it with its number's colour, so the pattern shows in every colour and the white label
// stays readable on top.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Engine/Render/Image.h"

namespace engine {
class Sprite;
}

namespace Number {

class BoardBackgrounds {
  public:
    static constexpr int kCount = 9;
    static constexpr int kFacePixels = 200;

    // "Sprite/Bg/TileBg<id>".
    static std::string SpriteName(int id);
    // Registers the nine painted sprites with engine::Resources (again after a reset).
    static void RegisterSprites();
    // Registers the sprites and gives them in id order, for ViewConfig::itemBgs.
    static std::vector<std::shared_ptr<const engine::Sprite>> Sprites();
    // The face of background `id` (0..8; others give background 0).
    static engine::Image Paint(int id, int pixels = kFacePixels);
};

}  // namespace Number
