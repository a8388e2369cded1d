/*
 * Reads encoded pictures from a file or from memory into Image, and writes Image as PNG. Both
 * readers wrap their source in an SDL_RWops and pass it through LoadSurface and then FromSurface,
 * which turns the decoded pixels into tightly packed RGBA bytes. SDL_image itself is looked up at
 * run time on first use; when that fails, the stored reason is put into SDL's error slot, so the
 * messages built from SDL_GetError name it.
 */
#include "Engine/Render/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <string>

#include "Engine/Core/Debug.h"

namespace engine {

namespace {

// SDL_image pulls in JPEG, TIFF, WebP and their codecs: opened on the first image file
// instead of at every start, like SDL_mixer.
struct ImageApi {
    decltype(&::IMG_Load_RW) Load_RW = nullptr;
    decltype(&::IMG_SavePNG) SavePNG = nullptr;
    std::string error;
};

// Tries the versioned name first, then the plain one. The result has either both functions, or
// neither and an error text, so a caller needs to test only the pointer it is about to use.
ImageApi LoadImageLibrary() {
    ImageApi api;
    void* library = nullptr;
    for (const char* name : {"libSDL2_image-2.0.so.0", "libSDL2_image.so"}) {
        if ((library = SDL_LoadObject(name)))
            break;
    }
    if (!library) {
        api.error = std::string("SDL_image cannot be loaded: ") + SDL_GetError();
        return api;
    }
    api.Load_RW = reinterpret_cast<decltype(api.Load_RW)>(SDL_LoadFunction(library, "IMG_Load_RW"));
    api.SavePNG = reinterpret_cast<decltype(api.SavePNG)>(SDL_LoadFunction(library, "IMG_SavePNG"));
    if (!api.Load_RW || !api.SavePNG) {
        api.error = "SDL_image lacks IMG_Load_RW or IMG_SavePNG";
        api.Load_RW = nullptr;
        api.SavePNG = nullptr;
        SDL_UnloadObject(library);
    }
    return api;  // stays loaded for the life of the process
}

const ImageApi& ImageLibrary() {
    // The static runs the load once, on the first call; a failed load is kept as well and not
    // tried again.
    static const ImageApi api = LoadImageLibrary();
    return api;
}

// IMG_Load_RW that always closes `rw` and reports a missing library as an error.
SDL_Surface* LoadSurface(SDL_RWops* rw) {
    // A null rw means that opening the source failed and left its own SDL error, which FromSurface
    // then logs.
    if (!rw)
        return nullptr;
    if (!ImageLibrary().Load_RW) {
        SDL_RWclose(rw);
        SDL_SetError("%s", ImageLibrary().error.c_str());
        return nullptr;
    }
    // The 1 hands rw over to SDL_image, which closes it whether or not decoding succeeds.
    return ImageLibrary().Load_RW(rw, 1);
}

std::optional<Image> FromSurface(SDL_Surface* loaded, const std::string& name) {
    if (!loaded) {
        Debug::LogError("Cannot read image " + name + ": " + SDL_GetError());
        return std::nullopt;
    }
    // RGBA32 means the byte order R, G, B, A in memory on any endianness, which is the order
    // Image::rgba uses.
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
    // Copied row by row because the surface's pitch may include padding, while Image rows have
    // none.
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
    // The surface borrows the image's bytes without copying them, so freeing it below leaves them
    // alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(image.rgba.data()), image.width, image.height, 32, image.width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Debug::LogError("SavePng " + path + ": " + SDL_GetError());
        return false;
    }
    bool ok = false;
    if (ImageLibrary().SavePNG) {
        ok = ImageLibrary().SavePNG(surface, path.c_str()) == 0;
    } else {
        SDL_SetError("%s", ImageLibrary().error.c_str());
    }
    SDL_FreeSurface(surface);
    if (!ok)
        Debug::LogError("SavePng " + path + ": " + SDL_GetError());
    return ok;
}

std::optional<Image> ImageCodec::Load(const std::string& path) {
    return FromSurface(LoadSurface(SDL_RWFromFile(path.c_str(), "rb")), path);
}

std::optional<Image> ImageCodec::Decode(std::span<const uint8_t> bytes, const std::string& name) {
    if (bytes.empty()) {
        Debug::LogError("Cannot read image " + name + ": no data");
        return std::nullopt;
    }
    // SDL reads straight from the caller's bytes, which must stay alive until FromSurface has made
    // its own copy.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return FromSurface(LoadSurface(rw), name);
}

}  // namespace engine
