/*
 * Keeps a picture lazy: GetTexture asks pixels() for the image, which runs the painter if needed,
 * and both results stay in mutable members so that const sprites can fill them.
 */
#include "Engine/Render/Sprite.h"

#include "Engine/Core/Debug.h"

namespace engine {

// size_ is declared before pixels_, so it reads the pointer before the move empties it; the
// pointer must not be null.
Sprite::Sprite(std::string name, std::shared_ptr<const Image> pixels, SpriteBorder border)
    : name_(std::move(name)),
      size_{static_cast<float>(pixels->width), static_cast<float>(pixels->height)},
      pixels_(std::move(pixels)),
      border_(border) {}

Sprite::Sprite(std::string name, int width, int height, std::function<Image()> paint,
               SpriteBorder border)
    : name_(std::move(name)),
      size_{static_cast<float>(width), static_cast<float>(height)},
      paint_(std::move(paint)),
      border_(border) {}

const Image& Sprite::pixels() const {
    if (!pixels_) {
        Image image = paint_ ? paint_() : Image();
        if (image.width != static_cast<int>(size_.x) || image.height != static_cast<int>(size_.y)) {
            Debug::LogError("Sprite \"" + name_ + "\" was painted " + std::to_string(image.width) +
                            "x" + std::to_string(image.height) + ", not the size it declared");
        }
        // A wrong-sized picture is logged yet kept.
        pixels_ = std::make_shared<const Image>(std::move(image));
        paint_ = nullptr;
    }
    return *pixels_;
}

const Texture* Sprite::GetTexture(RenderDevice& device) const {
    if (device_ != &device || !texture_) {
        const Image& image = pixels();
        // An empty image leaves texture_ null, so the next call tries again.
        texture_ = image.empty() ? nullptr : device.CreateTexture(image);
        device_ = &device;
    }
    return texture_.get();
}

}  // namespace engine
