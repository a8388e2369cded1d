// A resizable desktop window: its size in pixels is the screen, the mouse is one finger.
// Draws with an accelerated renderer when there is one, else SDL's software renderer.
#pragma once

#include <memory>

#include "Engine/Platform/SdlEventMapper.h"
#include "Engine/Platform/SdlPlatformBase.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class SdlWindowPlatform : public SdlPlatformBase {
  public:
    // Null (with the reason logged) when SDL has no display or cannot make a window.
    static std::unique_ptr<SdlWindowPlatform> Create(const PlatformOptions& options);
    ~SdlWindowPlatform() override;

    void PollEvents(std::vector<InputEvent>& events) override;
    bool headless() const override { return false; }
    double framePeriodSeconds() const override;
    // "opengl", "software", ...
    const char* rendererName() const;
    SDL_Window* sdlWindow() const { return window_; }

  private:
    SdlWindowPlatform() = default;
    void UpdatePixelScale();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool videoStarted_ = false;
    SdlEventMapper mapper_;
};

}  // namespace engine
