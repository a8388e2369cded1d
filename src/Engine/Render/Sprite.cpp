#include "Engine/Render/Sprite.h"

namespace engine {

Sprite::Sprite(std::string name, std::shared_ptr<const Image> pixels, SpriteBorder border)
    : name_(std::move(name)), pixels_(std::move(pixels)), border_(border) {}

const Texture* Sprite::GetTexture(RenderDevice& device) const {
    if (device_ != &device || !texture_) {
        texture_ = pixels_->empty() ? nullptr : device.CreateTexture(*pixels_);
        device_ = &device;
    }
    return texture_.get();
}

}  // namespace engine
