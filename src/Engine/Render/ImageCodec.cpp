#include "Engine/Render/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "Engine/Core/Debug.h"

namespace engine {

namespace {

std::optional<Image> FromSurface(SDL_Surface* loaded, const std::string& name) {
    if (!loaded) {
        Debug::LogError("Cannot read image " + name + ": " + IMG_GetError());
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Debug::LogError("Cannot convert image " + name + ": " + SDL_GetError());
        return std::nullopt;
    }
    Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(&image.rgba[y * rowBytes],
                    static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, rowBytes);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace

bool ImageCodec::SavePng(const Image& image, const std::string& path) {
    if (image.empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
        Debug::LogError("SavePng " + path + ": empty or inconsistent image");
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(image.rgba.data()), image.width, image.height, 32, image.width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Debug::LogError("SavePng " + path + ": " + SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!ok)
        Debug::LogError("SavePng " + path + ": " + IMG_GetError());
    return ok;
}

std::optional<Image> ImageCodec::Load(const std::string& path) {
    return FromSurface(IMG_Load(path.c_str()), path);
}

std::optional<Image> ImageCodec::Decode(std::span<const uint8_t> bytes, const std::string& name) {
    if (bytes.empty()) {
        Debug::LogError("Cannot read image " + name + ": no data");
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return FromSurface(IMG_Load_RW(rw, 1), name);
}

}  // namespace engine
