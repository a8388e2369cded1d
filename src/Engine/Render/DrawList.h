// A frame's drawing written down instead of drawn: a RenderDevice that records every clear,
// fill, texture, triangle and clip call (textures by serial, triangles with their vertices)
// and can replay them onto the device it stands in front of. Two recordings that compare
// equal draw the same pixels, which is how the UI renderer knows a frame needs no drawing.
// Textures and sizes come from the target device; a recording replays only while the
// textures it names are alive (the frame that made it).
#pragma once

#include <cstdint>
#include <vector>

#include "Engine/Render/RenderDevice.h"

namespace engine {

class DrawList : public RenderDevice {
  public:
    explicit DrawList(RenderDevice& target) : target_(target) {}

    int width() const override { return target_.width(); }
    int height() const override { return target_.height(); }
    std::shared_ptr<Texture> CreateTexture(const Image& image) override {
        return target_.CreateTexture(image);
    }

    void Clear(Color color) override;
    void FillRect(const RectF& dst, Color color) override;
    void DrawTexture(const Texture& texture, const RectF& src, const RectF& dst,
                     Color tint) override;
    void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                      std::span<const int> indices) override;
    void SetClip(std::optional<RectF> clip) override;
    void SetSettledLooks(bool settled) override { target_.SetSettledLooks(settled); }
    // Presenting is the owner's decision: not recorded.
    void Present() override {}
    Image ReadPixels() override { return target_.ReadPixels(); }

    // Empties the recording for a new frame (it remembers the target's size then).
    void Reset();
    void Replay(RenderDevice& device) const { Replay(device, 0, commands_.size()); }
    // Commands [begin, end) only.
    void Replay(RenderDevice& device, size_t begin, size_t end) const;
    size_t commandCount() const { return commands_.size(); }
    void swap(DrawList& other);

    // Same target size and the same calls with the same arguments, in the same order.
    bool operator==(const DrawList& other) const;
    // How many leading commands the two recordings share (0 for different target sizes):
    // both draw the same pixels up to there.
    size_t CommonPrefix(const DrawList& other) const;
    // Whether every texture drawn by the first `end` commands comes from a look `device`
    // has prepared already.
    bool DrawsPreparedLooks(const RenderDevice& device, size_t end) const;

  private:
    enum class Kind : uint8_t { Clear, Fill, Texture, Geometry, Clip, Unclip };
    struct Command {
        Kind kind;
        const Texture* texture = nullptr;  // valid only during the frame that recorded it
        uint64_t textureSerial = 0;
        RectF src = {}, dst = {};
        Color color = {};
        uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    };
    static bool SameCommand(const Command& a, const Command& b);
    bool SameGeometry(const Command& mine, const DrawList& other, const Command& theirs) const;

    RenderDevice& target_;
    int targetWidth_ = 0, targetHeight_ = 0;
    std::vector<Command> commands_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
