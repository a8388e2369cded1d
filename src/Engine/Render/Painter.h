// Pictures drawn by code, for sprites that need no file: anti-aliased rounded boxes with
// an optional vertical gradient and outline, and discs. Corners are the radius, so a
// rounded box makes a nine-slice sprite with SliceBorder(radius).
#pragma once

#include "Engine/Core/Color.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/Sprite.h"

namespace engine {

struct BoxStyle {
    Color top = Color::white();
    Color bottom = Color::white();  // the fill blends from top to bottom
    float radius = 16;              // pixels
    float outline = 0;              // pixels; 0: none
    Color outlineColor = Color::black();
    float shadow = 0;  // pixels of soft shadow below the box; 0: none
};

class Painter {
  public:
    static Image RoundedBox(int width, int height, const BoxStyle& style);
    static Image Disc(int diameter, Color inner, Color outer);
    static SpriteBorder SliceBorder(float radius) { return {radius, radius, radius, radius}; }
};

}  // namespace engine
