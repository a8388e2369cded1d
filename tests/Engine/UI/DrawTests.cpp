/*
 * Checks what the UI puts on the drawing device. A test builds images, masks or text under one
 * canvas, runs Frames, and reads the recorded draw calls with their rectangles, triangles and
 * clips. Positions are set from the canvas centre with y up, while device pixels run from the top
 * left with y down, so on the 1080 x 1920 screen canvas (0, 0) is device (540, 960). Widgets are
 * changed between frames and the calls read again, so later checks in a test can depend on the
 * state left by earlier ones.
 */
#include <cmath>

#include "Engine/Core/Mathf.h"
#include "Engine/UI/Mask.h"
#include "Engine/UI/RectMask2D.h"
#include "Engine/UI/Text.h"
#include "UITestSupport.h"

namespace engine {
namespace {

using UI::Image;

// engine::Image holds the sprite's source picture and is spelled out because plain Image here
// names the UI widget.
std::shared_ptr<const Sprite> MakeSprite(int w, int h, SpriteBorder border = {}) {
    return std::make_shared<const Sprite>("sprite", std::make_shared<const engine::Image>(w, h),
                                          border);
}

class DrawTest : public UIFixture {
  protected:
    DrawTest() { canvas = MakeCanvas("Canvas"); }
    GameObject* canvas;
};

TEST_F(DrawTest, AxisAlignedQuadsTakeTheFastPathAndTurnedOnesBecomeTriangles) {
    Image* image = MakeImage(canvas, "image", {100, 0}, {200, 100});
    image->set_sprite(MakeSprite(20, 10));
    Frames(1);
    ASSERT_EQ(device.calls.size(), 1u);
    EXPECT_EQ(device.calls[0].kind, DrawCall::Kind::Texture);
    EXPECT_EQ(device.calls[0].src, (RectF{0, 0, 20, 10}));
    // The centre is at 540 + 100 = 640, so half the width of 200 puts the left edge at 540; half
    // of 100 above 960 gives the top, 910.
    EXPECT_EQ(device.calls[0].dst, (RectF{540, 910, 200, 100}));

    image->rectTransform()->set_localEulerAngles({0, 0, 90});
    Frames(1);
    ASSERT_EQ(device.calls.size(), 1u);
    ASSERT_EQ(device.calls[0].kind, DrawCall::Kind::Geometry);
    EXPECT_EQ(device.calls[0].indices.size(), 6u);
    EXPECT_NEAR(device.calls[0].Area(), 200 * 100, 1e-2);
    const Vector2 centre = device.calls[0].Centroid();
    EXPECT_NEAR(centre.x, 640, 1e-3);
    EXPECT_NEAR(centre.y, 960, 1e-3);
    // Turned a quarter, the quad is 100 wide and 200 tall on screen.
    float minX = 1e9, maxX = -1e9;
    for (const Vertex& v : device.calls[0].vertices)
        minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
    EXPECT_NEAR(maxX - minX, 100, 1e-3);

    // A mirrored quad cannot go through DrawTexture either.
    image->rectTransform()->set_localEulerAngles({0, 0, 0});
    image->rectTransform()->set_localScale({-1, 1, 1});
    Frames(1);
    EXPECT_EQ(device.calls[0].kind, DrawCall::Kind::Geometry);

    // preserveAspect fits the 2:1 sprite in the middle of a square rect.
    image->rectTransform()->set_localScale({1, 1, 1});
    image->rectTransform()->set_sizeDelta({200, 200});
    image->preserveAspect = true;
    Frames(1);
    // 200 wide at 2:1 is 100 high, centred in the square, hence the same rectangle as at the
    // start.
    EXPECT_EQ(device.calls[0].dst, (RectF{540, 910, 200, 100}));

    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform()->sizeDelta(), (Vector2{20, 10}));
}

TEST_F(DrawTest, SlicedImageKeepsItsBorderAtSize) {
    Image* image = MakeImage(canvas, "panel", {0, 0}, {100, 60});
    image->set_sprite(MakeSprite(30, 30, {10, 10, 10, 10}));
    image->type = Image::Type::Sliced;
    Frames(1);
    // Four corners, four edges and the centre. Cells run left to right within a row, so 0 is
    // bottom left, 4 the centre and 8 top right.
    ASSERT_EQ(device.calls.size(), 9u);
    // Rows draw bottom first; the first cell is the bottom-left corner.
    const float left = 540 - 50, top = 960 - 30;
    EXPECT_EQ(device.calls[0].dst, (RectF{left, top + 50, 10, 10}));
    // Texture y runs down, so the bottom border of the 30-pixel sprite starts at row 20.
    EXPECT_EQ(device.calls[0].src, (RectF{0, 20, 10, 10}));
    EXPECT_EQ(device.calls[4].dst, (RectF{left + 10, top + 10, 80, 40}));
    EXPECT_EQ(device.calls[4].src, (RectF{10, 10, 10, 10}));
    EXPECT_EQ(device.calls[8].dst, (RectF{left + 90, top, 10, 10}));
    EXPECT_EQ(device.calls[8].src, (RectF{20, 0, 10, 10}));
    EXPECT_NEAR(device.CoveredArea(), 100 * 60, 1e-3);

    image->fillCenter = false;
    Frames(1);
    EXPECT_EQ(device.calls.size(), 8u);

    // Borders wider than the rect shrink to fit it.
    image->fillCenter = true;
    image->rectTransform()->set_sizeDelta({10, 60});
    Frames(1);
    // The two borders need 20 but have 10, so they are halved to 5 and the middle column has no
    // width left.
    EXPECT_EQ(device.calls[0].dst.w, 5);
    EXPECT_NEAR(device.CoveredArea(), 10 * 60, 1e-3);
}

TEST_F(DrawTest, MirroredSlicedImageCellsMeetOnWholePixelsAtFractionalScales) {
    // 720 x 1280 scales the 1080 x 1920 canvas by 2/3; a mirrored window draws triangles.
    Screen::SetSize(720, 1280);
    device.Resize(720, 1280);
    GameObject* mirror = GameObject::Create("Mirror", canvas);
    mirror->transform()->set_localScale({-1, 1, 1});
    // With these numbers the raw edges miss the pixel grid: the centre is at 360 - 13.3 * 2 / 3 =
    // 351.13 and half the width is 100.33, giving edges near 250.8 and 451.47.
    Image* image = MakeImage(mirror, "band", {13.3f, 7.1f}, {301, 127});
    image->set_sprite(MakeSprite(30, 30, {10, 10, 10, 10}));
    image->type = Image::Type::Sliced;
    Frames(1);
    ASSERT_EQ(device.calls.size(), 9u);
    float minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const DrawCall& call : device.calls) {
        ASSERT_EQ(call.kind, DrawCall::Kind::Geometry);
        for (const Vertex& v : call.vertices) {
            EXPECT_EQ(v.position.x, std::round(v.position.x));
            EXPECT_EQ(v.position.y, std::round(v.position.y));
            minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
            minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
        }
    }
    // No gap and no overlap: the cells tile the snapped box exactly.
    EXPECT_NEAR(device.CoveredArea(), (maxX - minX) * (maxY - minY), 1e-3);
    // 301 units are 200.67 pixels; rounding moves either edge by half a pixel at most, so the
    // width may be off by 1.
    EXPECT_NEAR(maxX - minX, 301 * 2.0f / 3, 1.0f);
    // Mirrored about the canvas centre: the band's centre lies left of it.
    EXPECT_NEAR((minX + maxX) / 2, 360 - 13.3f * 2 / 3, 1.0f);
}

