/*
 * Records drawing calls as a flat list of commands, replays them in order, and compares two
 * recordings. Vertices and indices of all geometry calls share two arrays, and a command holds its
 * offsets and counts into them. Replay goes through the stored texture pointers, while comparisons
 * use the texture serials, so an old recording can still be compared when its textures are gone.
 * Reset starts a new frame and must run before recording, since it also stores the target size
 * that comparisons check.
 */
#include "Engine/Render/DrawList.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

bool SameVertex(const Vertex& a, const Vertex& b) {
    return a.position == b.position && a.color == b.color && a.uv == b.uv;
}

}  // namespace

void DrawList::Reset() {
    commands_.clear();
    vertices_.clear();
    indices_.clear();
    // A snapshot, unlike width() and height(), which ask the target each time. Comparisons
    // therefore see the size at the time of Reset, even if the target has been resized since.
    targetWidth_ = target_.width();
    targetHeight_ = target_.height();
}

void DrawList::Clear(Color color) {
    commands_.push_back({.kind = Kind::Clear, .color = color});
}

void DrawList::FillRect(const RectF& dst, Color color) {
    commands_.push_back({.kind = Kind::Fill, .dst = dst, .color = color});
}

void DrawList::DrawTexture(const Texture& texture, const RectF& src, const RectF& dst, Color tint) {
    commands_.push_back({.kind = Kind::Texture,
                         .texture = &texture,
                         .textureSerial = texture.serial(),
                         .src = src,
                         .dst = dst,
                         .color = tint});
}

void DrawList::DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                            std::span<const int> indices) {
    // The offsets must be read before the arrays grow below. With 4 vertices and 6 indices already
    // stored, a new quad gets firstVertex 4 and firstIndex 6, with counts 4 and 6.
    Command command{.kind = Kind::Geometry,
                    .texture = texture,
                    .textureSerial = texture ? texture->serial() : 0,
                    .firstVertex = static_cast<uint32_t>(vertices_.size()),
                    .vertexCount = static_cast<uint32_t>(vertices.size()),
                    .firstIndex = static_cast<uint32_t>(indices_.size()),
                    .indexCount = static_cast<uint32_t>(indices.size())};
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    // Index values are stored unchanged, counting from the call's own first vertex; Replay hands
    // out a span that starts there, so they still fit.
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    commands_.push_back(command);
}

void DrawList::SetClip(std::optional<RectF> clip) {
    if (clip) {
        // The clip rectangle travels in dst, which is also where SameCommand compares it.
        commands_.push_back({.kind = Kind::Clip, .dst = *clip});
    } else {
        commands_.push_back({.kind = Kind::Unclip});
    }
}

void DrawList::Replay(RenderDevice& device, size_t begin, size_t end) const {
    // An end past the list is cut to its size, and a begin at or past end draws nothing. A range
    // that starts after a Clip command does not set that clip again, so the device must already
    // hold the right one.
    end = std::min(end, commands_.size());
    for (size_t i = begin; i < end; ++i) {
        const Command& c = commands_[i];
        switch (c.kind) {
            case Kind::Clear:
                device.Clear(c.color);
                break;
            case Kind::Fill:
                device.FillRect(c.dst, c.color);
                break;
            case Kind::Texture:
                // Follows the stored pointer, so the texture must still be alive here; the serial
                // plays no part in replaying.
                device.DrawTexture(*c.texture, c.src, c.dst, c.color);
                break;
            case Kind::Geometry:
                device.DrawGeometry(
                    c.texture,
                    std::span<const Vertex>(vertices_.data() + c.firstVertex, c.vertexCount),
                    std::span<const int>(indices_.data() + c.firstIndex, c.indexCount));
                break;
            case Kind::Clip:
                device.SetClip(c.dst);
                break;
            case Kind::Unclip:
                device.SetClip(std::nullopt);
                break;
        }
    }
}

// Exchanges the recordings and their sizes but not target_, a reference that cannot be rebound:
// each list keeps forwarding to its own device.
void DrawList::swap(DrawList& other) {
    std::swap(targetWidth_, other.targetWidth_);
    std::swap(targetHeight_, other.targetHeight_);
    commands_.swap(other.commands_);
    vertices_.swap(other.vertices_);
    indices_.swap(other.indices_);
}

// Compares everything but the offsets and the array contents. A match on a Geometry command thus
// means equal counts only, and the callers compare the vertices and indices themselves.
bool DrawList::SameCommand(const Command& a, const Command& b) {
    // Unused fields are zero in both, so comparing them all is exact. NaNs never compare
    // equal: such a frame is always drawn, which is safe.
    return a.kind == b.kind && a.textureSerial == b.textureSerial && a.src == b.src &&
           a.dst == b.dst && a.color == b.color && a.vertexCount == b.vertexCount &&
           a.indexCount == b.indexCount;
}

bool DrawList::operator==(const DrawList& other) const {
    // The cheap size checks come first. The equal vertex totals also keep the final std::equal,
    // which is given no end for the other array, inside its bounds.
    if (targetWidth_ != other.targetWidth_ || targetHeight_ != other.targetHeight_ ||
        commands_.size() != other.commands_.size() || vertices_.size() != other.vertices_.size() ||
        indices_ != other.indices_) {
        return false;
    }
    for (size_t i = 0; i < commands_.size(); ++i) {
        if (!SameCommand(commands_[i], other.commands_[i]))
            return false;
    }
    // Equal counts per command and equal totals: the vertex arrays line up one to one.
    return std::equal(vertices_.begin(), vertices_.end(), other.vertices_.begin(), SameVertex);
}

}  // namespace engine

namespace engine {

bool DrawList::SameGeometry(const Command& mine, const DrawList& other,
                            const Command& theirs) const {
    // SameCommand has compared the counts.
    const auto vertices = vertices_.begin() + mine.firstVertex;
    const auto indices = indices_.begin() + mine.firstIndex;
    // Both ranges are measured with mine's counts, so calling this without a SameCommand match
    // first could read past the end of the other list's arrays.
    return std::equal(vertices, vertices + mine.vertexCount,
                      other.vertices_.begin() + theirs.firstVertex, SameVertex) &&
           std::equal(indices, indices + mine.indexCount,
                      other.indices_.begin() + theirs.firstIndex);
}

size_t DrawList::CommonPrefix(const DrawList& other) const {
    if (targetWidth_ != other.targetWidth_ || targetHeight_ != other.targetHeight_)
        return 0;
    const size_t count = std::min(commands_.size(), other.commands_.size());
    size_t i = 0;
    // The order of the tests matters: SameCommand establishes equal kinds and counts before
    // SameGeometry relies on them. If two lists of five commands first differ in the third, i
    // stops at 2; if a list of three matches the start of a list of five, the result is 3.
    while (i < count && SameCommand(commands_[i], other.commands_[i]) &&
           (commands_[i].kind != Kind::Geometry ||
            SameGeometry(commands_[i], other, other.commands_[i]))) {
        ++i;
    }
    return i;
}

bool DrawList::DrawsPreparedLooks(const RenderDevice& device, size_t end) const {
    end = std::min(end, commands_.size());
    for (size_t i = 0; i < end; ++i) {
        const Command& c = commands_[i];
        // The look is asked for with the same source, destination and tint that Replay would pass.
        // The texture is dereferenced, so it must be alive; a range without Texture commands gives
        // true.
        if (c.kind == Kind::Texture && !device.IsPreparedLook(*c.texture, c.src, c.dst, c.color))
            return false;
    }
    return true;
}

}  // namespace engine
