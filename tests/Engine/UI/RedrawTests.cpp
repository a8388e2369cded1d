// Frames whose picture did not change are not drawn again; every kind of change is.
#include <functional>

#include "Engine/Tween/DOTween.h"
#include "Engine/Tween/TransformShortcuts.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/SlicedSpriteCache.h"
#include "Engine/UI/Text.h"
#include "UITestSupport.h"

namespace engine {
namespace {

std::shared_ptr<const Sprite> MakeSprite(int w, int h, SpriteBorder border = {}) {
    return std::make_shared<const Sprite>("sprite", std::make_shared<const engine::Image>(w, h),
                                          border);
}

class RedrawTest : public UIFixture {
  protected:
    RedrawTest() {
        canvas = MakeCanvas("Canvas");
        tile = MakeImage(canvas, "Tile", {-200, 0}, {200, 200});
        tile->set_sprite(MakeSprite(20, 20));
        GameObject* labelObject = GameObject::Create("Label", canvas);
        labelObject->transform()->set_sizeDelta({400, 100});
        label = labelObject->AddComponent<Text>();
        label->set_text("Score 10");
        label->set_fontSize(40);
        window = GameObject::Create("Window", canvas);
        window->transform()->set_sizeDelta({600, 400});
        window->AddComponent<UI::Image>()->set_color(Color(0, 0, 0, 0.5f));
        window->SetActive(false);
        button = MakeImage(canvas, "Button", {300, -500}, {200, 100});
        button->gameObject()->AddComponent<Button>()->colors.fadeDuration = 0;
    }
    ~RedrawTest() override { DOTween::Clear(); }

    // Runs frames until the picture holds, then `count` more; the presents of those.
    int StillPresents(int count) {
        Frames(3);
        const int before = device.presents;
        Frames(count);
        return device.presents - before;
    }