// One row of the fill table. What origin means depends on the method: 0 is left for Horizontal,
// but bottom for Vertical and Radial360. The covered fraction is measured by area, which for a
// radial fill can differ from amount.
struct FillCase {
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float coveredFraction;
    Vector2 centroid;  // in the 100 x 100 image's unit square, y up; {-1,-1}: not checked
};

TEST_F(DrawTest, FilledImageCoversTheFilledPart) {
    using M = Image::FillMethod;
    // A tenth of a turn is 36 degrees. From the middle of the unit square down to its bottom edge
    // is 0.5, so the sweep covers a triangle with legs 0.5 and 0.5 * tan 36, an area of 0.125 *
    // tan 36, about 0.091.
    const float tan36 = std::tan(36 * Mathf::Deg2Rad);
    const FillCase cases[] = {
        {M::Horizontal, 0, true, 0.3f, 0.3f, {0.15f, 0.5f}},
        {M::Horizontal, 1, true, 0.3f, 0.3f, {0.85f, 0.5f}},
        {M::Vertical, 0, true, 0.25f, 0.25f, {0.5f, 0.125f}},
        {M::Vertical, 1, true, 0.25f, 0.25f, {0.5f, 0.875f}},
        {M::Radial360, 0, true, 0.25f, 0.25f, {0.25f, 0.25f}},   // bottom, towards the left
        {M::Radial360, 0, false, 0.25f, 0.25f, {0.75f, 0.25f}},  // bottom, towards the right
        {M::Radial360, 2, true, 0.5f, 0.5f, {0.75f, 0.5f}},      // top, over the right half
        {M::Radial360, 0, true, 0.125f, 0.125f, {-1, -1}},
        {M::Radial360, 0, true, 0.1f, 0.125f * tan36, {-1, -1}},
        {M::Radial360, 1, true, 0.75f, 0.75f, {-1, -1}},
        {M::Radial360, 3, false, 1.0f, 1.0f, {0.5f, 0.5f}},
        {M::Radial180, 0, true, 0.5f, 0.5f, {-1, -1}},
        {M::Radial90, 0, true, 0.5f, 0.5f, {1 / 3.0f, 2 / 3.0f}},  // from the left edge
        {M::Radial90, 0, true, 0.0f, 0.0f, {-1, -1}},
    };
    Image* image = MakeImage(canvas, "fill", {0, 0}, {100, 100});
    image->type = Image::Type::Filled;
    for (const FillCase& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->set_fillAmount(c.amount);
        Frames(1);
        SCOPED_TRACE(::testing::Message() << "method " << static_cast<int>(c.method) << " origin "
                                          << c.origin << " amount " << c.amount);
        EXPECT_NEAR(device.CoveredArea() / 10000, c.coveredFraction, 1e-4);
        if (c.centroid.x >= 0 && !device.calls.empty()) {
            const Vector2 centre = device.calls[0].Centroid();  // device space, y down
            // The image spans x 490 to 590 and y 910 to 1010 on the device. Horizontal at 0.3 from
            // the left covers 490 to 520, whose centre 505 gives 0.15; y is measured up from the
            // bottom edge, 1010, to match the table.
            EXPECT_NEAR((centre.x - 490) / 100, c.centroid.x, 1e-3);
            EXPECT_NEAR((1010 - centre.y) / 100, c.centroid.y, 1e-3);
        }
    }
    image->set_fillAmount(1.5f);
    EXPECT_EQ(image->fillAmount(), 1);
    image->set_fillAmount(-2);
    EXPECT_EQ(image->fillAmount(), 0);
    // NaN compares false with both limits, so an ordinary clamp would let it through; here it must
    // end as 0.
    image->set_fillAmount(NAN);
    EXPECT_EQ(image->fillAmount(), 0);
}

