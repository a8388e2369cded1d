/*
 * Draws small scenes on offscreen SDL devices and checks single pixels read back with ReadPixels.
 * The fixture gives each of its tests a fresh 64 by 48 device cleared to black, so no clip,
 * texture copy or pixel carries over. Draws go into the current frame and Present ends it; the
 * texture copy tests depend on that, since a copy is made once a look repeats from one frame to
 * the next. Colours are compared through Near, as blending rounds to 8 bits.
 */
#include <gtest/gtest.h>

#include <array>

#include "Engine/Core/Debug.h"
#include "Engine/Render/SdlRenderDevice.h"
#include "Engine/Render/TextureCopyCache.h"

namespace engine {
namespace {

// Channel distance small enough for 8-bit rounding in SDL's blenders.
::testing::AssertionResult Near(Color actual, Color expected, float tolerance = 2.5f / 255) {
    // The worst of the four channels decides. The default of 2.5 / 255 accepts a drift of two
    // 8-bit steps and refuses three.
    float worst = std::max({std::fabs(actual.r - expected.r), std::fabs(actual.g - expected.g),
                            std::fabs(actual.b - expected.b), std::fabs(actual.a - expected.a)});
    if (worst <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << actual.r << ", " << actual.g << ", " << actual.b << ", " << actual.a
           << ") expected (" << expected.r << ", " << expected.g << ", " << expected.b << ", "
           << expected.a << ")";
}

Image Solid(int width, int height, Color color) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.SetPixel(x, y, color);
    }
    return image;
}

// A failed assertion in SetUp keeps GoogleTest from running the test body, so the tests can use
// the device without a null check.
class RenderDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        device = SdlRenderDevice::CreateOffscreen(64, 48);
        ASSERT_NE(device, nullptr);
        device->Clear(Color::black());
    }
    Color At(const Image& image, int x, int y) { return image.GetPixel(x, y); }

    std::unique_ptr<SdlRenderDevice> device;
};

TEST_F(RenderDeviceTest, FillRectBlendsByAlphaInsideItsBoundsOnly) {
    device->FillRect({10, 10, 20, 10}, Color(1, 0, 0));
    device->FillRect({20, 10, 20, 10}, Color(0, 0, 1, 0.5f));  // half over the red
    // Red covers columns 10 to 29 and blue columns 20 to 39. At x 25 half blue lies over red,
    // giving (0.5, 0, 0.5); at x 35 it lies over black, giving (0, 0, 0.5).
    Image frame = device->ReadPixels();
    ASSERT_EQ(frame.width, 64);
    ASSERT_EQ(frame.height, 48);
    EXPECT_TRUE(Near(At(frame, 12, 12), Color(1, 0, 0)));
    EXPECT_TRUE(Near(At(frame, 25, 15), Color(0.5f, 0, 0.5f)));
    EXPECT_TRUE(Near(At(frame, 35, 15), Color(0, 0, 0.5f)));
    EXPECT_TRUE(Near(At(frame, 9, 9), Color::black()));
    EXPECT_TRUE(Near(At(frame, 40, 15), Color::black()));  // right edge is exclusive
}

