#include "Number/UI/Window/BoardBackgrounds.h"

#include <algorithm>
#include <cmath>

#include "Engine/Resources/Resources.h"

namespace Number {

namespace {

using engine::Color;
using engine::Image;

constexpr float kPi = 3.14159265f;

float Fract(float v) {
    return v - std::floor(v);
}

// Signed distance to a rounded square of half size `half` centred at the origin.
float RoundedDistance(float px, float py, float half, float radius) {
    const float qx = std::fabs(px) - (half - radius);
    const float qy = std::fabs(py) - (half - radius);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
           radius;
}

// Brightness of the pattern at (u, v), both 0..1 from the top-left corner; 1 is white.
// Values stay within 0.8..1 so every tile colour survives the tint.
float Pattern(int id, float u, float v) {
    const float cu = u - 0.5f, cv = v - 0.5f;
    switch (id) {
        case 1: {  // diagonal stripes
            const float s = Fract((u + v) * 5.0f);
            return s < 0.5f ? 1.0f : 0.88f;
        }
        case 2: {  // polka dots on a staggered grid
            const float row = std::floor(v * 5.0f);
            const float gu = Fract(u * 5.0f + (static_cast<int>(row) % 2) * 0.5f) - 0.5f;
            const float gv = Fract(v * 5.0f) - 0.5f;
            return std::hypot(gu, gv) < 0.22f ? 0.85f : 1.0f;
        }
        case 3: {  // rings around the centre
            const float r = std::hypot(cu, cv);
            return Fract(r * 6.0f) < 0.5f ? 1.0f : 0.88f;
        }
        case 4: {  // checks
            const int cx = static_cast<int>(std::floor(u * 4.0f));
            const int cy = static_cast<int>(std::floor(v * 4.0f));
            return (cx + cy) % 2 == 0 ? 1.0f : 0.9f;
        }
        case 5: {  // jelly gloss: a bright cap over a deeper body
            const float cap = std::hypot(cu / 0.42f, (v - 0.22f) / 0.2f);
            return cap < 1.0f ? 1.0f : 0.86f + 0.06f * (1.0f - v);
        }
        case 6: {  // diamonds
            const float du = std::fabs(Fract(u * 3.0f) - 0.5f);
            const float dv = std::fabs(Fract(v * 3.0f) - 0.5f);
            return du + dv < 0.32f ? 0.87f : 1.0f;
        }
        case 7: {  // waves
            const float w = std::sin((v * 6.0f + 0.35f * std::sin(u * 2.0f * kPi)) * 2.0f * kPi);
            return w > 0 ? 1.0f : 0.89f;
        }
        case 8: {  // frame: a bright inner border around a calm centre
            const float edge = std::max(std::fabs(cu), std::fabs(cv));
            return edge > 0.34f && edge < 0.4f ? 1.0f : 0.9f;
        }
        default:  // classic: a soft vertical gradient
            return 1.0f - 0.1f * v;
    }
}

}  // namespace

std::string BoardBackgrounds::SpriteName(int id) {
    return "Sprite/Bg/TileBg" + std::to_string(id);
}

Image BoardBackgrounds::Paint(int id, int pixels) {
    if (id < 0 || id >= kCount)
        id = 0;
    pixels = std::max(pixels, 8);
    Image image(pixels, pixels);
    const float half = pixels / 2.0f;
    const float radius = pixels * 0.2f;
    const float rim = pixels * 0.045f;  // darker band along the edge gives the tile depth
    for (int y = 0; y < pixels; ++y) {
        for (int x = 0; x < pixels; ++x) {
            const float px = x + 0.5f - half, py = y + 0.5f - half;
            const float d = RoundedDistance(px, py, half, radius);
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage <= 0)
                continue;
            const float u = (x + 0.5f) / pixels, v = (y + 0.5f) / pixels;
            float b = Pattern(id, u, v);
            // Lower rim a little darker than the upper one: light from above.
            const float rimWeight = std::clamp((d + rim) / rim, 0.0f, 1.0f);
            b *= 1.0f - rimWeight * (v > 0.5f ? 0.18f : 0.08f);
            image.SetPixel(x, y, Color(b, b, b, coverage));
        }
    }
    return image;
}

void BoardBackgrounds::RegisterSprites() {
    for (int id = 0; id < kCount; ++id)
        engine::Resources::RegisterSprite(SpriteName(id), [id] { return Paint(id); });
}

std::vector<std::shared_ptr<const engine::Sprite>> BoardBackgrounds::Sprites() {
    RegisterSprites();
    std::vector<std::shared_ptr<const engine::Sprite>> sprites;
    for (int id = 0; id < kCount; ++id)
        sprites.push_back(engine::Resources::LoadSprite(SpriteName(id)));
    return sprites;
}

}  // namespace Number
