// Labels laid out with real fonts: best fit, words kept whole, and nothing drawn outside
// the label's rect, across scripts.
#include <cmath>

#include "Engine/Render/SdlTextRenderer.h"
#include "Engine/UI/Text.h"
#include "UITestSupport.h"

namespace engine {
namespace {

// Joins a 1080 x 1920 recording device, the catalogue's real fonts and a UI renderer to the scene
// loop. A test builds a label, runs a frame and reads the blit from device.calls, which it treats
// as holding the last frame's draws.
class TextFitTest : public SceneFixture {
  protected:
    TextFitTest()
        : device(1080, 1920),
          fonts(device, FontCatalog::Load(FontCatalog::DefaultPath())),
          renderer(device, fonts) {
        Screen::SetSize(1080, 1920);
        // The tests look at device.calls right after a frame, so each frame has to draw even if
        // nothing changed.
        renderer.mode = UIRenderer::Mode::EveryFrame;
        loop.AddSystem(&renderer);
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
    }

    // Only the size is set on the transform, so the label stays at the default centred placement
    // that OnScreen() assumes.
    Text* Label(const std::string& content, int fontSize, Vector2 box) {
        GameObject* object = GameObject::Create("Label", canvas);
        object->transform()->set_sizeDelta(box);
        auto* label = object->AddComponent<Text>();
        label->set_font("title");
        label->set_fontSize(fontSize);
        label->set_alignment(TextAnchor::MiddleCenter);
        label->set_text(content);
        return label;
    }

    // The label's rect on the 1080 x 1920 screen (y down), as the device sees it.
    static RectF OnScreen(Vector2 box) {
        // Centres the box on the screen: 190 x 120 gives x = (1080 - 190) / 2 = 445 and y = (1920
        // - 120) / 2 = 900.
        return {(1080 - box.x) / 2, (1920 - box.y) / 2, box.x, box.y};
    }