TEST_F(RenderDeviceTest, DrawTextureCopiesScalesAndTints) {
    Image image(2, 2);
    image.SetPixel(0, 0, Color(1, 0, 0));
    image.SetPixel(1, 0, Color(0, 1, 0));
    image.SetPixel(0, 1, Color(0, 0, 1));
    image.SetPixel(1, 1, Color(1, 1, 1, 0));  // transparent: the background shows
    auto texture = device->CreateTexture(image);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->height(), 2);
    device->Clear(Color(0.2f, 0.2f, 0.2f));

    // The source rectangle picks a single texel. If filtering reached past it, the neighbouring
    // texels would tint the far corner sampled at (7, 7).
    device->DrawTexture(*texture, {0, 0, 1, 1}, {0, 0, 8, 8}, Color::white());  // red texel, x8
    device->DrawTexture(*texture, {0, 0, 2, 2}, {20, 0, 2, 2}, Color::white());
    // The tint turns green into (0, 0.5, 0) at alpha 0.5. Over grey 0.2 that gives 0.5 * 0.5 + 0.2
    // * 0.5 = 0.35 in green and 0.1 in red and blue.
    device->DrawTexture(*texture, {1, 0, 1, 1}, {30, 0, 4, 4}, Color(1, 0.5f, 1, 0.5f));
    Image frame = device->ReadPixels();
    EXPECT_TRUE(Near(At(frame, 0, 0), Color(1, 0, 0)));
    EXPECT_TRUE(Near(At(frame, 7, 7), Color(1, 0, 0)));
    EXPECT_TRUE(Near(At(frame, 8, 8), Color(0.2f, 0.2f, 0.2f)));
    EXPECT_TRUE(Near(At(frame, 20, 0), Color(1, 0, 0)));
    EXPECT_TRUE(Near(At(frame, 21, 0), Color(0, 1, 0)));
    EXPECT_TRUE(Near(At(frame, 20, 1), Color(0, 0, 1)));
    EXPECT_TRUE(Near(At(frame, 21, 1), Color(0.2f, 0.2f, 0.2f)));
    // Green modulated to half, drawn at half alpha over grey.
    EXPECT_TRUE(Near(At(frame, 31, 1), Color(0.1f, 0.35f, 0.1f), 4.0f / 255));

    // Tint state must not leak into the next plain draw of the same texture.
    device->DrawTexture(*texture, {1, 0, 1, 1}, {40, 0, 4, 4}, Color::white());
    EXPECT_TRUE(Near(device->ReadPixels().GetPixel(41, 1), Color(0, 1, 0)));
}

// A sprite drawn with the same size and tint frame after frame comes from a prepared copy
// from the second frame on; it must look as the direct draw did.
TEST_F(RenderDeviceTest, SteadyLooksDrawFromCopiesThatMatchTheDirectDraw) {
    Image image(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x)
            image.SetPixel(x, y, x < 2 ? Color(1, 0.5f, 0) : Color(0, 1, 1, 0.5f));
    }
    auto texture = device->CreateTexture(image);
    ASSERT_NE(texture, nullptr);
    ASSERT_NE(device->textureCopies(), nullptr);
    struct Look {
        RectF dst;
        Color tint;
    };
    // The looks differ in size and tint, so each needs a copy of its own; that is why the copy
    // count below must equal looks.size().
    const std::array<Look, 3> looks = {{
        {{0, 0, 4, 4}, Color(0.5f, 1, 1)},           // tinted, same size
        {{8, 0, 16, 16}, Color::white()},            // scaled
        {{28, 0, 16, 16}, Color(1, 0.5f, 1, 0.5f)},  // scaled, tinted, faded
    }};
    std::array<Image, 2> frames;
    for (Image& frame : frames) {
        device->Clear(Color(0.2f, 0.2f, 0.2f));
        for (const Look& look : looks)
            device->DrawTexture(*texture, {0, 0, 4, 4}, look.dst, look.tint);
        // Read before Present, so each image holds its own finished frame. frames[0] shows the
        // direct draws and frames[1] the same draws made from copies.
        frame = device->ReadPixels();
        device->Present();
    }
    EXPECT_EQ(device->textureCopies()->copyCount(), looks.size());
    // Inside each half (away from the filtered seam) both frames show the same colours.
    for (int x : {0, 1, 3, 9, 10, 20, 22, 29, 30, 40, 42}) {
        // The seams sit at x 16 and x 36, midway across the two 16 pixel sprites. At four pixels
        // per texel the filter blends about two pixels to either side, and the sampled columns
        // stay clear of that.
        for (int y : {1, 3, 10}) {
            // The first sprite ends at row 3, so in its columns there is only background further
            // down.
            if (x < 4 && y > 3)
                continue;
            EXPECT_TRUE(Near(At(frames[1], x, y), At(frames[0], x, y))) << x << "," << y;
        }
    }
    // The left texel (1, 0.5, 0) times the tint (0.5, 1, 1), fully opaque, so the grey does not
    // show.
    EXPECT_TRUE(Near(At(frames[1], 1, 1), Color(0.5f, 0.5f, 0)));
    // The right texel stays (0, 1, 1) at alpha 0.5. Over grey 0.2 that is 0.1 in red and 0.5 + 0.1
    // = 0.6 in green and blue.
    EXPECT_TRUE(Near(At(frames[1], 3, 1), Color(0.1f, 0.6f, 0.6f)));
    // Tinted to (1, 0.25, 0) at half alpha over grey 0.2: 0.5 + 0.1 = 0.6, 0.125 + 0.1 = 0.225 and
    // 0 + 0.1 = 0.1.
    EXPECT_TRUE(Near(At(frames[1], 30, 8), Color(0.6f, 0.225f, 0.1f), 4.0f / 255));
}

