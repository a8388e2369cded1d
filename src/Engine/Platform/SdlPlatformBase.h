// What both SDL backends share: the render device, text, audio, injected events, the
// clock, vibration and image files.
#pragma once

#include <chrono>

#include "Engine/Platform/Platform.h"
#include "Engine/Render/SdlRenderDevice.h"
#include "Engine/Render/SdlTextRenderer.h"

namespace engine {

class SdlPlatformBase : public Platform {
  public:
    void InjectEvent(const InputEvent& event) override { injected_.push_back(event); }

    RenderDevice& renderer() override { return *device_; }
    TextRenderer& text() override { return *text_; }
    AudioDevice& audio() override { return *audio_; }
    // The concrete text renderer, for tools and tests that look at fonts.
    SdlTextRenderer& sdlText() { return *text_; }

    int screenWidth() const override { return device_->width(); }
    int screenHeight() const override { return device_->height(); }

    double NowSeconds() const override;
    void Vibrate(int milliseconds) override;
    bool SavePng(const Image& image, const std::string& path) override;
    std::optional<Image> LoadImage(const std::string& path) override;

  protected:
    SdlPlatformBase();
    // Builds text and audio on top of `device`.
    void Attach(std::unique_ptr<SdlRenderDevice> device, const PlatformOptions& options);
    // Frees textures before the renderer that owns them goes; backends call it first thing
    // in their destructor.
    void ReleaseRendering();
    void TakeInjected(std::vector<InputEvent>& events);
    SdlRenderDevice& device() { return *device_; }

  private:
    std::chrono::steady_clock::time_point start_;
    std::unique_ptr<SdlRenderDevice> device_;
    std::unique_ptr<SdlTextRenderer> text_;
    std::unique_ptr<AudioDevice> audio_;
    std::vector<InputEvent> injected_;
};

}  // namespace engine
