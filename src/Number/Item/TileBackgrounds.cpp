#include "Number/Item/TileBackgrounds.h"

#include <algorithm>

#include "Engine/Render/Painter.h"
#include "Engine/Resources/Resources.h"

namespace Number {

using namespace engine;

namespace {

Color Grey(float v, float a = 1) {
    return Color(v, v, v, a);
}

Image Box(int size, float top, float bottom, float radius, float outline = 0,
          Color outlineColor = Color::white(), float shadow = 0) {
    BoxStyle style;
    style.top = Grey(top);
    style.bottom = Grey(bottom);
    style.radius = radius;
    style.outline = outline;
    style.outlineColor = outlineColor;
    style.shadow = shadow;
    return Painter::RoundedBox(size, size, style);
}

}  // namespace

std::string TileBackgrounds::SpriteName(int id) {
    return "Number/TileBg" + std::to_string(id);
}

void TileBackgrounds::Over(Image& dst, const Image& src, int x0, int y0) {
    for (int y = 0; y < src.height; ++y) {
        const int dy = y0 + y;
        if (dy < 0 || dy >= dst.height)
            continue;
        for (int x = 0; x < src.width; ++x) {
            const int dx = x0 + x;
            if (dx < 0 || dx >= dst.width)
                continue;
            const Color s = src.GetPixel(x, y);
            if (s.a <= 0)
                continue;
            const Color d = dst.GetPixel(dx, dy);
            const float a = s.a + d.a * (1 - s.a);
            const auto mix = [&](float sc, float dc) {
                return a > 0 ? (sc * s.a + dc * d.a * (1 - s.a)) / a : 0.0f;
            };
            dst.SetPixel(dx, dy, Color(mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), a));
        }
    }
}

Image TileBackgrounds::Paint(int id) {
    const int n = kPixels;
    switch (id) {
        default:
        case 0:  // classic: rounded, light top
            return Box(n, 1.0f, 0.86f, 34, 0, {}, 6);
        case 1:  // round
            return Painter::Disc(n, Grey(1.0f), Grey(0.84f));
        case 2:  // square
            return Box(n, 1.0f, 0.9f, 10);
        case 3:  // bright rim around a deeper face
            return Box(n, 0.84f, 0.74f, 40, 10, Grey(1.0f));
        case 4: {  // glossy: a highlight over the upper half
            Image face = Box(n, 0.8f, 1.0f, 32);
            BoxStyle gloss;
            gloss.top = Color(1, 1, 1, 0.55f);
            gloss.bottom = Color(1, 1, 1, 0.1f);
            gloss.radius = 24;
            Over(face, Painter::RoundedBox(n - 28, n / 2 - 10, gloss), 14, 10);
            return face;
        }
        case 5: {  // bubble: a disc with a shine at the upper left
            Image face = Painter::Disc(n, Grey(0.95f), Grey(0.78f));
            Over(face, Painter::Disc(n / 4, Color(1, 1, 1, 0.9f), Color(1, 1, 1, 0.2f)), n / 5,
                 n / 6);
            return face;
        }
        case 6:  // soft: very round corners
            return Box(n, 1.0f, 0.8f, 60);
        case 7:  // framed: a dark rim
            return Box(n, 0.96f, 0.9f, 24, 7, Grey(0.55f));
        case 8: {  // gem: a lighter inset face
            Image face = Box(n, 0.95f, 0.66f, 20);
            BoxStyle inset;
            inset.top = Grey(1.0f, 0.9f);
            inset.bottom = Grey(0.86f, 0.9f);
            inset.radius = 14;
            Over(face, Painter::RoundedBox(n - 36, n - 36, inset), 18, 18);
            return face;
        }
    }
}

void TileBackgrounds::Register() {
    for (int id = 0; id < kCount; ++id)
        Resources::RegisterSprite(SpriteName(id), kPixels, kPixels, [id] { return Paint(id); });
    Resources::RegisterSprite(
        kFrameSprite, 96, 96,
        [] {
            BoxStyle style;
            style.top = Color(1, 1, 1, 0.18f);
            style.bottom = Color(1, 1, 1, 0.10f);
            style.radius = 40;
            style.outline = 3;
            style.outlineColor = Color(1, 1, 1, 0.28f);
            return Painter::RoundedBox(96, 96, style);
        },
        Painter::SliceBorder(44));
    Resources::RegisterSprite(
        kMaskSprite, 64, 64,
        [] {
            BoxStyle style;
            style.top = Color(1, 1, 1, 0.35f);
            style.bottom = Color(1, 1, 1, 0.25f);
            style.radius = 24;
            return Painter::RoundedBox(64, 64, style);
        },
        Painter::SliceBorder(26));
}

std::vector<std::shared_ptr<const Sprite>> TileBackgrounds::Sprites() {
    std::vector<std::shared_ptr<const Sprite>> sprites;
    for (int id = 0; id < kCount; ++id)
        sprites.push_back(Resources::LoadSprite(SpriteName(id)));
    return sprites;
}

}  // namespace Number