// Bilinear copies read the colour of clear pixels at a picture's edge, so that colour must
// survive (no dark fringe around a white sprite).
TEST_F(RenderDeviceTest, ScaledCopiesKeepTheColourOfClearEdges) {
    Image image(2, 1);
    image.SetPixel(0, 0, Color(1, 1, 1));
    image.SetPixel(1, 0, Color(1, 1, 1, 0));
    auto texture = device->CreateTexture(image);
    // White over white stays white wherever the edge fades, unless black crept in.
    for (int frame = 0; frame < 3; ++frame) {
        // Repeating the frame lets the last one draw from copies. If the clear texel turned black,
        // a point halfway along the fade would be grey 0.5 at alpha 0.5, which makes 0.75 over
        // white and fails the check.
        device->Clear(Color::white());
        device->DrawTexture(*texture, {0, 0, 2, 1}, {0, 0, 8, 4}, Color::white());  // plain
        device->DrawTexture(*texture, {0, 0, 2, 1}, {0, 10, 16, 8}, Color::white());
        if (frame < 2)
            device->Present();
    }
    // Row 14 crosses the lower sprite, which fills rows 10 to 17 and columns 0 to 15, so the loop
    // walks through the whole fade.
    const Image frame = device->ReadPixels();
    for (int x = 0; x < 16; ++x)
        EXPECT_TRUE(Near(At(frame, x, 14), Color::white())) << x;
}

TEST_F(RenderDeviceTest, CopiesGoWithTheirTextureAndWhenUnused) {
    const Image red = Solid(2, 2, Color(1, 0, 0));
    const Image blue = Solid(2, 2, Color(0, 0, 1));
    auto texture = device->CreateTexture(red);
    // Two presented frames with the same look are enough to leave one copy in the cache.
    for (int frame = 0; frame < 2; ++frame) {
        device->DrawTexture(*texture, {0, 0, 2, 2}, {0, 0, 8, 8}, Color::white());
        device->Present();
    }
    ASSERT_EQ(device->textureCopies()->copyCount(), 1u);
    // A new texture drawn the same way never shows the old one's copy.
    texture = device->CreateTexture(blue);
    // The assignment releases the old texture, and its copy must leave the cache at that moment. A
    // red copy left behind would match the next draw in source rectangle, size and tint.
    EXPECT_EQ(device->textureCopies()->copyCount(), 0u);
    for (int frame = 0; frame < 2; ++frame) {
        device->DrawTexture(*texture, {0, 0, 2, 2}, {0, 0, 8, 8}, Color::white());
        device->Present();
    }
    // Reading after Present works because an offscreen device keeps its pixels, which
    // OffscreenFrameSurvivesPresent checks.
    EXPECT_TRUE(Near(At(device->ReadPixels(), 4, 4), Color(0, 0, 1)));
    EXPECT_GT(device->textureCopies()->bytes(), 0u);
    // The texture stays alive but is no longer drawn, so here the copy has to go through disuse.
    // The byte total must fall back to zero together with the count.
    for (int frame = 0; frame < 200; ++frame)
        device->Present();
    EXPECT_EQ(device->textureCopies()->copyCount(), 0u);
    EXPECT_EQ(device->textureCopies()->bytes(), 0u);
}

