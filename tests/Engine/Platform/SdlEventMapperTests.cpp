/*
 * Feeds hand-built SDL events to SdlEventMapper and compares the engine events that come out. The
 * left mouse button stands for a single finger, and window, key and quit events turn into focus,
 * pause, resize, expose, escape and quit. The first test sends one long sequence through a single
 * mapper, since its answers depend on what came before; the second checks the scaling from window
 * units to pixels.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "Engine/Platform/SdlEventMapper.h"

namespace engine {
namespace {

using Type = InputEvent::Type;

// SDL_Event is a union, so the coordinates must go into the member that belongs to the event type:
// motion for moves, button for presses and releases.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// A non-zero repeat marks a key that is being held down, which the mapper is expected to drop.
SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

SDL_Event Window(Uint8 what, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

SDL_Event Plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// An empty expected list means that the event must produce nothing.
struct Step {
    const char* what;
    SDL_Event event;
    std::vector<InputEvent> expected;
};

void ExpectSameEvents(const std::vector<InputEvent>& actual,
                      const std::vector<InputEvent>& expected) {
    // Stops this helper when the sizes differ, so the loop cannot index past the shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].type, expected[i].type) << "event " << i;
        EXPECT_EQ(actual[i].position, expected[i].position) << "event " << i;
        // Every field is compared for every type, so one that a case leaves out must still have
        // its default value.
        EXPECT_EQ(actual[i].flag, expected[i].flag) << "event " << i;
        EXPECT_EQ(actual[i].width, expected[i].width) << "event " << i;
        EXPECT_EQ(actual[i].height, expected[i].height) << "event " << i;
    }
}

TEST(SdlEventMapperTest, MouseIsOneFingerAndWindowEventsMap) {
    // The order of the steps is part of the test, because pressed and paused states carry over.
    // The press at (5, 6) is still held when focus is lost, so a PointerUp at (5, 6) comes before
    // the focus event, using the remembered position. Restoring ends a pause only if there was
    // one, but asks for a redraw each time.
    const Step steps[] = {
        {"hover is not a touch", Mouse(SDL_MOUSEMOTION, 3, 4), {}},
        {"right button is ignored", Mouse(SDL_MOUSEBUTTONDOWN, 3, 4, SDL_BUTTON_RIGHT), {}},
        {"press",
         Mouse(SDL_MOUSEBUTTONDOWN, 10, 20),
         {{.type = Type::PointerDown, .position = {10, 20}}}},
        {"second press while down", Mouse(SDL_MOUSEBUTTONDOWN, 11, 21), {}},
        {"drag",
         Mouse(SDL_MOUSEMOTION, 15, 25),
         {{.type = Type::PointerMove, .position = {15, 25}}}},
        {"release",
         Mouse(SDL_MOUSEBUTTONUP, 16, 26),
         {{.type = Type::PointerUp, .position = {16, 26}}}},
        {"release without press", Mouse(SDL_MOUSEBUTTONUP, 16, 26), {}},
        {"escape", Key(SDLK_ESCAPE), {{.type = Type::Escape}}},
        {"held escape repeats", Key(SDLK_ESCAPE, 1), {}},
        {"android back", Key(SDLK_AC_BACK), {{.type = Type::Escape}}},
        {"other key", Key(SDLK_a), {}},
        {"focus gained",
         Window(SDL_WINDOWEVENT_FOCUS_GAINED),
         {{.type = Type::Focus, .flag = true}}},
        {"press again",
         Mouse(SDL_MOUSEBUTTONDOWN, 5, 6),
         {{.type = Type::PointerDown, .position = {5, 6}}}},
        {"focus lost lifts the finger",
         Window(SDL_WINDOWEVENT_FOCUS_LOST),
         {{.type = Type::PointerUp, .position = {5, 6}}, {.type = Type::Focus, .flag = false}}},
        {"minimise", Window(SDL_WINDOWEVENT_MINIMIZED), {{.type = Type::Pause, .flag = true}}},
        {"minimise again", Window(SDL_WINDOWEVENT_MINIMIZED), {}},
        {"restore",
         Window(SDL_WINDOWEVENT_RESTORED),
         {{.type = Type::Pause, .flag = false}, {.type = Type::Expose}}},
        {"restore when not paused", Window(SDL_WINDOWEVENT_RESTORED), {{.type = Type::Expose}}},
        {"uncovered", Window(SDL_WINDOWEVENT_EXPOSED), {{.type = Type::Expose}}},
        {"resize",
         Window(SDL_WINDOWEVENT_SIZE_CHANGED, 300, 400),
         {{.type = Type::Resize, .width = 300, .height = 400}}},
        {"quit", Plain(SDL_QUIT), {{.type = Type::Quit}}},
        {"unrelated", Plain(SDL_JOYAXISMOTION), {}},
    };
    SdlEventMapper mapper;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        std::vector<InputEvent> out;
        mapper.Map(step.event, out);
        ExpectSameEvents(out, step.expected);
    }
}

TEST(SdlEventMapperTest, HighDpiScaleTurnsWindowCoordinatesIntoPixels) {
    SdlEventMapper mapper;
    // The axes scale separately: (10, 10) becomes (20, 15), and a size of 100 by 200 becomes 200
    // by 300.
    mapper.SetPixelScale(2, 1.5f);
    std::vector<InputEvent> out;
    mapper.Map(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10), out);
    // Map adds to the list without clearing it, so both events are expected in the order they were
    // sent.
    mapper.Map(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 100, 200), out);
    ExpectSameEvents(out, {{.type = Type::PointerDown, .position = {20, 15}},
                           {.type = Type::Resize, .width = 200, .height = 300}});
}

}  // namespace
}  // namespace engine