    GameObject* canvas;
    UI::Image* tile;
    Text* label;
    GameObject* window;
    UI::Image* button;
};

TEST_F(RedrawTest, AStillScreenDrawsNothing) {
    EXPECT_EQ(StillPresents(30), 0);
    EXPECT_GE(renderer.framesSkipped(), 30);
    // What the screen shows is still the full picture.
    EXPECT_EQ(device.calls.size(), 3u);  // tile, label, button; the window is closed
    EXPECT_EQ(device.clears, device.presents);

    // The window lost its picture: drawn again, once.
    const int presents = device.presents;
    loop.Tick(1.0 / 60.0, {{.type = InputEvent::Type::Expose}});
    Frames(10);
    EXPECT_EQ(device.presents, presents + 1);
    EXPECT_EQ(device.calls.size(), 3u);
}

TEST_F(RedrawTest, EveryKindOfChangeIsDrawnAndThenHolds) {
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"a tween step",
         [&] {
             DOAnchorPos(tile->rectTransform(), {-200, 300}, 1.0f);
         }},
        {"a text change", [&] { label->set_text("Score 12"); }},
        {"a window opening", [&] { window->SetActive(true); }},
        {"a colour change", [&] { tile->set_color(Color(1, 0, 0, 1)); }},
        {"a new sprite of the same size", [&] { tile->set_sprite(MakeSprite(20, 20)); }},
        {"an object moved",
         [&] {
             tile->rectTransform()->set_anchoredPosition({-150, 0});
         }},
        {"a press on a button",
         [&] {
             const Vector2 at{840, 460};  // the button's centre, y up
             loop.Tick(1.0 / 60.0, {{InputEvent::Type::PointerDown,
                                     {at.x, static_cast<float>(Screen::height()) - at.y}}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(StillPresents(5), 0);
        const std::vector<DrawCall> before = device.calls;
        const int presents = device.presents;
        c.change();
        Frames(1);
        EXPECT_GE(device.presents, presents + 1);
        bool differs = before.size() != device.calls.size();
        for (size_t i = 0; !differs && i < before.size(); ++i) {
            const DrawCall &a = before[i], &b = device.calls[i];
            differs = a.texture != b.texture || !(a.dst == b.dst) || !(a.color == b.color);
        }
        EXPECT_TRUE(differs) << "the new picture reached the device";
        Frames(120);  // the tween runs out; then the screen holds again
        EXPECT_EQ(StillPresents(30), 0);
    }
    EXPECT_EQ(device.calls.size(), 4u);  // with the window open
}

TEST_F(RedrawTest, EveryFrameAndOnRequestModes) {
    renderer.mode = UIRenderer::Mode::EveryFrame;
    EXPECT_EQ(StillPresents(10), 10);
    renderer.mode = UIRenderer::Mode::OnRequest;
    EXPECT_EQ(StillPresents(10), 0);
    // A screenshot's frame is drawn on request, without a present.
    label->set_text("Score 99");
    Frames(1);
    const int clears = device.clears;
    renderer.DrawSettled();
    EXPECT_EQ(device.clears, clears + 1);
    EXPECT_EQ(text.lastBlock.runs.at(0).utf8, "Score 99");
}

TEST_F(RedrawTest, ASlicedImageHoldingItsSizeIsDrawnComposedInOnePiece) {
    UI::Image* panel = MakeImage(canvas, "Panel", {0, 600}, {300, 120});
    panel->set_sprite(MakeSprite(30, 30, {10, 10, 10, 10}));
    panel->type = UI::Image::Type::Sliced;
    auto panelCalls = [&] {
        int n = 0;
        for (const DrawCall& call : device.calls)
            n += call.dst.y < 500 ? 1 : 0;  // the panel sits alone near the top
        return n;
    };
    Frames(1);
    EXPECT_EQ(panelCalls(), 9);  // a size seen once is drawn in nine pieces
    const int textures = device.texturesCreated;
    Frames(1);
    ASSERT_EQ(panelCalls(), 1);
    EXPECT_EQ(device.texturesCreated, textures + 1);
    const DrawCall* composed = nullptr;
    for (const DrawCall& call : device.calls)
        composed = call.dst.y < 500 ? &call : composed;
    EXPECT_EQ(composed->dst, (RectF{390, 300, 300, 120}));
    EXPECT_EQ(composed->texture->width(), 300);
    Frames(10);
    EXPECT_EQ(device.texturesCreated, textures + 1) << "composed once, then reused";

    // Unused for a while, the composed picture goes.
    panel->gameObject()->SetActive(false);
    Frames(200);
    EXPECT_EQ(renderer.slicedSprites().composedCount(), 0u);
}

TEST(SlicedSpriteCacheTest, StaysUnderItsCapAndForgetsDeadSprites) {
    RecordingDevice device(100, 100);
    SlicedSpriteCache cache({.maxBytes = 2 * 40 * 40 * 4, .unusedFramesBeforeEviction = 5});
    auto grid = [](int size) {
        return NineSliceGrid{{0, 10, 20, 30},
                             {0, 10, 20, 30},
                             {0, 10, size - 10, size},
                             {0, 10, size - 10, size},
                             true};
    };
    auto sprite = MakeSprite(30, 30, {10, 10, 10, 10});
    EXPECT_EQ(cache.Find(sprite, grid(40), device, false), nullptr);  // first sight
    EXPECT_EQ(cache.Find(sprite, grid(40), device, false), nullptr);  // same frame
    cache.EndFrame();
    EXPECT_NE(cache.Find(sprite, grid(40), device, false), nullptr);
    EXPECT_NE(cache.Find(sprite, grid(39), device, true), nullptr);  // at once when asked
    cache.EndFrame();
    // A third picture does not fit beside the two of this and the last frame... until the
    // older ones are not in this frame's drawing.
    cache.EndFrame();
    EXPECT_NE(cache.Find(sprite, grid(38), device, true), nullptr);
    EXPECT_LE(cache.bytes(), 2u * 40 * 40 * 4);
    EXPECT_EQ(cache.composedCount(), 2u);

    // A sprite that died is not mistaken for one that lives where it did.
    const Sprite* address = sprite.get();
    sprite.reset();
    auto other = MakeSprite(30, 30, {10, 10, 10, 10});
    if (other.get() == address) {
        EXPECT_EQ(cache.Find(other, grid(38), device, false), nullptr);
    }
    for (int i = 0; i < 10; ++i)
        cache.EndFrame();
    EXPECT_EQ(cache.count(), 0u);
    EXPECT_EQ(cache.bytes(), 0u);
}

}  // namespace
}  // namespace engine
