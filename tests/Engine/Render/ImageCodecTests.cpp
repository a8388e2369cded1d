/*
 * Checks that images survive a trip through a PNG file byte for byte and that bad input gives an
 * empty result or false. Pixels go from a device or a hand-built Image through SavePng into a
 * temporary file and back through Load. The failure test also counts the lines that were logged.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Engine/Core/Debug.h"
#include "Engine/Render/ImageCodec.h"
#include "Engine/Render/SdlRenderDevice.h"

namespace engine {
namespace {

// The process id keeps test processes running side by side off each other's files: with id 42,
// shot.png becomes engine_render_42_shot.png.
std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            ("engine_render_" + std::to_string(::getpid()) + "_" + name))
        .string();
}

TEST(ImageCodecTest, ScreenshotRoundTripsThroughPng) {
    auto device = SdlRenderDevice::CreateOffscreen(16, 12);
    ASSERT_NE(device, nullptr);
    device->Clear(Color(0.1f, 0.2f, 0.3f));
    device->FillRect({2, 3, 5, 4}, Color(1, 0.5f, 0));
    Image shot = device->ReadPixels();

    const std::string path = TempPath("shot.png");
    ASSERT_TRUE(ImageCodec::SavePng(shot, path));
    auto loaded = ImageCodec::Load(path);
    // Removed before the assertion, because a failed ASSERT returns at once and would leave the
    // file behind.
    std::remove(path.c_str());
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->width, 16);
    EXPECT_EQ(loaded->height, 12);
    EXPECT_EQ(loaded->rgba, shot.rgba);
}

TEST(ImageCodecTest, TranslucentPixelsKeepTheirAlpha) {
    Image image(3, 1);
    image.SetPixel(0, 0, Color(1, 0, 0, 0.25f));
    image.SetPixel(2, 0, Color(0, 0, 1, 1));
    const std::string path = TempPath("alpha.png");
    ASSERT_TRUE(ImageCodec::SavePng(image, path));
    auto loaded = ImageCodec::Load(path);
    std::remove(path.c_str());
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->rgba, image.rgba);
}

TEST(ImageCodecTest, MissingCorruptAndEmptyInputsFailCleanly) {
    LogCapture log;
    EXPECT_FALSE(ImageCodec::Load(TempPath("does-not-exist.png")).has_value());

    const std::string corrupt = TempPath("corrupt.png");
    {
        std::ofstream out(corrupt, std::ios::binary);
        out << "\x89PNG\r\n\x1a\n this is not really a png";
    }
    EXPECT_FALSE(ImageCodec::Load(corrupt).has_value());
    std::remove(corrupt.c_str());

    const uint8_t garbage[] = {1, 2, 3, 4, 5};
    EXPECT_FALSE(ImageCodec::Decode(garbage, "garbage").has_value());
    EXPECT_FALSE(ImageCodec::Decode({}, "nothing").has_value());
    EXPECT_FALSE(ImageCodec::SavePng(Image(), TempPath("empty.png")));
    EXPECT_FALSE(ImageCodec::SavePng(Image(2, 2), "/nonexistent-dir/x.png"));
    // Six calls above must fail, two each of Load, Decode and SavePng, and the log needs at least
    // as many lines.
    EXPECT_GE(log.Lines().size(), 6u);
}

}  // namespace
}  // namespace engine
