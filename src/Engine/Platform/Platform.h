// The machine the game runs on: a screen to draw on, text, sound, input events, a real
// clock and image files. Two backends: a desktop SDL window, and a headless one that draws
// in memory with no display at all (automation, CI, screenshots).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Platform/AudioDevice.h"
#include "Engine/Platform/InputEvent.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/RenderDevice.h"
#include "Engine/Render/TextRenderer.h"

namespace engine {

struct PlatformOptions {
    int width = 1080;  // screen pixels: the window's size, or the headless surface's
    int height = 1920;
    std::string title = "Number";
    bool headless = false;
    bool audio = true;            // false: a silent device that never touches the sound system
    bool vsync = true;            // window only
    std::string fontCatalogPath;  // empty: assets/Fonts/fonts.json
};

class Platform {
  public:
    virtual ~Platform() = default;

    // Appends what happened since the last call: injected events first, then the system's.
    virtual void PollEvents(std::vector<InputEvent>& events) = 0;
    // For automation: delivered by the next PollEvents as if it had really happened.
    virtual void InjectEvent(const InputEvent& event) = 0;

    virtual RenderDevice& renderer() = 0;
    virtual TextRenderer& text() = 0;
    virtual AudioDevice& audio() = 0;

    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    virtual bool headless() const = 0;

    // Monotonic real seconds since the platform started; for the frame loop only (game
    // code reads engine::Time).
    virtual double NowSeconds() const = 0;
    // The display's refresh period (1/60 s when it does not say), to pace a window's
    // frames by; 0 headless, where frames run as fast as they are made.
    virtual double framePeriodSeconds() const { return 0; }
    // A desktop cannot vibrate: logs "Vibrate <ms> ms".
    virtual void Vibrate(int milliseconds) = 0;
    virtual bool SavePng(const Image& image, const std::string& path) = 0;
    virtual std::optional<Image> LoadImage(const std::string& path) = 0;
};

// Null (with the reason logged) when the backend cannot start, e.g. no display for a window.
std::unique_ptr<Platform> CreatePlatform(const PlatformOptions& options);

}  // namespace engine
