// A picture the UI draws: pixels on the CPU side (drawn by code or loaded from PNG),
// uploaded once to a texture of the render device that draws it. A border turns it
// into a nine-slice frame whose corners keep their size. A sprite whose size is known
// up front may be painted on its first draw instead (a set of looks of which a player
// sees one).
#pragma once

#include <functional>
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
    // Painted by `paint` when its pixels are first needed; the picture must be
    // `width` x `height`.
    Sprite(std::string name, int width, int height, std::function<Image()> paint,
           SpriteBorder border = {});

    const std::string& name() const { return name_; }
    const Image& pixels() const;
    bool painted() const { return pixels_ != nullptr; }
    // The picture once painted (shared with sprites made from it), else null.
    std::shared_ptr<const Image> sharedPixels() const { return pixels_; }
    Vector2 size() const { return size_; }
    const SpriteBorder& border() const { return border_; }

    // The device texture, made on first use and kept while the device is the same.
    const Texture* GetTexture(RenderDevice& device) const;

  private:
    std::string name_;
    Vector2 size_;
    mutable std::function<Image()> paint_;
    mutable std::shared_ptr<const Image> pixels_;
    SpriteBorder border_;
    mutable const RenderDevice* device_ = nullptr;
    mutable std::shared_ptr<Texture> texture_;
};

}  // namespace engine
