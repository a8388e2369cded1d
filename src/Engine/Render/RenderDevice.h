// The drawing contract every backend fills in (SDL's renderers, window or headless).
// Coordinates are screen pixels with y pointing down; colours tint what is drawn.
#pragma once

#include <atomic>
#include <cstdint>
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
    // Unique for the life of the process: a texture made where a freed one lived is told
    // apart from it (recorded frames compare textures by it).
    uint64_t serial() const { return serial_; }

  protected:
    Texture() : serial_(NextSerial()) {}

  private:
    static uint64_t NextSerial() {
        static std::atomic<uint64_t> next{0};
        return ++next;
    }
    uint64_t serial_;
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

    // While on, every look is drawn as a screen standing still shows it (on the software
    // renderer: from its prepared copy at once), so a screenshot's pixels do not depend on
    // which frames were drawn before it. Hardware renderers draw the same either way.
    virtual void SetSettledLooks(bool /*settled*/) {}

    // A device that can keep a copy of its picture lets a frame that begins as the one
    // before did start from that copy instead of drawing its first part again. The copy
    // holds everything drawn so far; restoring it puts it back whatever the clip.
    virtual bool SaveTarget() { return false; }
    virtual bool RestoreTarget() { return false; }
    // While on, draws keep the device's bookkeeping (prepared copies in use) as drawing
    // would, but change no pixel.
    virtual void SetPixelsSuppressed(bool /*suppressed*/) {}
    // Whether this draw would come from a prepared look that exists already, so its pixels
    // do not depend on the frames drawn before (fills and triangles never do).
    virtual bool IsPreparedLook(const Texture& /*texture*/, const RectF& /*src*/,
                                const RectF& /*dst*/, Color /*tint*/) const {
        return false;
    }

    virtual void Present() = 0;
    // What the frame drew so far, for screenshots. Call it before Present: after Present
    // only the headless (software surface) backend still holds the frame.
    virtual Image ReadPixels() = 0;
};

}  // namespace engine
