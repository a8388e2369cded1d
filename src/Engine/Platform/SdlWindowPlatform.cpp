/*
 * Opens a desktop window, draws into it through an SDL renderer and turns SDL events into engine
 * input. Create builds the object in stages and records what it has acquired, so the destructor
 * can undo a half-finished start. UpdatePixelScale keeps the event mapper's window-to-pixel ratio
 * in step with the device's output size; it runs once at creation and again for resize events that
 * PollEvents maps.
 */
#include "Engine/Platform/SdlWindowPlatform.h"

#include <SDL.h>

#include <string>

#include "Engine/Core/Debug.h"

namespace engine {

std::unique_ptr<SdlWindowPlatform> SdlWindowPlatform::Create(const PlatformOptions& options) {
    if (options.width <= 0 || options.height <= 0) {
        Debug::LogError("Window size must be positive, got " + std::to_string(options.width) + "x" +
                        std::to_string(options.height));
        return nullptr;
    }
    // With the software fallback, SDL would otherwise hide a GL context behind the window
    // surface (about 100 ms of start-up with Mesa's software driver).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The object owns its parts from here on: an early return below runs the destructor, which
    // tears down what was already made.
    std::unique_ptr<SdlWindowPlatform> platform(new SdlWindowPlatform());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Debug::LogError(std::string("No display for a window: ") + SDL_GetError());
        return nullptr;
    }
    // Set only after the init succeeded, so a failed start is not matched by an SDL_QuitSubSystem
    // call.
    platform->videoStarted_ = true;
    platform->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                         SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!platform->window_) {
        Debug::LogError(std::string("Cannot create the window: ") + SDL_GetError());
        return nullptr;
    }
    Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    platform->renderer_ =
        SDL_CreateRenderer(platform->window_, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (!platform->renderer_) {
        Debug::Log(std::string("No accelerated renderer (") + SDL_GetError() +
                   "); drawing in software");
        platform->renderer_ = SDL_CreateRenderer(platform->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!platform->renderer_) {
        Debug::LogError(std::string("Cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    platform->Attach(std::make_unique<SdlRenderDevice>(platform->renderer_), options);
    platform->UpdatePixelScale();
    return platform;
}

SdlWindowPlatform::~SdlWindowPlatform() {
    // Runs while the renderer still exists; then the renderer goes before its window, and the
    // subsystems last.
    ReleaseRendering();
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (window_)
        SDL_DestroyWindow(window_);
    if (videoStarted_)
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

const char* SdlWindowPlatform::rendererName() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0)
        return "unknown";
    return info.name;
}

double SdlWindowPlatform::framePeriodSeconds() const {
    // Read each time: the window may have moved to another display.
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    // A negative index, a failed query or a rate of 0 (SDL's value for unknown) falls through to
    // 60 Hz. A 144 Hz display gives about 0.0069 seconds.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return 1.0 / mode.refresh_rate;
    return 1.0 / 60.0;
}

void SdlWindowPlatform::UpdatePixelScale() {
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    device().RefreshOutputSize();
    // A zero window size would divide by zero, so the last scale is kept. An 800x600 window with a
    // 1600x1200 output gives 2 in both directions.
    if (windowW > 0 && windowH > 0) {
        mapper_.SetPixelScale(static_cast<float>(device().width()) / windowW,
                              static_cast<float>(device().height()) / windowH);
    }
}

void SdlWindowPlatform::PollEvents(std::vector<InputEvent>& events) {
    TakeInjected(events);
    // Taken after the injected events, so the loop below rewrites resizes mapped from SDL and
    // leaves earlier entries as they are.
    const size_t first = events.size();
    SDL_Event event;
    while (SDL_PollEvent(&event))
        mapper_.Map(event, events);
    for (size_t i = first; i < events.size(); ++i) {
        if (events[i].type != InputEvent::Type::Resize)
            continue;
        // The renderer's output is the truth about pixels.
        UpdatePixelScale();
        events[i].width = device().width();
        events[i].height = device().height();
    }
}

}  // namespace engine
