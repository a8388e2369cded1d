// A picture the UI draws: pixels on the CPU side (drawn by code or loaded from PNG),
// uploaded once to a texture of the render device that draws it. A border turns it
// into a nine-slice frame whose corners keep their size.
#pragma once

#include <memory>
#include <string>

#include "Engine/Core/Vector.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/RenderDevice.h"

namespace engine {

struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;  // pixels
    bool empty() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

class Sprite {
  public:
    Sprite(std::string name, std::shared_ptr<const Image> pixels, SpriteBorder border = {});

    const std::string& name() const { return name_; }
    const Image& pixels() const { return *pixels_; }
    Vector2 size() const {
        return {static_cast<float>(pixels_->width), static_cast<float>(pixels_->height)};
    }
    const SpriteBorder& border() const { return border_; }

    // The device texture, made on first use and kept while the device is the same.
    const Texture* GetTexture(RenderDevice& device) const;

  private:
    std::string name_;
    std::shared_ptr<const Image> pixels_;
    SpriteBorder border_;
    mutable const RenderDevice* device_ = nullptr;
    mutable std::shared_ptr<Texture> texture_;
};

}  // namespace engine