TEST_F(DrawTest, MasksClipTheirChildrenAndCullWhatLiesOutside) {
    GameObject* viewport = MakeImage(canvas, "viewport", {0, 0}, {200, 200})->gameObject();
    viewport->AddComponent<Mask>()->showMaskGraphic = false;
    // Spans x 490 to 690 and so sticks out past the viewport's right edge at 640; it is still
    // drawn, and the clip does the cutting.
    MakeImage(viewport, "inside", {50, 0}, {200, 50});
    // 500 up puts it at device y 435 to 485, wholly above the viewport's top at 860.
    MakeImage(viewport, "outside", {0, 500}, {50, 50});
    Image* after = MakeImage(canvas, "after", {0, 0}, {10, 10});
    Frames(1);
    ASSERT_EQ(device.calls.size(), 2u);  // the hidden mask graphic and the culled child are gone
    EXPECT_EQ(device.calls[0].clip, (RectF{440, 860, 200, 200}));
    EXPECT_EQ(device.calls[1].dst, (RectF{535, 955, 10, 10}));
    EXPECT_FALSE(device.calls[1].clip.has_value());
    EXPECT_FALSE(device.clip.has_value());  // the frame ends unclipped
    (void)after;

    // Nested clips intersect.
    GameObject* inner = GameObject::Create("inner", viewport);
    inner->transform()->set_anchoredPosition({100, 0});
    inner->transform()->set_sizeDelta({100, 100});
    inner->AddComponent<RectMask2D>();
    MakeImage(inner, "deep", {0, 0}, {100, 100});
    Frames(1);
    ASSERT_EQ(device.calls.size(), 3u);
    // The inner rect spans x 590 to 690 and the viewport ends at 640, which leaves 50 of its 100;
    // in y it fits whole.
    EXPECT_EQ(device.calls[1].clip, (RectF{590, 910, 50, 100}));
}

