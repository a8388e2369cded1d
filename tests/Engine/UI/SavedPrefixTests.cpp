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

    struct Run {
        std::vector<std::vector<uint8_t>> frames;  // the pixels of every frame
        int restores = 0;                          // frames started from the saved picture
        int restoresBeforeChange = 0;
    };

    SavedPrefixTest() { Screen::SetSize(1080, 1920); }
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

    // The same scene and changes, drawn on a fresh device that can or cannot save.
    Run Play(bool canSave) {
        Run run;
        scene.Clear();
        DOTween::Clear();
        Time::Reset();
        auto target = SdlRenderDevice::CreateOffscreen(kWidth, kHeight);
        if (!target) {
            ADD_FAILURE() << "no off-screen device";
            return run;
        }
        ForwardingDevice device(*target, canSave);
        UIRenderer renderer(device, text);
        renderer.mode = UIRenderer::Mode::EveryFrame;
        loop.AddSystem(&renderer);

        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        // Scaled and tinted looks: drawn from prepared copies once they hold.
        UI::Image* background = Add(canvas, "Background", {0, 0}, {1080, 1920}, Color::white());
        UI::Image* panel = Add(canvas, "Panel", {0, 200}, {900, 700}, Color(1, 0.8f, 0.6f, 0.7f));
        UI::Image* tile = Add(canvas, "Tile", {-300, -400}, {200, 200}, Color(0.3f, 0.9f, 0.4f, 1));
        auto frames = [&](int count) {
            for (int i = 0; i < count; ++i) {
                loop.Tick(1.0 / 60.0, {});
                run.frames.push_back(target->ReadPixels().rgba);
            }
        };
        // The tile moves over a still background and panel.
        DOAnchorPos(tile->rectTransform(), {300, 600}, 0.5f);
        frames(40);
        run.restoresBeforeChange = device.restores;
        // The panel changes (the shared part shrinks), moves (only the background is
        // shared, too little to save) and then holds again.
        panel->set_color(Color(0.2f, 0.4f, 1, 0.5f));
        DOAnchorPos(panel->rectTransform(), {0, -300}, 0.2f);
        DOAnchorPos(tile->rectTransform(), {-300, -400}, 0.6f);
        frames(45);
        // The background changes: for a frame nothing is shared.
        background->set_color(Color(0.9f, 0.9f, 1, 1));
        frames(10);
        loop.RemoveSystem(&renderer);
        scene.Clear();
        run.restores = device.restores;
        return run;
    }

    FakeTextRenderer text;
};

TEST_F(SavedPrefixTest, FramesStartingFromTheSavedPictureMatchFullDrawing) {
    const Run full = Play(false);
    const Run saving = Play(true);
    EXPECT_EQ(full.restores, 0);
    EXPECT_GT(saving.restoresBeforeChange, 20);
    EXPECT_GT(saving.restores, saving.restoresBeforeChange + 10);
    ASSERT_EQ(full.frames.size(), saving.frames.size());
    for (size_t i = 0; i < full.frames.size(); ++i)
        ASSERT_EQ(full.frames[i], saving.frames[i]) << "frame " << i;
}

}  // namespace
}  // namespace engine
