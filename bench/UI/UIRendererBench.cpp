// The cost of drawing an unchanged screen: a canvas of panels, icons and labels, as a
// game screen has, drawn into a device that does nothing; the same screen when the
// renderer skips it as unchanged. Also a raycast through it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Screen.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIRenderer.h"

// Counts heap allocations, to show that drawing an unchanged screen makes none.
// (GCC cannot see that the replaced new and delete pair up.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
static long g_allocations = 0;
// Counts for the whole program, so a benchmark compares two readings. A request for 0 bytes asks
// malloc for 1, because malloc(0) may return null, which would be taken here for a lack of memory.
void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
// Must use free, since the memory comes from malloc in the replaced operator new.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace engine;

class NullTexture : public Texture {
  public:
    NullTexture(int w, int h) : w_(w), h_(h) {}
    int width() const override { return w_; }
    int height() const override { return h_; }

  private:
    int w_, h_;
};

// Draws nothing and counts the three drawing calls; clearing, clipping and presenting are left out
// of the count. Its size matches the one the benchmarks give to Screen.
class NullDevice : public RenderDevice {
  public:
    int width() const override { return 1080; }
    int height() const override { return 1920; }
    std::shared_ptr<Texture> CreateTexture(const engine::Image& image) override {
        return std::make_shared<NullTexture>(image.width, image.height);
    }
    void Clear(Color) override {}
    void FillRect(const RectF&, Color) override { ++calls; }
    void DrawTexture(const Texture&, const RectF&, const RectF&, Color) override { ++calls; }
    void DrawGeometry(const Texture*, std::span<const Vertex>, std::span<const int>) override {
        ++calls;
    }
    void SetClip(std::optional<RectF>) override {}
    void Present() override {}
    engine::Image ReadPixels() override { return {}; }
    long calls = 0;
};

// Render and Measure agree on a size that depends on the font size alone: a label at 36 is 144 x
// 36, whatever its text.
class NullText : public TextRenderer {
  public:
    std::shared_ptr<Texture> Render(const TextBlock& block) override {
        return std::make_shared<NullTexture>(block.fontSize * 4, block.fontSize);
    }
    Vector2 Measure(const TextBlock& block) override {
        return {block.fontSize * 4.0f, static_cast<float>(block.fontSize)};
    }
};

// 5 x 5 grid of cells, each a sliced panel holding an icon, a radial timer and a label.
void BuildScreen() {
    // One 64 x 64 sprite serves all panels and icons; borders of 16 leave a 32 x 32 middle.
    auto sprite = std::make_shared<const Sprite>(
        "panel", std::make_shared<const engine::Image>(64, 64), SpriteBorder{16, 16, 16, 16});
    // Objects go into the active scene, so callers make one active first and clear it afterwards.
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    root->AddComponent<GraphicRaycaster>();
    for (int i = 0; i < 25; ++i) {
        GameObject* cell = GameObject::Create("cell" + std::to_string(i), root);
        // Column i % 5 and row i / 5, less 2, centre the grid on the anchor: i = 0 sits at (-400,
        // -400), i = 12 at (0, 0) and i = 24 at (400, 400). Cells of 180 at steps of 200 leave
        // gaps of 20.
        cell->transform()->set_anchoredPosition({(i % 5 - 2) * 200.0f, (i / 5 - 2) * 200.0f});
        cell->transform()->set_sizeDelta({180, 180});
        auto* panel = cell->AddComponent<UI::Image>();
        panel->set_sprite(sprite);
        panel->type = UI::Image::Type::Sliced;
        GameObject* icon = GameObject::Create("icon", cell);
        icon->AddComponent<UI::Image>()->set_sprite(sprite);
        GameObject* timer = GameObject::Create("timer", cell);
        auto* fill = timer->AddComponent<UI::Image>();
        fill->type = UI::Image::Type::Filled;
        fill->set_fillAmount(0.3f);
        GameObject* label = GameObject::Create("label", cell);
        auto* text = label->AddComponent<Text>();
        text->set_text("<color=#FFCC00>" + std::to_string(i * 128) + "</color>");
        text->set_fontSize(36);
    }
}

// Renders a frame per iteration; reports allocations and device calls per frame.
void TimeFrames(benchmark::State& state, UIRenderer& renderer, const NullDevice& device) {
    const long allocationsBefore = g_allocations;
    const long callsBefore = device.calls;
    for (auto _ : state)
        renderer.OnRender();
    state.counters["allocations/frame"] = benchmark::Counter(
        static_cast<double>(g_allocations - allocationsBefore) / state.iterations());
    state.counters["deviceCalls/frame"] =
        benchmark::Counter(static_cast<double>(device.calls - callsBefore) / state.iterations());
}

void BM_DrawUnchangedScreen(benchmark::State& state) {
    Screen::SetSize(1080, 1920);
    Scene scene;
    scene.MakeActive();
    BuildScreen();
    NullDevice device;
    NullText text;
    UIRenderer renderer(device, text);
    renderer.mode = UIRenderer::Mode::EveryFrame;  // the drawing itself is timed
    renderer.OnRender();                           // first frame: textures and buffers are made
    TimeFrames(state, renderer, device);
    state.counters["graphics"] = renderer.graphicsDrawnLastFrame();
    scene.Clear();
}
BENCHMARK(BM_DrawUnchangedScreen);

// The same screen left to the renderer's own choice: it writes the frame down, finds it
// equal to the one on screen and hands the device nothing.
void BM_SkipUnchangedScreen(benchmark::State& state) {
    Screen::SetSize(1080, 1920);
    Scene scene;
    scene.MakeActive();
    BuildScreen();
    NullDevice device;
    NullText text;
    UIRenderer renderer(device, text);
    for (int i = 0; i < 3; ++i)
        renderer.OnRender();  // drawn, drawn again as it settles, then held
    TimeFrames(state, renderer, device);
    state.counters["framesDrawn"] = renderer.framesDrawn();
    scene.Clear();
}
BENCHMARK(BM_SkipUnchangedScreen);

void BM_RaycastThroughScreen(benchmark::State& state) {
    Screen::SetSize(1080, 1920);
    Scene scene;
    scene.MakeActive();
    BuildScreen();
    EventSystem events;
    // Declared outside the loop, so its storage can be reused from one raycast to the next.
    std::vector<RaycastResult> hits;
    for (auto _ : state) {
        events.RaycastAll({540, 960}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    scene.Clear();
}
BENCHMARK(BM_RaycastThroughScreen);

}  // namespace