// A size seen once (a sprite in a scale tween) is drawn directly and costs no copy.
TEST_F(RenderDeviceTest, ChangingSizesAreDrawnWithoutCopies) {
    auto texture = device->CreateTexture(Solid(2, 2, Color(0, 1, 0)));
    for (int frame = 0; frame < 20; ++frame) {
        device->Clear(Color::black());
        // Sizes run from 4 to 23, so none comes up twice. Pixel (2, 2) lies inside even the
        // smallest square.
        const float size = 4.0f + static_cast<float>(frame);
        device->DrawTexture(*texture, {0, 0, 2, 2}, {0, 0, size, size}, Color::white());
        EXPECT_TRUE(Near(At(device->ReadPixels(), 2, 2), Color(0, 1, 0)));
        device->Present();
    }
    EXPECT_EQ(device->textureCopies()->copyCount(), 0u);
}

// The clear may be skipped under an opaque picture covering the screen, never otherwise.
TEST_F(RenderDeviceTest, ClearShowsWhereverThePictureDoesNot) {
    auto opaque = device->CreateTexture(Solid(2, 2, Color(0, 0, 1)));
    auto seeThrough = device->CreateTexture(Solid(2, 2, Color(0, 0, 1, 0.5f)));
    struct Case {
        const char* what;
        Texture* texture;
        RectF dst;
        Color tint;
        Color centre, corner;
    };
    const Color red(1, 0, 0), blue(0, 0, 1), purple(0.5f, 0, 0.5f);
    // The centre is read at (32, 24) and the corner at (1, 1). The partial picture starts at (8,
    // 8) and leaves the corner red. The see-through one overhangs the screen on all sides, which
    // shows that covering it is not enough to drop the clear.
    const std::array<Case, 4> cases = {{
        {"opaque, whole screen", opaque.get(), {0, 0, 64, 48}, Color::white(), blue, blue},
        {"opaque, part", opaque.get(), {8, 8, 48, 32}, Color::white(), blue, red},
        {"see-through", seeThrough.get(), {-4, -4, 72, 56}, Color::white(), purple, purple},
        {"faded", opaque.get(), {0, 0, 64, 48}, Color(1, 1, 1, 0.5f), purple, purple},
    }};
    for (const Case& c : cases) {
        // A white frame goes first so that a wrongly skipped red clear would show: half blue over
        // white is (0.5, 0.5, 1), not purple.
        device->Clear(Color::white());
        device->Present();
        device->Clear(red);
        device->DrawTexture(*c.texture, {0, 0, 2, 2}, c.dst, c.tint);
        const Image frame = device->ReadPixels();
        EXPECT_TRUE(Near(At(frame, 32, 24), c.centre)) << c.what;
        EXPECT_TRUE(Near(At(frame, 1, 1), c.corner)) << c.what;
        device->Present();
    }
    // A clear with nothing drawn after it still reaches the screen.
    device->Clear(red);
    // Reading back must show the clear even though no draw follows that could have made the device
    // carry it out.
    EXPECT_TRUE(Near(At(device->ReadPixels(), 5, 5), red));
}

TEST_F(RenderDeviceTest, DrawGeometryFillsTrianglesWithVertexColours) {
    const Color green(0, 1, 0);
    // The corners run clockwise from the top left, so indices 0, 1, 2 cover the half above the
    // diagonal and 0, 2, 3 the half below it.
    std::array<Vertex, 4> quad = {Vertex{{0, 0}, green, {0, 0}}, Vertex{{32, 0}, green, {1, 0}},
                                  Vertex{{32, 32}, green, {1, 1}}, Vertex{{0, 32}, green, {0, 1}}};
    std::array<int, 3> upperRight = {0, 1, 2};
    device->DrawGeometry(nullptr, quad, upperRight);
    Image frame = device->ReadPixels();
    EXPECT_TRUE(Near(At(frame, 28, 4), green));
    EXPECT_TRUE(Near(At(frame, 4, 28), Color::black()));

    // Textured: the whole quad samples a white texture tinted by the vertex colour.
    auto white = device->CreateTexture(Image(4, 4, Color::white()));
    const Color blue(0, 0, 1);
    // Moved 32 pixels to the right, the quad lands on pixels still black from SetUp, so blue there
    // can come only from the second draw.
    for (auto& v : quad) {
        v.color = blue;
        v.position.x += 32;
    }
    std::array<int, 6> both = {0, 1, 2, 0, 2, 3};
    device->DrawGeometry(white.get(), quad, both);
    frame = device->ReadPixels();
    EXPECT_TRUE(Near(At(frame, 36, 28), blue));
    EXPECT_TRUE(Near(At(frame, 60, 4), blue));
}

