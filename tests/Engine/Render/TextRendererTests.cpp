/*
 * Renders text with real fonts and checks sizes, ink, line counts, caching and font fallback, then
 * how font catalogues are parsed and loaded. A FontCatalog lists font files per family and goes to
 * an SdlTextRenderer, which turns a TextBlock into a texture with Render, an image with
 * RenderImage or a size with Measure. Rendered textures are kept in a cache bounded by entry count
 * and bytes. Pixel checks use ranges instead of exact values, since glyph shapes depend on the
 * fonts. A LogCapture has to exist before the call whose messages it checks.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Debug.h"
#include "Engine/Render/SdlRenderDevice.h"
#include "Engine/Render/SdlTextRenderer.h"
#include "Engine/Render/TextLayout.h"

namespace engine {
namespace {

// Builds a block with a single white run. Width limit, alignment and line spacing keep their
// TextBlock defaults unless a test sets them afterwards.
TextBlock Block(std::string text, std::string font = "body", int sizePx = 32) {
    TextBlock block;
    block.runs = {{std::move(text), Color::white()}};
    block.font = std::move(font);
    block.fontSize = sizePx;
    return block;
}

// Walks the alpha bytes, at offsets 3, 7, 11 and so on, and counts pixels more than half opaque,
// so faint antialiased edges are left out.
int InkPixels(const Image& image) {
    int ink = 0;
    for (size_t i = 3; i < image.rgba.size(); i += 4)
        ink += image.rgba[i] > 128;
    return ink;
}

// Ink column range over rows [top, bottom).
std::pair<int, int> InkColumns(const Image& image, int top, int bottom) {
    // These start values survive when no ink is found, so the result has min above max; callers
    // can test for that before using the range.
    int minX = image.width, maxX = -1;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.GetPixel(x, y).a > 0.5f) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
        }
    }
    return {minX, maxX};
}

class TextRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        device = SdlRenderDevice::CreateOffscreen(64, 64);
        ASSERT_NE(device, nullptr);
        text = std::make_unique<SdlTextRenderer>(*device,
                                                 FontCatalog::Load(FontCatalog::DefaultPath()));
    }
    // Members are destroyed in reverse order of declaration, so the renderer goes before the
    // device it was built on. Keep this order.
    std::unique_ptr<SdlRenderDevice> device;
    std::unique_ptr<SdlTextRenderer> text;
};

struct ScriptSample {
    const char* name;
    const char* utf8;
};
// The decomposed Vietnamese row spells its accents as separate combining marks, so the fonts must
// provide those marks as characters of their own.
constexpr ScriptSample kScripts[] = {
    {"Latin", "Hello"},
    {"Vietnamese", "Tiếng Việt"},
    {"Vietnamese decomposed", "Tie\xCC\x82\xCC\x81ng Vie\xCC\xA3\xCC\x82t"},  // stacked marks
    {"Arabic presentation forms", "ﻣﺮﺣﺒﺎ"},
    {"CJK", "你好世界"},
    {"Thai", "ภาษาไทย"},
    {"Mixed", "Score 你好 ﻣﺮﺣﺒﺎ ภาษาไทย Việt"},
};

TEST_F(TextRendererTest, EveryScriptHasRealGlyphsInEveryFamily) {
    LogCapture log;
    for (const std::string family : {"body", "title"}) {
        FontFallback& chain = text->FallbackFor(family);
        for (const auto& sample : kScripts) {
            SCOPED_TRACE(family + " / " + sample.name);
            for (char32_t c : TextLayout::DecodeUtf8(sample.utf8)) {
                if (c == U' ')
                    continue;
                // A valid index does not by itself prove that a glyph exists, so Provides then
                // asks whether that font really holds the character.
                int index = chain.FontIndexFor(c);
                ASSERT_GE(index, 0);
                EXPECT_TRUE(chain.Provides(index, c))
                    << "no glyph for U+" << std::hex << static_cast<unsigned>(c);
            }
            auto texture = text->Render(Block(sample.utf8, family));
            ASSERT_NE(texture, nullptr);
            EXPECT_GT(texture->width(), 0);
            EXPECT_GT(texture->height(), 0);
            // A texture with a size could still be blank, so the image of the same block must also
            // contain a fair amount of ink.
            EXPECT_GT(InkPixels(text->RenderImage(Block(sample.utf8, family))), 50);
        }
    }
    // The capture spans both families and all samples, so a single such message anywhere fails the
    // test.
    EXPECT_FALSE(log.Contains("has a glyph")) << "some character fell back to a missing box";
}

TEST_F(TextRendererTest, FontsOpenOnlyWhenACharacterNeedsThem) {
    EXPECT_EQ(text->openFontCount(), 0u);
    text->Render(Block("Hello"));
    EXPECT_EQ(text->openFontCount(), 1u);
    text->Render(Block("你好"));
    // How many fonts open depends on the order of the catalogue, so the test asks only for more
    // than the one that served the Latin text.
    EXPECT_GT(text->openFontCount(), 1u);
}

TEST_F(TextRendererTest, MeasureMatchesTheRenderedTexture) {
    TextBlock block = Block("Measure me\nplease", "title", 28);
    // Measured before anything is rendered, so the answer cannot come from an earlier Render of
    // this block. It must still match the texture exactly.
    Vector2 size = text->Measure(block);
    auto texture = text->Render(block);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(size,
              Vector2(static_cast<float>(texture->width()), static_cast<float>(texture->height())));
    EXPECT_EQ(text->LineCount(block), 2);
}

TEST_F(TextRendererTest, NarrowWidthWrapsIntoMoreLinesForEveryScript) {
    const char* paragraphs[] = {
        "The quick brown fox jumps over the lazy dog",
        "你好世界你好世界你好世界你好世界",
        "ภาษาไทยภาษาไทยภาษาไทยภาษาไทย",
        "Tiếng Việt có dấu chồng lên nhau",
    };
    for (const char* paragraph : paragraphs) {
        SCOPED_TRACE(paragraph);
        TextBlock wide = Block(paragraph);
        TextBlock narrow = wide;
        // At 32 pixels a full-width character is about 32 wide, so 160 holds five and the sixteen
        // Chinese characters take four lines. The Chinese and Thai samples have no spaces and must
        // break between characters.
        narrow.maxWidth = 160;
        EXPECT_EQ(text->LineCount(wide), 1);
        EXPECT_GE(text->LineCount(narrow), 3);
        Vector2 narrowSize = text->Measure(narrow);
        EXPECT_LE(narrowSize.x, 160);
        EXPECT_GT(narrowSize.y, text->Measure(wide).y * 2);
    }
}

TEST_F(TextRendererTest, LineSpacingScalesTheGapBetweenLines) {
    TextBlock single = Block("one\ntwo");
    TextBlock doubled = single;
    doubled.lineSpacing = 2;
    float lineHeight = text->Measure(Block("one")).y;
    // Two lines have one gap, so doubling the spacing should add about one line height. The factor
    // 0.8 leaves room for fonts whose line step differs from the height of a single line.
    EXPECT_GT(text->Measure(doubled).y, text->Measure(single).y + lineHeight * 0.8f);
}

TEST_F(TextRendererTest, AlignmentPlacesShortLinesInsideTheBlock) {
    struct Case {
        HorizontalAlign align;
        const char* name;
    };
    for (const auto& c :
         {Case{HorizontalAlign::Left, "left"}, Case{HorizontalAlign::Center, "center"},
          Case{HorizontalAlign::Right, "right"}}) {
        SCOPED_TRACE(c.name);
        // The row of W sets the block's width, which leaves the narrow "i" free space to move in.
        TextBlock block = Block("i\nWWWWWWWW", "body", 40);
        block.align = c.align;
        Image image = text->RenderImage(block);
        ASSERT_FALSE(image.empty());
        // With two lines the first takes about the upper half. Stopping at two fifths, row 39 of
        // an image 100 high, keeps the wide second line out of the range.
        auto [minX, maxX] = InkColumns(image, 0, image.height * 2 / 5);  // the "i" line
        ASSERT_LE(minX, maxX);
        const int middle = (minX + maxX) / 2;
        switch (c.align) {
            case HorizontalAlign::Left:
                EXPECT_LT(maxX, image.width / 4);
                break;
            case HorizontalAlign::Center:
                // The middle of the "i" may be off by a tenth of the width, since glyphs carry
                // uneven space on their sides.
                EXPECT_NEAR(middle, image.width / 2, image.width / 10);
                break;
            case HorizontalAlign::Right:
                EXPECT_GT(minX, image.width * 3 / 4);
                break;
        }
    }
}

TEST_F(TextRendererTest, ColourRunsKeepTheirColours) {
    TextBlock block;
    block.runs = {{"MMMM", Color(1, 0, 0)}, {"MMMM", Color(0, 0, 1)}};
    Image image = text->RenderImage(block);
    ASSERT_FALSE(image.empty());
    // Sums of red and blue over opaque pixels in the left and the right third.
    float redLeft = 0, blueLeft = 0, redRight = 0, blueRight = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            Color c = image.GetPixel(x, y);
            // Skips the soft glyph edges, so the sums come from nearly solid ink.
            if (c.a < 0.9f)
                continue;
            // Both runs share one line and meet near the middle. Using just the outer thirds keeps
            // that border out of either sum.
            if (x < image.width / 3) {
                redLeft += c.r;
                blueLeft += c.b;
            } else if (x > image.width * 2 / 3) {
                redRight += c.r;
                blueRight += c.b;
            }
        }
    }
    // The + 1 demands real ink as well as the right colour: with no blue at all, the red sum must
    // still exceed 10, and an empty third fails.
    EXPECT_GT(redLeft, 10 * (blueLeft + 1));
    EXPECT_GT(blueRight, 10 * (redRight + 1));
}

TEST_F(TextRendererTest, UnchangedBlockIsServedFromTheCache) {
    TextBlock block = Block("Score 120");
    auto first = text->Render(block);
    auto second = text->Render(block);
    ASSERT_NE(first, nullptr);
    // Equal pointers prove that the second call returned the same texture and did not draw an
    // identical one.
    EXPECT_EQ(first, second);
    EXPECT_EQ(text->cachedBlocks(), 1u);

    TextBlock recoloured = block;
    recoloured.runs[0].color = Color(1, 0, 0);
    // Colour is part of what identifies a cached block, so the same text in red gets an entry of
    // its own.
    EXPECT_NE(text->Render(recoloured), first);
    EXPECT_EQ(text->cachedBlocks(), 2u);
}

TEST_F(TextRendererTest, CacheEvictsLeastRecentlyUsedPastItsBounds) {
    // Room for two blocks and a byte limit of 1 GiB, far beyond these textures, so only the entry
    // count can cause eviction here.
    SdlTextRenderer small(*device, FontCatalog::Load(FontCatalog::DefaultPath()), {2, 1u << 30});
    auto a = small.Render(Block("a"));
    auto b = small.Render(Block("b"));
    small.Render(Block("a"));  // a is now the most recent
    small.Render(Block("c"));  // evicts b
    EXPECT_EQ(small.cachedBlocks(), 2u);
    // This must come before the check on b. At this point a is the least recently used entry, and
    // rendering b first would push it out.
    EXPECT_EQ(small.Render(Block("a")), a);
    EXPECT_NE(small.Render(Block("b")), b);

    // Here the byte limit decides: 16 bytes are four pixels, less than any visible text at this
    // size, while 100 entries are never reached.
    SdlTextRenderer tiny(*device, FontCatalog::Load(FontCatalog::DefaultPath()), {100, 16});
    auto big = tiny.Render(Block("Bigger than sixteen bytes"));
    ASSERT_NE(big, nullptr);  // still returned, and kept as the only entry
    EXPECT_EQ(tiny.cachedBlocks(), 1u);
    // The new block also exceeds the limit, so it replaces the first one and the count stays at
    // one.
    tiny.Render(Block("another"));
    EXPECT_EQ(tiny.cachedBlocks(), 1u);
}

TEST_F(TextRendererTest, EmptyAndOddInputIsHarmless) {
    EXPECT_EQ(text->Render(TextBlock{}), nullptr);
    EXPECT_EQ(text->Render(Block("")), nullptr);
    EXPECT_EQ(text->Render(Block("   ")), nullptr);
    EXPECT_EQ(text->Measure(TextBlock{}).x, 0);
    // Malformed bytes and control characters must not cost the readable words around them, so a
    // texture is still expected.
    EXPECT_NE(text->Render(Block("bad \xFF\xFE utf8 \xE4")), nullptr);
    EXPECT_NE(text->Render(Block("tab\tand\rcontrol\x01")), nullptr);
    EXPECT_NE(text->Render(Block("tiny", "body", 0)), nullptr);
    // The requested size is 1048576 pixels. The renderer has to cut it down, or the texture would
    // be far too large to create.
    EXPECT_LE(text->Measure(Block("W", "body", 1 << 20)).y, 2000);  // size is bounded
}

TEST_F(TextRendererTest, UnknownFamilyWarnsAndUsesTheDefault) {
    LogCapture log;
    EXPECT_NE(text->Render(Block("Hello", "no-such-family")), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no-such-family"));
    // Equal sizes show that the unknown name fell back to the same fonts as body.
    EXPECT_EQ(text->Measure(Block("Hello", "no-such-family")),
              text->Measure(Block("Hello", "body")));
}

TEST(TextRendererFontsTest, MissingFontFileIsReportedOnceAndSkipped) {
    auto device = SdlRenderDevice::CreateOffscreen(16, 16);
    ASSERT_NE(device, nullptr);
    std::string error;
    // The first path does not exist, while the second must be an installed font for the renders
    // below to succeed.
    auto catalog = FontCatalog::Parse(
        R"({"families": {"body": ["/nonexistent/Missing.ttf",
                                  "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf"]}})",
        "", &error);
    ASSERT_TRUE(catalog.has_value()) << error;
    LogCapture log;
    SdlTextRenderer text(*device, *catalog);
    EXPECT_NE(text.Render(Block("Hello")), nullptr);
    // A different word, so the cache cannot answer, and W, r and d are characters the first render
    // had no need to look up. The missing file must still not be reported again.
    EXPECT_NE(text.Render(Block("World")), nullptr);
    int reports = 0;
    for (const auto& line : log.Lines())
        reports += line.text.find("Missing.ttf") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

TEST(TextRendererFontsTest, NoUsableFontDrawsNothingAndSaysSo) {
    auto device = SdlRenderDevice::CreateOffscreen(16, 16);
    ASSERT_NE(device, nullptr);
    // Parse succeeds although neither file exists: it checks the structure of the catalogue, and
    // missing fonts come to light when text is drawn.
    auto catalog = FontCatalog::Parse(R"({"families": {"body": ["gone.ttf", "/nope/also.ttf"]}})",
                                      "/tmp/", nullptr);
    ASSERT_TRUE(catalog.has_value());
    LogCapture log;
    SdlTextRenderer text(*device, *catalog);
    EXPECT_EQ(text.Render(Block("Hello")), nullptr);
    EXPECT_EQ(text.Measure(Block("Hello")), Vector2(0, 0));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No font"));
}

TEST(FontCatalogTest, ParsesFamiliesAndChainsTheDefaultBehindEach) {
    std::string error;
    auto catalog = FontCatalog::Parse(
        R"({"default": "body", "families": {"body": ["a.ttf", "/abs/b.ttf"], "title": ["t.ttf", "a.ttf"]}})",
        "/fonts/", &error);
    ASSERT_TRUE(catalog.has_value()) << error;
    EXPECT_EQ(catalog->defaultFamily(), "body");
    // Relative names get the base folder in front and absolute ones stay as they are. The chain
    // for title is its own t.ttf and a.ttf followed by those of body, where the second a.ttf is
    // dropped and b.ttf remains.
    EXPECT_EQ(catalog->ChainFor("title"),
              (std::vector<std::string>{"/fonts/t.ttf", "/fonts/a.ttf", "/abs/b.ttf"}));
    // An unknown family gets the chain of the default family.
    EXPECT_EQ(catalog->ChainFor("unknown"),
              (std::vector<std::string>{"/fonts/a.ttf", "/abs/b.ttf"}));
}

TEST(FontCatalogTest, RejectsMalformedCatalogues) {
    // In order: broken JSON, a top level that is not an object, no families, an empty font list,
    // an entry that is not a string, a list that is not an array, and a default naming no listed
    // family.
    const char* bad[] = {
        "{not json",
        "[]",
        R"({"families": {}})",
        R"({"families": {"body": []}})",
        R"({"families": {"body": [42]}})",
        R"({"families": {"body": "x.ttf"}})",
        R"({"default": "missing", "families": {"body": ["x.ttf"]}})",
    };
    for (const char* json : bad) {
        // Fresh for each case, so a message left by the previous one cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(FontCatalog::Parse(json, "", &error).has_value()) << json;
        EXPECT_FALSE(error.empty()) << json;
    }
}

TEST(FontCatalogTest, UnreadableCatalogueFallsBackToSystemFonts) {
    LogCapture log;
    // Load returns a usable catalogue even when the file cannot be read; the failure shows only in
    // the log.
    FontCatalog catalog = FontCatalog::Load("/nonexistent/fonts.json");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/fonts.json"));
    EXPECT_TRUE(catalog.HasFamily("body"));
    EXPECT_TRUE(catalog.HasFamily("title"));
}

TEST(FontCatalogTest, ShippedCatalogueHasTitleAndBodyFamilies) {
    LogCapture log;
    FontCatalog catalog = FontCatalog::Load(FontCatalog::DefaultPath());
    // The fallback catalogue has both families too, so the checks below would pass without the
    // file. The absence of errors is what shows that it really loaded.
    EXPECT_FALSE(log.Contains(LogLevel::Error, "")) << "assets/Fonts/fonts.json did not load";
    EXPECT_TRUE(catalog.HasFamily("body"));
    EXPECT_TRUE(catalog.HasFamily("title"));
}

}  // namespace
}  // namespace engine
