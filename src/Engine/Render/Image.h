// A CPU-side RGBA8 picture: what procedural sprites draw into and screenshots read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/Color.h"

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4, rows top to bottom

    Image() = default;
    Image(int w, int h, Color fill = Color::clear());

    bool empty() const { return width <= 0 || height <= 0; }
    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y) const;
};

}  // namespace engine
