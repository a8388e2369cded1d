/*
 * Draws shapes by taking the distance from each pixel centre to the shape's edge and turning it
 * into coverage over a one-pixel ramp, which smooths edges without supersampling. RoundedBox
 * layers a vertical gradient, an outline and a shadow; Disc blends between two colours from the
 * centre outwards. Alpha is straight, so an edge lowers only alpha and leaves the colour whole.
 */
#include "Engine/Render/Painter.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Signed distance from (px, py) to a rounded rectangle centred at the origin.
float RoundedBoxDistance(float px, float py, float halfW, float halfH, float radius) {
    // Folds the point into one quadrant and measures from the centre of the corner arc. With halfW
    // = halfH = 10 and radius 4, the point (10, 0) gives qx = 4 and qy = -6, so outside is 4 and
    // the result 0: on the edge.
    const float qx = std::fabs(px) - (halfW - radius);
    const float qy = std::fabs(py) - (halfH - radius);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    // Plain sqrt: hypot's care for overflow costs a lot over a whole picture.
    const float outside = ox > 0 || oy > 0 ? std::sqrt(ox * ox + oy * oy) : 0.0f;
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

Color Over(Color top, Color under) {
    const float a = top.a + under.a * (1 - top.a);
    if (a <= 0)
        return Color::clear();
    // Each colour is weighted by the alpha it contributes and divided by the total, which is above
    // 0 here.
    auto channel = [&](float t, float u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
    return {channel(top.r, under.r), channel(top.g, under.g), channel(top.b, under.b), a};
}

}  // namespace

Image Painter::RoundedBox(int width, int height, const BoxStyle& style) {
    Image image(width, height);
    const float shadow = style.shadow;
    // The shadow takes its room out of the given height, so the picture keeps its size and the box
    // gets shorter.
    const float boxH = height - shadow;
    const float halfW = width / 2.0f, halfH = boxH / 2.0f;
    // Capped at half of each side so that corner arcs cannot overlap: radius 16 in a 20 x 20 box
    // becomes 10.
    const float radius = std::min({style.radius, halfW, halfH});
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float px = x + 0.5f - halfW;
            const float py = y + 0.5f - halfH;
            const float d = RoundedBoxDistance(px, py, halfW, halfH, radius);
            // Half a pixel inside the edge gives 1, on the edge 0.5, half a pixel outside 0.
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            const float t = std::clamp((y + 0.5f) / boxH, 0.0f, 1.0f);
            Color fill = style.top + (style.bottom - style.top) * t;
            if (style.outline > 0) {
                // The same ramp moved inwards by the outline's width: 1 in the fill, 0 in the
                // outline band.
                const float inner = std::clamp(0.5f - (d + style.outline), 0.0f, 1.0f);
                fill = fill * inner + style.outlineColor * (1 - inner);
                fill.a = style.top.a + (style.bottom.a - style.top.a) * t;
                fill.a = fill.a * inner + style.outlineColor.a * (1 - inner);
            }
            fill.a *= coverage;
            Color pixel = fill;
            if (shadow > 0) {
                const float sd = RoundedBoxDistance(px, py - shadow, halfW, halfH, radius);
                // The shadow fades across a band as wide as its offset, and its alpha stays at or
                // below 0.35.
                const float sa = std::clamp(0.5f - sd / shadow, 0.0f, 1.0f) * 0.35f;
                pixel = Over(fill, Color(0, 0, 0, sa));
            }
            image.SetPixel(x, y, pixel);
        }
    }
    return image;
}

Image Painter::Disc(int diameter, Color inner, Color outer) {
    Image image(diameter, diameter);
    const float r = diameter / 2.0f;
    for (int y = 0; y < diameter; ++y) {
        for (int x = 0; x < diameter; ++x) {
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            const float d = std::sqrt(dx * dx + dy * dy);
            Color c = inner + (outer - inner) * std::clamp(d / r, 0.0f, 1.0f);
            c.a *= std::clamp(r - d + 0.5f, 0.0f, 1.0f);
            image.SetPixel(x, y, c);
        }
    }
    return image;
}

}  // namespace engine
