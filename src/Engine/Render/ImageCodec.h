// PNG (and anything else SDL_image reads) to and from Image: screenshots, sprite files.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "Engine/Render/Image.h"

namespace engine {

class ImageCodec {
  public:
    // False (with an error logged) when the image is empty or the file cannot be written.
    static bool SavePng(const Image& image, const std::string& path);
    // Nullopt (with an error logged) for a missing, unreadable or corrupt file.
    static std::optional<Image> Load(const std::string& path);
    static std::optional<Image> Decode(std::span<const uint8_t> bytes, const std::string& name);
};

}  // namespace engine
