/*
 * Paints the tile faces, the board frame and the cell highlight in code and hands them to
 * Resources as named sprites. Register ties each name to a paint function, Paint builds a face
 * from a base shape plus an optional pattern or overlay, and Sprites loads the faces back by the
 * same names. Register therefore has to come before Sprites. Faces are grey so that a tint
 * multiplied over them decides the hue.
 */
#include "Number/Item/TileBackgrounds.h"

#include <algorithm>
#include <cmath>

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

// Scales the face's brightness by `shade(x, y)` (a pattern over the face; alpha kept).
template <class Shade>
Image Patterned(Image face, Shade shade) {
    for (int y = 0; y < face.height; ++y) {
        for (int x = 0; x < face.width; ++x) {
            Color c = face.GetPixel(x, y);
            // Fully transparent pixels are skipped, so the pattern stays inside the shape's
            // outline.
            if (c.a <= 0)
                continue;
            const float k = shade(x, y);
            c.r = std::clamp(c.r * k, 0.0f, 1.0f);
            c.g = std::clamp(c.g * k, 0.0f, 1.0f);
            c.b = std::clamp(c.b * k, 0.0f, 1.0f);
            face.SetPixel(x, y, c);
        }
    }
    return face;
}

// A diamond (a square on its corner) with a light top and a soft edge.
Image Diamond(int n) {
    Image face(n, n);
    const float half = static_cast<float>(n) / 2;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Horizontal plus vertical distance from the centre, measured at the pixel's middle:
            // about 0 at the centre and 1 on the diamond's edge, which makes the outline a square
            // on its corner.
            const float d = (std::abs(x + 0.5f - half) + std::abs(y + 0.5f - half)) / half;
            // At n = 200 the alpha is 0 at d = 1, 0.5 at d = 0.99 and full from d = 0.98 inwards,
            // a soft edge about two pixels of distance wide whatever the size.
            const float alpha = std::clamp((1.0f - d) * half / 2, 0.0f, 1.0f);
            if (alpha > 0)
                face.SetPixel(x, y, Grey(1.0f - 0.22f * static_cast<float>(y) / n, alpha));
        }
    }
    return face;
}

}  // namespace

std::string TileBackgrounds::SpriteName(int id) {
    return "Number/TileBg" + std::to_string(id);
}

void TileBackgrounds::Over(Image& dst, const Image& src, int x0, int y0) {
    for (int y = 0; y < src.height; ++y) {
        // Rows and columns that fall outside dst are skipped, so src may overhang any side and x0
        // or y0 may be negative.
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
            // Resulting coverage: the source's alpha plus what the destination shows through it.
            const float a = s.a + d.a * (1 - s.a);
            const auto mix = [&](float sc, float dc) {
                // Colours are stored without alpha multiplied in, so the weighted sum is divided
                // by the new alpha. White at alpha 0.5 over opaque grey 0.6 gives (0.5 + 0.3) / 1
                // = 0.8.
                return a > 0 ? (sc * s.a + dc * d.a * (1 - s.a)) / a : 0.0f;
            };
            dst.SetPixel(dx, dy, Color(mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), a));
        }
    }
}

Image TileBackgrounds::Paint(int id) {
    const int n = kPixels;
    switch (id) {
        // An unknown id shares case 0, so Paint returns a usable face for any number.
        default:
        case 0:  // classic: rounded, light top
            return Box(n, 1.0f, 0.86f, 34, 0, {}, 6);
        case 1:  // round
            return Painter::Disc(n, Grey(1.0f), Grey(0.84f));
        case 2:  // square with diagonal stripes
            // Integer division groups x + y into bands of 22: sums 0 to 21 keep full brightness,
            // 22 to 43 drop to 0.8, and so on along the diagonal.
            return Patterned(Box(n, 1.0f, 0.9f, 10),
                             [](int x, int y) { return (x + y) / 22 % 2 ? 0.8f : 1.0f; });
        case 3:  // bright rim around a deeper face
            return Box(n, 0.84f, 0.74f, 40, 10, Grey(1.0f));
        case 4: {  // glossy: a deep face under a bright highlight on its upper half
            Image face = Box(n, 0.62f, 0.95f, 32);
            BoxStyle gloss;
            gloss.top = Color(1, 1, 1, 0.9f);
            gloss.bottom = Color(1, 1, 1, 0.35f);
            gloss.radius = 24;
            // At 200 pixels the highlight is 172 x 90 at (14, 10): margins of 14 left and right,
            // covering rows 10 to 99, which is the upper half.
            Over(face, Painter::RoundedBox(n - 28, n / 2 - 10, gloss), 14, 10);
            return face;
        }
        case 5: {  // ring: a disc with a dark band around a light centre
            Image face = Painter::Disc(n, Grey(0.95f), Grey(0.78f));
            const float half = static_cast<float>(n) / 2;
            return Patterned(std::move(face), [half](int x, int y) {
                const float r = std::hypot(x + 0.5f - half, y + 0.5f - half) / half;
                // With a half width of 100 the dark band lies between 55 and 80 pixels from the
                // centre.
                return r > 0.55f && r < 0.8f ? 0.55f : 1.0f;
            });
        }
        case 6:  // dotted: a grid of darker dots
            return Patterned(Box(n, 1.0f, 0.88f, 44), [n](int x, int y) {
                // Cells are 40 pixels, giving five by five dots centred 20 pixels into their cell.
                // The limit 1600 / 10 = 160 compares with the squared distance, so a dot's radius
                // is about 12.6 pixels.
                const int cell = n / 5;
                const int dx = x % cell - cell / 2, dy = y % cell - cell / 2;
                return dx * dx + dy * dy < cell * cell / 10 ? 0.72f : 1.0f;
            });
        case 7:  // checked: a four by four checkerboard inside a dark rim
            return Patterned(Box(n, 0.96f, 0.9f, 24, 7, Grey(0.55f)), [n](int x, int y) {
                // Cells are 50 pixels and an odd column plus row is darker: (0, 0) and (50, 50)
                // stay bright, (50, 0) gets 0.78. The pattern runs over the rim as well.
                const int cell = n / 4;
                return (x / cell + y / cell) % 2 ? 0.78f : 1.0f;
            });
        case 8:  // diamond
            return Diamond(n);
    }
}

void TileBackgrounds::Register() {
    // Each painter captures id by value because it runs after the loop has ended.
    for (int id = 0; id < kCount; ++id)
        Resources::RegisterSprite(SpriteName(id), kPixels, kPixels, [id] { return Paint(id); });
    // The slice border of 44 is wider than the corner radius of 40, so the rounded corners lie
    // inside the border; 8 of the 96 pixels remain between two borders.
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
    // The same rule holds here: border 26 exceeds radius 24, leaving 12 of the 64 pixels in the
    // middle. A larger radius needs a larger border.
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
    // Pushed in id order, because ViewConfig uses the background id as the index into this list.
    for (int id = 0; id < kCount; ++id)
        sprites.push_back(Resources::LoadSprite(SpriteName(id)));
    return sprites;
}

}  // namespace Number
