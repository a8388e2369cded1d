/*
 * Holds the services the SDL backends have in common and ties their lifetimes to the render
 * device. A backend hands its device over through Attach, then uses the accessors, which
 * dereference pointers that stay null until that call. ReleaseRendering ends that period and has
 * to run while the SDL renderer still exists.
 */
#include "Engine/Platform/SdlPlatformBase.h"

#include <string>

#include "Engine/Core/Debug.h"
#include "Engine/Render/ImageCodec.h"

namespace engine {

SdlPlatformBase::SdlPlatformBase() : start_(std::chrono::steady_clock::now()) {}

void SdlPlatformBase::Attach(std::unique_ptr<SdlRenderDevice> device,
                             const PlatformOptions& options) {
    device_ = std::move(device);
    // Fonts themselves open on first use; the catalogue is a small JSON file.
    text_ = std::make_unique<SdlTextRenderer>(
        *device_, FontCatalog::Load(options.fontCatalogPath.empty() ? FontCatalog::DefaultPath()
                                                                    : options.fontCatalogPath));
    audio_ = AudioDevice::Create(options.audio);
}

void SdlPlatformBase::ReleaseRendering() {
    // Text goes first because it was built on a reference to the device.
    text_.reset();
    device_.reset();
}

void SdlPlatformBase::TakeInjected(std::vector<InputEvent>& events) {
    // Appended rather than assigned, so events already in the caller's list stay in front and
    // injected ones keep their order. Clearing afterwards delivers each one once.
    events.insert(events.end(), injected_.begin(), injected_.end());
    injected_.clear();
}

double SdlPlatformBase::NowSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void SdlPlatformBase::Vibrate(int milliseconds) {
    Debug::Log("Vibrate " + std::to_string(milliseconds) + " ms");
}

bool SdlPlatformBase::SavePng(const Image& image, const std::string& path) {
    return ImageCodec::SavePng(image, path);
}

std::optional<Image> SdlPlatformBase::LoadImage(const std::string& path) {
    return ImageCodec::Load(path);
}

}  // namespace engine
