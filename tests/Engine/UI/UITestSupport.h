// Test doubles for the UI: a render device that records what it is asked to draw, a
// text renderer with a fixed-advance "font", and a fixture with a scene, the frame
// loop, the renderer and the event system registered, and pointer helpers.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../Core/SceneFixture.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Screen.h"
#include "Engine/Render/RenderDevice.h"
#include "Engine/Render/TextRenderer.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/SortingLayer.h"
#include "Engine/UI/UIRenderer.h"

namespace engine {

// Has a size but no pixels, which is enough for code that lays out or draws by texture dimensions.
class FakeTexture : public Texture {
  public:
    FakeTexture(int w, int h) : w_(w), h_(h) {}
    int width() const override { return w_; }
    int height() const override { return h_; }

  private:
    int w_, h_;
};

// One recorded call. The kind decides which fields count: Fill and Texture describe their shape by
// dst, while Geometry leaves src and dst unset and uses vertices and indices.
struct DrawCall {
    enum class Kind { Fill, Texture, Geometry };
    Kind kind;
    // Not owned, so it can be compared by address but only dereferenced while the texture is still
    // alive.
    const Texture* texture = nullptr;
    RectF src, dst;
    // For Geometry this is the colour of the first vertex alone; read the vertices when a mesh
    // mixes colours.
    Color color;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    std::optional<RectF> clip;

    // Ignores the clip, and overlapping triangles count twice. Geometry adds half the absolute
    // cross product per triangle, so winding does not matter: (0,0), (10,0), (0,10) gives |10 * 10
    // - 0 * 0| / 2 = 50.
    float Area() const {
        if (kind != Kind::Geometry)
            return dst.w * dst.h;
        float area = 0;
        // Adding 2 to i rather than subtracting it from the unsigned size keeps an empty list from
        // wrapping round. One or two leftover indices are skipped.
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            const Vector2 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
                          c = vertices[indices[i + 2]].position;
            area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        }
        return area;
    }
    Vector2 Centroid() const {  // of the covered area
        if (kind != Kind::Geometry)
            return {dst.x + dst.w / 2, dst.y + dst.h / 2};
        Vector2 sum;
        float total = 0;
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            const Vector2 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
                          c = vertices[indices[i + 2]].position;
            const float area = std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
            // The mean of the three corners is the triangle's own centre. Weighting it by area
            // keeps many small triangles from pulling the result towards themselves.
            sum += (a + b + c) * (area / 3);
            total += area;
        }
        // An empty or fully degenerate mesh has no area to divide by, so it yields a default
        // vector.
        return total > 0 ? sum / total : Vector2{};
    }
};

// Draws nothing and keeps each call for the test to inspect. Calls pile up until the next Clear,
// so they can be read after a frame has finished.
class RecordingDevice : public RenderDevice {
  public:
    RecordingDevice(int w, int h) : w_(w), h_(h) {}
    int width() const override { return w_; }
    int height() const override { return h_; }
    void Resize(int w, int h) { w_ = w, h_ = h; }

    std::shared_ptr<Texture> CreateTexture(const Image& image) override {
        ++texturesCreated;
        return std::make_shared<FakeTexture>(image.width, image.height);
    }
    void Clear(Color) override {
        // Only the call list starts afresh here. The counters run on for the device's whole life,
        // and the clip stays as last set.
        ++clears;
        calls.clear();
    }
    void FillRect(const RectF& dst, Color color) override {
        // The initialiser is positional and must follow the field order of DrawCall. The current
        // clip is copied in, so a later SetClip does not change calls already recorded.
        calls.push_back({DrawCall::Kind::Fill, nullptr, {}, dst, color, {}, {}, clip});
    }
    void DrawTexture(const Texture& texture, const RectF& src, const RectF& dst,
                     Color tint) override {
        calls.push_back({DrawCall::Kind::Texture, &texture, src, dst, tint, {}, {}, clip});
    }
    void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                      std::span<const int> indices) override {
        DrawCall call{DrawCall::Kind::Geometry, texture, {}, {}, {}, {}, {}, clip};
        // The spans only view the caller's buffers, so the contents are copied to outlast this
        // call.
        call.vertices.assign(vertices.begin(), vertices.end());
        call.indices.assign(indices.begin(), indices.end());
        if (!vertices.empty())
            call.color = vertices[0].color;
        calls.push_back(std::move(call));
    }
    void SetClip(std::optional<RectF> newClip) override { clip = newClip; }
    void Present() override { ++presents; }
    Image ReadPixels() override { return Image(); }

    // Sums the calls one by one: shapes drawn over each other count repeatedly and clipped parts
    // are included.
    float CoveredArea() const {
        float area = 0;
        for (const DrawCall& call : calls)
            area += call.Area();
        return area;
    }

    std::vector<DrawCall> calls;  // of the last frame
    std::optional<RectF> clip;
    int clears = 0, presents = 0, texturesCreated = 0;

  private:
    int w_, h_;
};

