#include "Engine/Platform/HeadlessPlatform.h"

#include <SDL.h>

namespace engine {

std::unique_ptr<HeadlessPlatform> HeadlessPlatform::Create(const PlatformOptions& options) {
    // Only matters if something later asks SDL for a window surface: never a GL context.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    auto device = SdlRenderDevice::CreateOffscreen(options.width, options.height);
    if (!device)
        return nullptr;
    std::unique_ptr<HeadlessPlatform> platform(new HeadlessPlatform());
    platform->Attach(std::move(device), options);
    return platform;
}

HeadlessPlatform::~HeadlessPlatform() {
    ReleaseRendering();
}

}  // namespace engine