    // The order of these members matters: fonts is built from device and renderer from both, and
    // C++ initialises members in declaration order and destroys them in reverse.
    RecordingDevice device;
    SdlTextRenderer fonts;
    UIRenderer renderer;
    GameObject* canvas;
};

TEST_F(TextFitTest, LabelsFitTheirBoxInEveryScript) {
    // The expected sizes are inclusive bounds. Equal bounds demand an exact size, as 36 to 36 for
    // a text that already fits; a range below the set size, as 14 to 33 for 34, demands shrinking
    // without tying the test to exact glyph widths.
    struct Case {
        const char* name;
        std::string text;
        int fontSize;
        Vector2 box;
        bool bestFit;
        int minSize;
        int expectedMin, expectedMax;  // pixel size drawn
        int maxLines;
    };
    const Case cases[] = {
        {"fits at its set size", "Score", 36, {320, 50}, true, 10, 36, 36, 1},
        {"word longer than the box shrinks", "Configurações", 34, {190, 120}, true, 10, 14, 33, 1},
        {"two words take two lines before shrinking",
         "Mga Setting",
         34,
         {190, 120},
         true,
         10,
         34,
         34,
         2},
        {"digits only shrink, never wrap", "131072", 54, {160, 160}, true, 10, 20, 53, 1},
        {"big number with suffix", "2048K", 56, {120, 160}, true, 10, 20, 55, 1},
        {"thai words", "เสียงประกอบ", 48, {200, 160}, true, 10, 20, 48, 2},
        {"arabic presentation forms", "ﺍﻹﻋﺪﺍﺩﺍﺕ", 48, {150, 80}, true, 10, 20, 47, 1},
        {"mixed scripts", "Score 500 คะแนน 你好", 40, {220, 120}, true, 10, 16, 40, 3},
        {"single character in a tiny box", "W", 60, {20, 20}, true, 8, 8, 24, 1},
        {"stops at its minimum", "Configurações", 34, {60, 40}, true, 20, 20, 20, 3},
        {"without best fit the size stays", "Configurações", 34, {190, 120}, false, 10, 34, 34, 3},
        {"without best fit a number is clipped, not cut",
         "1310720",
         54,
         {160, 160},
         false,
         10,
         54,
         54,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Text* label = Label(c.text, c.fontSize, c.box);
        label->set_resizeTextForBestFit(c.bestFit);
        label->set_resizeTextMinSize(c.minSize);
        Frames(1);
        EXPECT_GE(label->drawnPixelSize(), c.expectedMin);
        EXPECT_LE(label->drawnPixelSize(), c.expectedMax);
        ASSERT_EQ(device.calls.size(), 1u);
        const RectF drawn = device.calls[0].dst;
        const RectF box = OnScreen(c.box);
        EXPECT_GE(drawn.x, box.x);
        EXPECT_GE(drawn.y, box.y);
        EXPECT_LE(drawn.x + drawn.w, box.x + box.w);
        EXPECT_LE(drawn.y + drawn.h, box.y + box.h);
        // The source keeps the texture's scale: clipping drops pixels, never squeezes them.
        EXPECT_EQ(device.calls[0].src.w, drawn.w);
        EXPECT_EQ(device.calls[0].src.h, drawn.h);
        TextBlock block;
        // Lays the same text out again at the size that was drawn and at the box's width, to learn
        // how many lines it took.
        block.runs = {{c.text, Color::white()}};
        block.font = "title";
        block.fontSize = label->drawnPixelSize();
        block.maxWidth = c.box.x;
        // Words may be cut only without best fit or once shrinking has reached the minimum.
        // "Configurações" in the 60 x 40 box stops at 20, its minimum, so it may break over up to
        // 3 lines; in the 190 x 120 box it ends at 14 or more, above its minimum of 10, and has to
        // stay whole on one line.
        block.cutLongWords = !c.bestFit || label->drawnPixelSize() == c.minSize;
        EXPECT_LE(fonts.LineCount(block), c.maxLines);
        // Takes this label out of the next pass, which expects exactly one draw call.
        label->gameObject()->SetActive(false);
    }
}

TEST_F(TextFitTest, BestFitFollowsItsTextAndBoxAndStaysCached) {
    Text* label = Label("Settings", 40, {200, 60});
    label->set_resizeTextForBestFit(true);
    Frames(1);
    EXPECT_EQ(label->drawnPixelSize(), 40);
    label->set_text("Configurações");
    Frames(1);
    const int shrunk = label->drawnPixelSize();
    EXPECT_LT(shrunk, 40);
    // The number of cached layouts stands in for layout work: it must not grow over frames in
    // which text, size and box stay the same.
    const size_t blocks = fonts.cachedBlocks();
    Frames(3);  // nothing changed: no new layout
    EXPECT_EQ(fonts.cachedBlocks(), blocks);
    EXPECT_EQ(label->drawnPixelSize(), shrunk);
    label->transform()->set_sizeDelta({600, 60});  // room again: back to the set size
    Frames(1);
    EXPECT_EQ(label->drawnPixelSize(), 40);
    // On a half-size screen the range halves with it.
    Screen::SetSize(540, 960);
    device.Resize(540, 960);
    // Returns to the box that produced the shrunk size, so the screen is the only thing that
    // differs in the comparison.
    label->transform()->set_sizeDelta({200, 60});
    Frames(1);
    // Pixel sizes are whole numbers, so half of an odd size falls between two of them: from 27,
    // both 13 and 14 lie within 1 of 13.5.
    EXPECT_NEAR(label->drawnPixelSize(), shrunk / 2.0, 1.0);
    // The screen size is static and would outlive this test, so it is put back.
    Screen::SetSize(1080, 1920);
}

TEST_F(TextFitTest, OverflowModesLetTextLeaveTheBoxOnPurpose) {
    Text* label = Label("Configurações", 60, {100, 30});
    label->set_horizontalOverflow(HorizontalWrapMode::Overflow);
    label->set_verticalOverflow(VerticalWrapMode::Overflow);
    Frames(1);
    ASSERT_EQ(device.calls.size(), 1u);
    EXPECT_GT(device.calls[0].dst.w, 100);
    EXPECT_GT(device.calls[0].dst.h, 30);
    // Only the vertical mode changes, which shows the axes are independent: the height now stays
    // within 30 while the width still runs past 100.
    label->set_verticalOverflow(VerticalWrapMode::Truncate);
    Frames(1);
    EXPECT_GT(device.calls[0].dst.w, 100);
    EXPECT_LE(device.calls[0].dst.h, 30);
}

}  // namespace
}  // namespace engine