TEST_F(RenderDeviceTest, DrawGeometryRejectsIndicesOutOfRange) {
    LogCapture log;
    std::array<Vertex, 3> triangle = {Vertex{{0, 0}, Color::white(), {}},
                                      Vertex{{40, 0}, Color::white(), {}},
                                      Vertex{{0, 40}, Color::white(), {}}};
    // Index 7 points past the three vertices. Pixel (5, 5) lies inside the triangle those vertices
    // span, so black there shows that the call drew nothing.
    std::array<int, 3> bad = {0, 1, 7};
    device->DrawGeometry(nullptr, triangle, bad);
    EXPECT_TRUE(Near(device->ReadPixels().GetPixel(5, 5), Color::black()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "DrawGeometry"));
}

TEST_F(RenderDeviceTest, ClipDropsDrawingOutsideUntilCleared) {
    // The clip covers columns and rows 8 to 15, which makes x 7 the nearest column outside it on
    // the left.
    device->SetClip(RectF{8, 8, 8, 8});
    device->FillRect({0, 0, 64, 48}, Color(1, 1, 0));
    Image clipped = device->ReadPixels();
    EXPECT_TRUE(Near(At(clipped, 10, 10), Color(1, 1, 0)));
    EXPECT_TRUE(Near(At(clipped, 20, 20), Color::black()));
    EXPECT_TRUE(Near(At(clipped, 7, 10), Color::black()));

    device->SetClip(RectF{0, 0, 0, 0});  // empty: nothing at all is drawn
    device->FillRect({0, 0, 64, 48}, Color(1, 0, 1));
    // Yellow from the earlier fill is still there. An empty clip and no clip are different states:
    // the first blocks drawing, while std::nullopt lifts the limit.
    EXPECT_TRUE(Near(device->ReadPixels().GetPixel(10, 10), Color(1, 1, 0)));

    device->SetClip(std::nullopt);
    device->FillRect({0, 0, 64, 48}, Color(0, 1, 1));
    EXPECT_TRUE(Near(device->ReadPixels().GetPixel(40, 40), Color(0, 1, 1)));
}

TEST_F(RenderDeviceTest, OffscreenFrameSurvivesPresent) {
    device->FillRect({0, 0, 4, 4}, Color(1, 0, 0));
    device->Present();
    EXPECT_TRUE(Near(device->ReadPixels().GetPixel(1, 1), Color(1, 0, 0)));
}

TEST_F(RenderDeviceTest, BadTexturesAreRefusedWithAnError) {
    LogCapture log;
    EXPECT_EQ(device->CreateTexture(Image()), nullptr);
    // At four bytes per pixel, 4 by 4 pixels need 64 bytes. With 3 left, size and data disagree,
    // and an upload that trusted the size would read past the end.
    Image inconsistent(4, 4);
    inconsistent.rgba.resize(3);
    EXPECT_EQ(device->CreateTexture(inconsistent), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "CreateTexture"));
}

TEST(RenderDeviceLifetimeTest, TextureMayOutliveItsDevice) {
    // Declared outside the inner block, so the device is destroyed first. The texture must keep
    // its own size and must cope with the renderer being gone when it is released.
    std::shared_ptr<Texture> texture;
    {
        auto device = SdlRenderDevice::CreateOffscreen(8, 8);
        ASSERT_NE(device, nullptr);
        texture = device->CreateTexture(Image(2, 2, Color::white()));
        ASSERT_NE(texture, nullptr);
    }
    EXPECT_EQ(texture->width(), 2);
    texture.reset();  // must not touch the freed renderer (ASan checks)
}

TEST(RenderDeviceLifetimeTest, OffscreenRejectsBadSize) {
    LogCapture log;
    // One side of zero is enough for a refusal, which comes back as a null device plus an error
    // line.
    EXPECT_EQ(SdlRenderDevice::CreateOffscreen(0, 10), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "positive size"));
}

}  // namespace
}  // namespace engine
