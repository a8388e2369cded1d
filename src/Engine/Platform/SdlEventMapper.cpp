/*
 * Translates one SDL event at a time into zero or more InputEvents appended to the caller's list.
 * The state kept between calls is whether the pointer is down, where it last was and whether the
 * game is paused; it filters out stray moves and releases and repeated pauses. Positions and sizes
 * are scaled as they are mapped, so a new pixel scale must be set before the events it applies to.
 */
#include "Engine/Platform/SdlEventMapper.h"

#include <SDL.h>

namespace engine {

void SdlEventMapper::SetPixelScale(float x, float y) {
    // Zero, negative or NaN falls back to 1, so a bad scale cannot collapse or mirror coordinates.
    scaleX_ = x > 0 ? x : 1;
    scaleY_ = y > 0 ? y : 1;
}

Vector2 SdlEventMapper::ToPixels(int x, int y) const {
    return {static_cast<float>(x) * scaleX_, static_cast<float>(y) * scaleY_};
}

void SdlEventMapper::Map(const SDL_Event& event, std::vector<InputEvent>& out) {
    auto pointer = [&](InputEvent::Type type, Vector2 at) {
        // Remembered in pixels, already scaled, so a release made up on focus loss can reuse it as
        // it is.
        lastPointer_ = at;
        out.push_back({.type = type, .position = at});
    };
    // Minimising and going to the background can both report the same change; only a real change
    // of state is passed on.
    auto pause = [&](bool paused) {
        if (paused_ == paused)
            return;
        paused_ = paused;
        out.push_back({.type = InputEvent::Type::Pause, .flag = paused});
    };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && !pointerDown_) {
                pointerDown_ = true;
                pointer(InputEvent::Type::PointerDown, ToPixels(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (pointerDown_) {
                pointer(InputEvent::Type::PointerMove, ToPixels(event.motion.x, event.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && pointerDown_) {
                pointerDown_ = false;
                pointer(InputEvent::Type::PointerUp, ToPixels(event.button.x, event.button.y));
            }
            break;
        case SDL_KEYDOWN:
            // Holding the key down makes SDL repeat the event; only the first press counts.
            if (!event.key.repeat &&
                (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
                out.push_back({.type = InputEvent::Type::Escape});
            }
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    out.push_back({.type = InputEvent::Type::Focus, .flag = true});
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // A finger cannot stay down on a window that lost focus.
                    if (pointerDown_) {
                        // Clearing this first means the real button release, if it still arrives,
                        // is ignored and the game sees one PointerUp per PointerDown.
                        pointerDown_ = false;
                        pointer(InputEvent::Type::PointerUp, lastPointer_);
                    }
                    out.push_back({.type = InputEvent::Type::Focus, .flag = false});
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    pause(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    pause(false);
                    // Sent even when no pause was in effect, as maximising a visible window also
                    // needs a redraw.
                    out.push_back({.type = InputEvent::Type::Expose});
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    out.push_back({.type = InputEvent::Type::Expose});
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    // With a scale of 2, a 540 x 960 window reports 1080 x 1920; fractions are cut
                    // off.
                    Vector2 size = ToPixels(event.window.data1, event.window.data2);
                    out.push_back({.type = InputEvent::Type::Resize,
                                   .width = static_cast<int>(size.x),
                                   .height = static_cast<int>(size.y)});
                    break;
                }
                default:
                    break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            pause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            pause(false);
            break;
        case SDL_QUIT:
            out.push_back({.type = InputEvent::Type::Quit});
            break;
        default:
            break;
    }
}

}  // namespace engine
