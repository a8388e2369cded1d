/*
 * Paints the two sprites by layering simple shapes onto an image, later shapes over earlier ones.
 * Register ties each painter function to its sprite name and size, using the same constants that
 * size the painted image.
 */
#include "Number/Anim/HammerSprites.h"

#include "Engine/Render/Painter.h"
#include "Engine/Resources/Resources.h"
#include "Number/Item/TileBackgrounds.h"

namespace Number {

using namespace engine;

Image HammerSprites::PaintHammer() {
    Image image(kHammerWidth, kHammerHeight);
    BoxStyle handle;
    handle.top = Color::FromRgba8(0xb9, 0x7a, 0x4a);
    handle.bottom = Color::FromRgba8(0x7a, 0x4a, 0x26);
    handle.radius = 12;
    handle.outline = 3;
    handle.outlineColor = Color::FromRgba8(0x5a, 0x34, 0x18);
    // Centred at x = (120 - 28) / 2 = 46. It spans y 40 to 168 of 170, and the head painted next
    // covers its top 20 rows.
    TileBackgrounds::Over(image, Painter::RoundedBox(28, 128, handle), (kHammerWidth - 28) / 2, 40);
    BoxStyle head;
    head.top = Color::FromRgba8(0xe6, 0xea, 0xf0);
    head.bottom = Color::FromRgba8(0x86, 0x90, 0x9e);
    head.radius = 14;
    head.outline = 3;
    head.outlineColor = Color::FromRgba8(0x4c, 0x54, 0x60);
    TileBackgrounds::Over(image, Painter::RoundedBox(kHammerWidth, 60, head), 0, 0);
    BoxStyle band;
    band.top = Color::FromRgba8(0xff, 0xc1, 0x3b);
    band.bottom = Color::FromRgba8(0xe0, 0x8e, 0x0b);
    band.radius = 6;
    // Painted last at y = 58, so it overlaps the bottom 2 rows of the 60-high head and hides the
    // joint with the handle.
    TileBackgrounds::Over(image, Painter::RoundedBox(40, 18, band), (kHammerWidth - 40) / 2, 58);
    return image;
}

Image HammerSprites::PaintSmoke() {
    Image image(kSmokeWidth, kSmokeHeight);
    struct Puff {
        int x, y, d;
    };
    const Puff puffs[] = {{10, 60, 90}, {120, 56, 94}, {56, 10, 110}, {40, 76, 92}, {96, 80, 88}};
    for (const Puff& p : puffs) {
        TileBackgrounds::Over(
            image, Painter::Disc(p.d, Color(1, 1, 1, 0.95f), Color(0.82f, 0.84f, 0.88f, 0.8f)), p.x,
            p.y);
    }
    return image;
}

void HammerSprites::Register() {
    Resources::RegisterSprite(kHammer, kHammerWidth, kHammerHeight, PaintHammer);
    Resources::RegisterSprite(kSmoke, kSmokeWidth, kSmokeHeight, PaintSmoke);
}

}  // namespace Number
