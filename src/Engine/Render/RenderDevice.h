// The drawing contract every backend fills in (SDL's renderers, window or headless).
// Coordinates are screen pixels with y pointing down; colours tint what is drawn.
#pragma once

#include <memory>
#include <optional>
#include <span>

#include "Engine/Core/Color.h"
#include "Engine/Core/Vector.h"
#include "Engine/Render/Image.h"

namespace engine {

struct RectF {
    float x = 0, y = 0, w = 0, h = 0;
    bool operator==(const RectF&) const = default;
};

class Texture {
public:
    virtual ~Texture() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
};

struct Vertex {
    Vector2 position;  // screen pixels
    Color color;
    Vector2 uv;  // 0..1 over the texture
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;

    virtual std::shared_ptr<Texture> CreateTexture(const Image& image) = 0;

    virtual void Clear(Color color) = 0;  // the whole screen, whatever the clip
    virtual void FillRect(const RectF& dst, Color color) = 0;
    // Axis-aligned copy of the texture's `src` pixels to `dst`: the fast path.
    virtual void DrawTexture(const Texture& texture, const RectF& src, const RectF& dst,
                             Color tint) = 0;
    // Triangles for everything else (rotation, radial fills); texture may be null.
    virtual void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                              std::span<const int> indices) = 0;
    // Drawing outside the clip rectangle is dropped; nullopt clears it.
    virtual void SetClip(std::optional<RectF> clip) = 0;

    virtual void Present() = 0;
    // What the frame drew so far, for screenshots. Call it before Present: after Present
    // only the headless (software surface) backend still holds the frame.
    virtual Image ReadPixels() = 0;
};

}  // namespace engine
