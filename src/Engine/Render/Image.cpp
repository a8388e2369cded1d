/*
 * Holds a picture as rows of 8-bit RGBA pixels, converting float colours on the way in and out.
 */
#include "Engine/Render/Image.h"

#include <algorithm>

namespace engine {

namespace {
uint8_t ToByte(float v) {
    // Clamps, then rounds to nearest: 0.5 becomes 128, and 1.0 gives 255.5, cut to 255.
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

// The cast makes the size product size_t arithmetic, which avoids int overflow on large pictures.
Image::Image(int w, int h, Color fill) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4) {
    const uint8_t pixel[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
    if ((pixel[0] | pixel[1] | pixel[2] | pixel[3]) == 0)
        return;  // already zero: every painted picture starts clear
    for (size_t at = 0; at < rgba.size(); at += 4)
        std::copy(pixel, pixel + 4, rgba.begin() + static_cast<std::ptrdiff_t>(at));
}

void Image::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    // Four bytes per pixel, row by row: at width 10, pixel (3, 2) starts at byte 92.
    uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

Color Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return Color::clear();
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return Color::FromRgba8(p[0], p[1], p[2], p[3]);
}

}  // namespace engine
