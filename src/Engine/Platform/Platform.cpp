/*
 * Picks the backend from options.headless and passes on its result, null included when that
 * backend cannot start.
 */
#include "Engine/Platform/Platform.h"

#include "Engine/Platform/HeadlessPlatform.h"
#include "Engine/Platform/SdlWindowPlatform.h"

namespace engine {

std::unique_ptr<Platform> CreatePlatform(const PlatformOptions& options) {
    if (options.headless)
        return HeadlessPlatform::Create(options);
    return SdlWindowPlatform::Create(options);
}

}  // namespace engine
