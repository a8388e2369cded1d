// A frame that begins as the one before started from the device's saved picture of that
// part draws exactly the pixels of a frame drawn in full.
#include "Engine/Render/SdlRenderDevice.h"
#include "Engine/Tween/DOTween.h"
#include "Engine/Tween/TransformShortcuts.h"
#include "UITestSupport.h"

namespace engine {
namespace {

// Forwards to a real device; without saving it stands for a device that cannot keep a
// picture, so every frame is drawn in full.
class ForwardingDevice : public RenderDevice {
  public:
    ForwardingDevice(RenderDevice& target, bool saving) : target_(target), saving_(saving) {}
    int width() const override { return target_.width(); }
    int height() const override { return target_.height(); }
    std::shared_ptr<Texture> CreateTexture(const Image& image) override {
        return target_.CreateTexture(image);
    }
    void Clear(Color color) override { target_.Clear(color); }
    void FillRect(const RectF& dst, Color color) override { target_.FillRect(dst, color); }
    void DrawTexture(const Texture& texture, const RectF& src, const RectF& dst,
                     Color tint) override {
        target_.DrawTexture(texture, src, dst, tint);
    }
    void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                      std::span<const int> indices) override {
        target_.DrawGeometry(texture, vertices, indices);
    }
    void SetClip(std::optional<RectF> clip) override { target_.SetClip(clip); }
    void SetSettledLooks(bool settled) override { target_.SetSettledLooks(settled); }
    bool SaveTarget() override { return saving_ && target_.SaveTarget(); }
    bool RestoreTarget() override {
        const bool restored = saving_ && target_.RestoreTarget();
        restores += restored;
        return restored;
    }
    void SetPixelsSuppressed(bool suppressed) override { target_.SetPixelsSuppressed(suppressed); }
    bool IsPreparedLook(const Texture& texture, const RectF& src, const RectF& dst,
                        Color tint) const override {
        return target_.IsPreparedLook(texture, src, dst, tint);
    }
    void Present() override { target_.Present(); }
    Image ReadPixels() override { return target_.ReadPixels(); }

    int restores = 0;

  private:
    RenderDevice& target_;
    bool saving_;
};

std::shared_ptr<const Sprite> Gradient(int w, int h) {
    auto image = std::make_shared<Image>(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image->SetPixel(x, y,
                            Color(x / float(w), y / float(h), 0.5f, (x + y) % 3 ? 1.0f : 0.4f));
        }
    }
    return std::make_shared<const Sprite>("gradient", image);
}

class SavedPrefixTest : public SceneFixture {
  protected:
    static constexpr int kWidth = 270, kHeight = 480;

    SavedPrefixTest()
        : fullTarget(SdlRenderDevice::CreateOffscreen(kWidth, kHeight)),
          savingTarget(SdlRenderDevice::CreateOffscreen(kWidth, kHeight)) {
        Screen::SetSize(1080, 1920);
        if (!fullTarget || !savingTarget)
            return;
        full = std::make_unique<ForwardingDevice>(*fullTarget, false);
        saving = std::make_unique<ForwardingDevice>(*savingTarget, true);
        fullRenderer = std::make_unique<UIRenderer>(*full, text);
        savingRenderer = std::make_unique<UIRenderer>(*saving, text);
        fullRenderer->mode = savingRenderer->mode = UIRenderer::Mode::EveryFrame;
        loop.AddSystem(fullRenderer.get());
        loop.AddSystem(savingRenderer.get());

        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        // Scaled and tinted looks: drawn from prepared copies once they hold.
        background = Add(canvas, "Background", {0, 0}, {1080, 1920}, Color::white());
        panel = Add(canvas, "Panel", {0, 200}, {900, 700}, Color(1, 0.8f, 0.6f, 0.7f));
        tile = Add(canvas, "Tile", {-300, -400}, {200, 200}, Color(0.3f, 0.9f, 0.4f, 1));
    }
    ~SavedPrefixTest() override {
        DOTween::Clear();
        Screen::SetSize(1080, 1920);
    }

    UI::Image* Add(GameObject* parent, const std::string& name, Vector2 center, Vector2 size,
                   Color color) {
        GameObject* object = GameObject::Create(name, parent);
        object->transform()->set_anchoredPosition(center);
        object->transform()->set_sizeDelta(size);
        auto* image = object->AddComponent<UI::Image>();
        image->set_sprite(Gradient(37, 23));
        image->set_color(color);
        return image;
    }

    // Frames, each compared pixel for pixel between the two devices.
    void FramesAlike(int count) {
        for (int i = 0; i < count; ++i) {
            loop.Tick(1.0 / 60.0, {});
            ASSERT_EQ(fullTarget->ReadPixels().rgba, savingTarget->ReadPixels().rgba)
                << "frame " << frame;
            ++frame;
        }
    }

    FakeTextRenderer text;
    std::unique_ptr<SdlRenderDevice> fullTarget, savingTarget;
    std::unique_ptr<ForwardingDevice> full, saving;
    std::unique_ptr<UIRenderer> fullRenderer, savingRenderer;
    UI::Image* background = nullptr;
    UI::Image* panel = nullptr;
    UI::Image* tile = nullptr;
    int frame = 0;
};

TEST_F(SavedPrefixTest, FramesStartingFromTheSavedPictureMatchFullDrawing) {
    ASSERT_NE(fullTarget, nullptr);
    ASSERT_NE(savingTarget, nullptr);
    // The tile moves over a still background and panel: their picture is saved and reused.
    DOAnchorPos(tile->rectTransform(), {300, 600}, 0.5f);
    FramesAlike(40);
    EXPECT_GT(saving->restores, 20);

    // The panel changes (the shared part shrinks), moves (the shared part is only the
    // background, too short to save) and then holds again.
    const int restores = saving->restores;
    panel->set_color(Color(0.2f, 0.4f, 1, 0.5f));
    DOAnchorPos(panel->rectTransform(), {0, -300}, 0.2f);
    DOAnchorPos(tile->rectTransform(), {-300, -400}, 0.6f);
    FramesAlike(45);
    EXPECT_GT(saving->restores, restores);

    // The background changes: for a frame nothing is shared, and the saved picture goes.
    background->set_color(Color(0.9f, 0.9f, 1, 1));
    FramesAlike(10);
    EXPECT_EQ(full->restores, 0);
}

}  // namespace
}  // namespace engine