// Every character is fontSize/2 wide; lines wrap at maxWidth.
class FakeTextRenderer : public TextRenderer {
  public:
    std::shared_ptr<Texture> Render(const TextBlock& block) override {
        const Vector2 size = Measure(block);
        // Empty text gives no texture and is not counted as a render. Otherwise the counter lets a
        // test tell a fresh render from a reused texture.
        if (size.x <= 0)
            return nullptr;
        ++renders;
        lastBlock = block;
        return std::make_shared<FakeTexture>(static_cast<int>(size.x), static_cast<int>(size.y));
    }
    // Counts UTF-8 bytes, so a non-ASCII character takes several advances, and a newline is just
    // one more byte. Ten ASCII letters at size 20 are 100 wide; with maxWidth 60 they become
    // ceil(100 / 60) = 2 lines, 60 wide and 40 * lineSpacing high.
    Vector2 Measure(const TextBlock& block) override {
        size_t chars = 0;
        for (const TextRun& run : block.runs)
            chars += run.utf8.size();
        float width = static_cast<float>(chars) * block.fontSize / 2.0f;
        float lines = 1;
        // A maxWidth of zero or less turns wrapping off.
        if (block.maxWidth > 0 && width > block.maxWidth) {
            lines = std::ceil(width / block.maxWidth);
            width = block.maxWidth;
        }
        return {width, lines * block.fontSize * block.lineSpacing};
    }

    int renders = 0;
    TextBlock lastBlock;
};

class UIFixture : public SceneFixture {
  protected:
    UIFixture() : device(1080, 1920), renderer(device, text) {
        // Screen size and sorting layers are static state shared by the tests of one process, so
        // they are set here and put back in the destructor. The size must match the device above.
        Screen::SetSize(1080, 1920);
        SortingLayer::ResetToDefault();
        loop.AddSystem(&events);
        loop.AddSystem(&renderer);
    }
    ~UIFixture() override {
        Screen::SetSize(1080, 1920);
        SortingLayer::ResetToDefault();
    }

    // A root canvas scaled for the 1080 x 1920 reference, hit by the pointer.
    GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject* object = GameObject::Create(name);
        auto* canvas = object->AddComponent<Canvas>();
        canvas->sortingOrder = sortingOrder;
        object->AddComponent<CanvasScaler>();
        object->AddComponent<GraphicRaycaster>();
        return object;
    }

    // An image of `size` whose centre sits `center` from the parent's centre.
    UI::Image* MakeImage(GameObject* parent, const std::string& name, Vector2 center, Vector2 size,
                         Color color = Color::white()) {
        GameObject* object = GameObject::Create(name, parent);
        object->transform()->set_anchoredPosition(center);
        object->transform()->set_sizeDelta(size);
        auto* image = object->AddComponent<UI::Image>();
        image->set_color(color);
        return image;
    }

    // Pointer events in y-up screen pixels, each delivered in a frame of its own.
    void Pointer(InputEvent::Type type, Vector2 position) {
        // Input events measure y downwards from the top: on a 1920 high screen a y of 1380 is sent
        // as 540.
        InputEvent event{type, {position.x, static_cast<float>(Screen::height()) - position.y}};
        // Each pointer event also moves time on by a sixtieth of a second, which matters to tests
        // that depend on click timing.
        loop.Tick(1.0 / 60.0, {event});
    }
    void Down(Vector2 p) { Pointer(InputEvent::Type::PointerDown, p); }
    void Move(Vector2 p) { Pointer(InputEvent::Type::PointerMove, p); }
    void Up(Vector2 p) { Pointer(InputEvent::Type::PointerUp, p); }
    void Click(Vector2 p) {
        Down(p);
        Up(p);
    }

    // Members are built in this order and destroyed in reverse. The renderer takes device and text
    // in its constructor, so both must stay declared before it.
    RecordingDevice device;
    FakeTextRenderer text;
    UIRenderer renderer;
    EventSystem events;
};

}  // namespace engine
