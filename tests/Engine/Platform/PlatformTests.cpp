/*
 * Exercises both platform kinds through the interface the engine uses. The headless tests go
 * through CreatePlatform() and need neither display nor video driver, and their input comes from
 * InjectEvent(). The window tests create an SdlWindowPlatform, push events into SDL's queue and
 * read them back through PollEvents(). Both kinds draw and then compare pixels from ReadPixels(),
 * and LogCapture checks the reported messages.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "Engine/Core/Debug.h"
#include "Engine/Platform/HeadlessPlatform.h"
#include "Engine/Platform/SdlWindowPlatform.h"

namespace engine {
namespace {

// Sets an environment variable for one scope.
class ScopedEnv {
  public:
    // Saves the old value before changing it, as a string copy because the pointer from getenv()
    // may not survive setenv(). A null value removes the variable.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    // Just the pointer is kept, so the name must outlive this object; string literals do.
    const char* name_;
    // Empty means the variable was not set, which differs from set to an empty string and is
    // restored by unsetting it.
    std::optional<std::string> old_;
};

TextBlock HelloLabel() {
    TextBlock block;
    block.runs = {{"Hello", Color::white()}};
    return block;
}

PlatformOptions Headless(int w = 320, int h = 480) {
    PlatformOptions options;
    options.headless = true;
    options.width = w;
    options.height = h;
    options.audio = false;
    return options;
}

TEST(HeadlessPlatformTest, DrawsWithoutAnyVideoDriver) {
    // The cast gives the list elements one common type, since a bare nullptr next to string
    // literals would not let the list's type be deduced.
    for (const char* driver : {static_cast<const char*>(nullptr), "dummy", "no-such-driver"}) {
        SCOPED_TRACE(driver ? driver : "(unset)");
        ScopedEnv env("SDL_VIDEODRIVER", driver);
        // With DISPLAY removed no X server can be found, so drawing cannot depend on one.
        ScopedEnv display("DISPLAY", nullptr);
        auto platform = CreatePlatform(Headless());
        ASSERT_NE(platform, nullptr);
        EXPECT_TRUE(platform->headless());
        EXPECT_EQ(platform->screenWidth(), 320);
        EXPECT_EQ(platform->screenHeight(), 480);
        EXPECT_EQ(platform->renderer().width(), 320);
        platform->renderer().Clear(Color(0, 0, 1));
        auto label = platform->text().Render(HelloLabel());
        ASSERT_NE(label, nullptr);
        platform->renderer().DrawTexture(
            *label, {0, 0, 1.0f * label->width(), 1.0f * label->height()},
            {0, 0, 1.0f * label->width(), 1.0f * label->height()}, Color::white());
        platform->renderer().Present();
        Image frame = platform->renderer().ReadPixels();
        // The bottom right corner lies far from the label at the top left, so it must still show
        // the clear colour.
        EXPECT_EQ(frame.GetPixel(319, 479), Color(0, 0, 1));
        EXPECT_FALSE(platform->audio().available());
    }
}

// The first poll must be empty, so nothing from the system leaks in. Injected events then arrive
// once, in the order they were added, and a further poll finds nothing.
TEST(HeadlessPlatformTest, DeliversOnlyInjectedEventsInOrder) {
    auto platform = CreatePlatform(Headless());
    ASSERT_NE(platform, nullptr);
    std::vector<InputEvent> events;
    platform->PollEvents(events);
    EXPECT_TRUE(events.empty());

    platform->InjectEvent({.type = InputEvent::Type::PointerDown, .position = {5, 6}});
    platform->InjectEvent({.type = InputEvent::Type::PointerUp, .position = {7, 8}});
    platform->PollEvents(events);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, InputEvent::Type::PointerDown);
    EXPECT_EQ(events[1].position, Vector2(7, 8));
    events.clear();
    platform->PollEvents(events);
    EXPECT_TRUE(events.empty());
}

TEST(HeadlessPlatformTest, VibrateLogsAndImagesRoundTrip) {
    auto platform = CreatePlatform(Headless(16, 16));
    ASSERT_NE(platform, nullptr);
    LogCapture log;
    platform->Vibrate(40);
    EXPECT_TRUE(log.Contains(LogLevel::Log, "Vibrate 40 ms"));

    platform->renderer().Clear(Color(1, 0, 0));
    Image shot = platform->renderer().ReadPixels();
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("platform_shot_" + std::to_string(::getpid()) + ".png"))
                                 .string();
    // PNG is lossless, so the loaded bytes must equal the saved ones exactly. After the file is
    // removed, loading the same path must give an empty result.
    ASSERT_TRUE(platform->SavePng(shot, path));
    auto loaded = platform->LoadImage(path);
    std::remove(path.c_str());
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->rgba, shot.rgba);
    EXPECT_FALSE(platform->LoadImage(path).has_value());
}

// A zero width must give a null platform and a logged reason.
TEST(HeadlessPlatformTest, BadSizeFailsWithAnError) {
    LogCapture log;
    EXPECT_EQ(CreatePlatform(Headless(0, 100)), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "positive size"));
}

// A missing catalogue is reported but not fatal: creation succeeds and text still renders to a
// texture.
TEST(HeadlessPlatformTest, MissingFontCatalogueStillDrawsText) {
    PlatformOptions options = Headless();
    options.fontCatalogPath = "/nonexistent/fonts.json";
    LogCapture log;
    auto platform = CreatePlatform(options);
    ASSERT_NE(platform, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/fonts.json"));
    EXPECT_NE(platform->text().Render(HelloLabel()), nullptr);
}

// Opens a fresh window for each test. Skipping in SetUp() keeps the test body from running, so the
// bodies use platform without a null check.
class WindowPlatformTest : public ::testing::Test {
  protected:
    void SetUp() override {
        PlatformOptions options;
        options.width = 200;
        options.height = 100;
        options.audio = false;
        platform = SdlWindowPlatform::Create(options);
        if (!platform)
            GTEST_SKIP() << "no window under this video driver";
    }
    std::vector<InputEvent> Poll() {
        std::vector<InputEvent> events;
        platform->PollEvents(events);
        return events;
    }
    // Returns void because fatal gtest assertions need that. SDL_PushEvent() copies the event and
    // returns 1 when it was queued, so a local may be passed.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }

    std::unique_ptr<SdlWindowPlatform> platform;
};

TEST_F(WindowPlatformTest, WindowPixelsAreTheScreen) {
    EXPECT_FALSE(platform->headless());
    EXPECT_EQ(platform->screenWidth(), 200);
    EXPECT_EQ(platform->screenHeight(), 100);
    platform->renderer().Clear(Color(0, 1, 0));
    platform->renderer().FillRect({0, 0, 10, 10}, Color(1, 0, 0));
    // Read before Present(), because SDL leaves the back buffer's content undefined after
    // presenting.
    Image frame = platform->renderer().ReadPixels();
    EXPECT_EQ(frame.width, 200);
    EXPECT_EQ(frame.GetPixel(5, 5), Color(1, 0, 0));
    EXPECT_EQ(frame.GetPixel(50, 50), Color(0, 1, 0));
    platform->renderer().Present();
}

TEST_F(WindowPlatformTest, QueuedSdlEventsArriveAsInputEvents) {
    Poll();  // drop the window's own start-up events
    platform->InjectEvent({.type = InputEvent::Type::Escape});
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 12;
    e.button.y = 34;
    Push(e);
    // The button and position from the press are still in e, so the release happens at the same
    // place.
    e.type = SDL_MOUSEBUTTONUP;
    Push(e);
    e = {};
    e.type = SDL_QUIT;
    Push(e);
    auto events = Poll();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].type, InputEvent::Type::Escape);  // injected ones come first
    EXPECT_EQ(events[1].type, InputEvent::Type::PointerDown);
    EXPECT_EQ(events[1].position, Vector2(12, 34));
    EXPECT_EQ(events[2].type, InputEvent::Type::PointerUp);
    EXPECT_EQ(events[3].type, InputEvent::Type::Quit);
}

TEST_F(WindowPlatformTest, ResizeReportsAndAdoptsTheNewPixelSize) {
    Poll();
    SDL_SetWindowSize(platform->sdlWindow(), 300, 150);
    // The platform takes over the new size while handling events, so the size checks have to
    // follow this poll.
    auto events = Poll();
    // A resize may bring other window events with it, so the test searches for the Resize event
    // instead of expecting a position.
    auto resize = std::find_if(events.begin(), events.end(), [](const InputEvent& e) {
        return e.type == InputEvent::Type::Resize;
    });
    ASSERT_NE(resize, events.end());
    EXPECT_EQ(resize->width, 300);
    EXPECT_EQ(resize->height, 150);
    EXPECT_EQ(platform->screenWidth(), 300);
    EXPECT_EQ(platform->renderer().ReadPixels().height, 150);
}

}  // namespace
}  // namespace engine