TEST_F(DrawTest, TextIsLaidOutOnceAndPlacedByAlignment) {
    GameObject* label = GameObject::Create("label", canvas);
    label->transform()->set_sizeDelta({400, 100});  // device x 340..740, y 910..1010
    auto* caption = label->AddComponent<Text>();
    caption->set_text("Hello");
    caption->set_fontSize(40);
    caption->set_alignment(TextAnchor::LowerRight);
    Frames(3);
    EXPECT_EQ(text.renders, 1);  // cached while nothing changes
    ASSERT_EQ(device.calls.size(), 1u);
    // The test renderer makes Hello 100 x 40 at size 40, that is 20 a letter. Lower right puts it
    // at x 740 - 100 and y 1010 - 40.
    EXPECT_EQ(device.calls[0].dst, (RectF{640, 970, 100, 40}));
    EXPECT_EQ(text.lastBlock.fontSize, 40);
    EXPECT_EQ(text.lastBlock.maxWidth, 400);
    EXPECT_EQ(text.lastBlock.align, HorizontalAlign::Right);

    const std::pair<TextAnchor, RectF> placements[] = {
        {TextAnchor::UpperLeft, {340, 910, 100, 40}},
        {TextAnchor::MiddleCenter, {490, 940, 100, 40}},
        {TextAnchor::LowerLeft, {340, 970, 100, 40}},
        {TextAnchor::UpperRight, {640, 910, 100, 40}},
    };
    for (const auto& [anchor, expected] : placements) {
        caption->set_alignment(anchor);
        Frames(1);
        EXPECT_EQ(device.calls[0].dst, expected) << static_cast<int>(anchor);
    }
    const int rendersBefore = text.renders;

    // A fade changes only the tint; a new colour is a new block.
    caption->set_color(Color(1, 1, 1, 0.5f));
    Frames(1);
    EXPECT_EQ(text.renders, rendersBefore);
    EXPECT_FLOAT_EQ(device.calls[0].color.a, 0.5f);
    caption->set_color(Color(1, 0, 0, 0.5f));
    Frames(1);
    EXPECT_EQ(text.renders, rendersBefore + 1);
    // The run has alpha 1 although the colour has 0.5: alpha is applied when drawing, which is why
    // the fade above needed no new render.
    EXPECT_EQ(text.lastBlock.runs, (std::vector<TextRun>{{"Hello", Color(1, 0, 0, 1)}}));

    // Wrapping lays out at the rect's width; overflow on one line.
    caption->set_text(std::string(30, 'x'));
    Frames(1);
    EXPECT_EQ(text.lastBlock.maxWidth, 400);
    // 30 letters at 20 need 600, which does not fit in 400, so there are two lines of 40.
    EXPECT_EQ(device.calls[0].dst.h, 80);
    caption->set_horizontalOverflow(HorizontalWrapMode::Overflow);
    Frames(1);
    // 0 stands for no width limit.
    EXPECT_EQ(text.lastBlock.maxWidth, 0);
    EXPECT_EQ(device.calls[0].dst.w, 600);

    // On a half-size screen the text is rasterised at half size, not scaled down.
    Screen::SetSize(540, 960);
    device.Resize(540, 960);
    Frames(1);
    EXPECT_EQ(text.lastBlock.fontSize, 20);
    // The scale of 0.5 turns size 40 into 20, so a letter takes 10 and 30 letters take 300.
    EXPECT_EQ(device.calls[0].dst.w, 300);

    caption->set_text("a<color=blue>b</color>");
    Frames(1);
    EXPECT_EQ(text.lastBlock.runs.size(), 2u);
    caption->set_supportRichText(false);
    Frames(1);
    // With rich text off the tags are plain characters in one run, in the red set above and
    // opaque.
    EXPECT_EQ(text.lastBlock.runs,
              (std::vector<TextRun>{{"a<color=blue>b</color>", Color(1, 0, 0, 1)}}));

    caption->set_text("");
    Frames(1);
    EXPECT_TRUE(device.calls.empty());
}

}  // namespace
}  // namespace engine
