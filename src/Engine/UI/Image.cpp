/*
 * Turns an image's rect, sprite and fill settings into draw calls on a UIDrawContext. OnDraw
 * settles the tint and the drawing rect, then picks one path: a plain quad, nine slices, a cropped
 * bar or a radial fan. Slices go first to DrawComposed, which draws them as one cached picture or
 * returns false so that DrawSliced emits separate quads. Radial fills are worked out in a unit
 * square with y up and stretched to the rect only when vertices are made. Rect coordinates run
 * upward while source rows count from the top, so the paths flip y when they choose source pixels.
 */
#include "Engine/UI/Image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Engine/Core/Mathf.h"
#include "Engine/UI/SlicedSpriteCache.h"
#include "Engine/UI/UIDrawContext.h"

namespace engine::UI {

namespace {

RectF FullSource(const Sprite& sprite) {
    return {0, 0, sprite.size().x, sprite.size().y};
}

// Where a ray from `center` (inside or on the edge of the unit square) leaves it.
Vector2 ExitPoint(Vector2 center, float degrees) {
    float dx = std::cos(degrees * Mathf::Deg2Rad), dy = std::sin(degrees * Mathf::Deg2Rad);
    // Snaps rounding noise to zero. From the centre (0.5, 0) at 180 degrees, a sine of about -1e-7
    // would make ty 0 and end the ray where it began.
    if (std::fabs(dx) < 1e-6f)
        dx = 0;
    if (std::fabs(dy) < 1e-6f)
        dy = 0;
    // Distance along the ray to the vertical side it faces; a ray parallel to that side never
    // meets it, so the other axis decides. From (0.5, 0.5) at 0 degrees, tx is 0.5 and ty is
    // infinite, giving (1, 0.5).
    const float tx = dx > 0 ? (1 - center.x) / dx : dx < 0 ? -center.x / dx : INFINITY;
    const float ty = dy > 0 ? (1 - center.y) / dy : dy < 0 ? -center.y / dy : INFINITY;
    const float t = std::min(tx, ty);
    return {Mathf::Clamp01(center.x + dx * t), Mathf::Clamp01(center.y + dy * t)};
}

float Wrap360(float degrees) {
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 below.
    degrees = std::fmod(degrees, 360.0f);
    return degrees < 0 ? degrees + 360.0f : degrees;
}

// The outline, in unit-square coordinates, of the square's part swept from `startDegrees`
// by `sweepDegrees` (negative: clockwise) around `center`: the boundary point of the start
// ray, the corners inside the sweep in order, and the boundary point of the end ray.
int RadialOutline(Vector2 center, float startDegrees, float sweepDegrees,
                  std::array<Vector2, 6>& outline) {
    int count = 0;
    // The array's six slots are the worst case: two ray ends plus four corners. For a centre of
    // (0.5, 0.5), start -90 and sweep -180, the outline is (0.5, 0), (0, 0), (0, 1), (0.5, 1).
    outline[count++] = ExitPoint(center, startDegrees);
    static constexpr Vector2 kCorners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    std::array<std::pair<float, Vector2>, 4> inside{};
    int insideCount = 0;
    const float sweep = std::fabs(sweepDegrees);
    constexpr float kEpsilon = 1e-3f;
    for (Vector2 corner : kCorners) {
        const Vector2 toCorner = corner - center;
        // A corner that is itself the centre, as in Radial90, has no direction to measure.
        if (toCorner.Magnitude() < 1e-6f)
            continue;
        const float angle = std::atan2(toCorner.y, toCorner.x) * Mathf::Rad2Deg;
        // Degrees travelled from the start ray in the sweep's own direction, so sorting by it
        // gives outline order for both directions.
        const float offset =
            sweepDegrees >= 0 ? Wrap360(angle - startDegrees) : Wrap360(startDegrees - angle);
        // Corners lying on the start or end ray are left out, since ExitPoint already supplies
        // those points.
        if (offset > kEpsilon && offset < sweep - kEpsilon)
            inside[insideCount++] = {offset, corner};
    }
    // At most four: an insertion sort by angle.
    for (int i = 1; i < insideCount; ++i) {
        for (int j = i; j > 0 && inside[j].first < inside[j - 1].first; --j)
            std::swap(inside[j], inside[j - 1]);
    }
    for (int i = 0; i < insideCount; ++i)
        outline[count++] = inside[i].second;
    outline[count++] = ExitPoint(center, startDegrees + sweepDegrees);
    return count;
}

}  // namespace

void Image::set_fillAmount(float amount) {
    // NaN and both infinities become 0, so a bad ratio such as 0/0 empties the image; other values
    // are clamped to 0..1.
    fillAmount_ = std::isfinite(amount) ? Mathf::Clamp01(amount) : 0.0f;
}

void Image::SetNativeSize() {
    if (!sprite_)
        return;
    RectTransform* rect = rectTransform();
    // Bringing the anchors together comes with the size change because a size delta is added to
    // the distance between the anchors; with them apart the rect would come out larger than the
    // sprite.
    rect->set_anchorMax(rect->anchorMin());
    rect->set_sizeDelta(sprite_->size());
}

Rect Image::DrawingRect() const {
    Rect rect = rectTransform()->rect();
    if (!preserveAspect || !sprite_ || type == Type::Sliced)
        return rect;
    const Vector2 size = sprite_->size();
    // Keeps zero sizes out of the ratio divisions below.
    if (size.x <= 0 || size.y <= 0 || rect.width <= 0 || rect.height <= 0)
        return rect;
    const float spriteRatio = size.x / size.y;
    const float rectRatio = rect.width / rect.height;
    const Vector2 pivot = rectTransform()->pivot();
    // Only the axis with room to spare shrinks, and the pivot decides how the spare room is split.
    // A 200x100 rect with a square sprite becomes 100 wide, and a pivot of 0.5 moves x by 50.
    if (rectRatio > spriteRatio) {
        const float oldWidth = rect.width;
        rect.width = rect.height * spriteRatio;
        rect.x += (oldWidth - rect.width) * pivot.x;
    } else {
        const float oldHeight = rect.height;
        rect.height = rect.width / spriteRatio;
        rect.y += (oldHeight - rect.height) * pivot.y;
    }
    return rect;
}

void Image::OnDraw(UIDrawContext& context) {
    const Color color = this->color() * context.tint();
    if (color.a <= 0)
        return;
    const Rect rect = DrawingRect();
    // A full fill needs no cropping and falls through to the plain quad, so DrawRadial never has
    // to handle a complete turn.
    if (type == Type::Filled && fillAmount_ < 1) {
        DrawFilled(context, rect, color);
        return;
    }
    // Without a sprite or a border there is nothing to slice, and the image is drawn as a plain
    // quad.
    if (type == Type::Sliced && sprite_ && !sprite_->border().empty()) {
        DrawSliced(context, rect, color);
        return;
    }
    const Texture* texture = sprite_ ? sprite_->GetTexture(context.device()) : nullptr;
    if (sprite_ && !texture)
        return;  // an empty sprite shows nothing
    context.DrawQuad(texture, rect, texture ? FullSource(*sprite_) : RectF{}, color);
}

void Image::DrawSliced(UIDrawContext& context, const Rect& rect, Color color) {
    const Texture* texture = sprite_->GetTexture(context.device());
    if (!texture)
        return;
    const Vector2 size = sprite_->size();
    const SpriteBorder& border = sprite_->border();
    // Borders wider than the rect shrink in proportion, as in Unity.
    float left = border.left, right = border.right, bottom = border.bottom, top = border.top;
    // The sum is taken before either side changes, so both get the same factor: borders of 30 and
    // 30 in a width of 40 become 20 and 20. The source borders below stay unscaled, so corners are
    // squeezed, not cropped.
    if (const float both = left + right; both > rect.width && both > 0) {
        left *= rect.width / both;
        right *= rect.width / both;
    }
    if (const float both = bottom + top; both > rect.height && both > 0) {
        bottom *= rect.height / both;
        top *= rect.height / both;
    }
    const float xs[4] = {rect.x, rect.x + left, rect.x + rect.width - right, rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + bottom, rect.y + rect.height - top, rect.y + rect.height};
    // Source pixels: x left to right; rows counted from the top of the picture.
    const float srcXs[4] = {0, border.left, size.x - border.right, size.x};
    const float srcRowsFromBottom[4] = {0, border.bottom, size.y - border.top, size.y};
    if (DrawComposed(context, xs, ys, srcXs, srcRowsFromBottom, color))
        return;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !fillCenter)
                continue;
            const Rect cell{xs[column], ys[row], xs[column + 1] - xs[column],
                            ys[row + 1] - ys[row]};
            // Flips the row to count from the top: with a height of 100 and a bottom border of 10,
            // row 0 reads from y 90, 10 rows high.
            const RectF src{srcXs[column], size.y - srcRowsFromBottom[row + 1],
                            srcXs[column + 1] - srcXs[column],
                            srcRowsFromBottom[row + 1] - srcRowsFromBottom[row]};
            // A missing border, or borders that use up the whole rect, leave cells with no area.
            if (cell.width <= 0 || cell.height <= 0 || src.w <= 0 || src.h <= 0)
                continue;
            context.DrawQuad(texture, cell, src, color);
        }
    }
}

bool Image::DrawComposed(UIDrawContext& context, const float (&xs)[4], const float (&ys)[4],
                         const float (&srcXs)[4], const float (&srcRowsFromBottom)[4],
                         Color color) {
    SlicedSpriteCache* cache = context.slicedSprites();
    // The composed picture is an upright pixel rectangle, so a rotated context has to use separate
    // quads.
    if (!cache || !context.AxisAligned())
        return false;
    // Device pixels, top row first, as the nine cells' own quads would round them.
    float deviceXs[4], deviceYs[4];
    NineSliceGrid grid;
    grid.fillCenter = fillCenter;
    const float height = sprite_->size().y;
    for (int i = 0; i < 4; ++i) {
        deviceXs[i] = context.DeviceX(xs[i]);
        // Reversed because ys runs bottom to top while device rows run downward; srcYs is flipped
        // the same way, so index 0 is the top edge in both.
        deviceYs[i] = context.DeviceY(ys[3 - i]);
        grid.srcXs[i] = static_cast<int>(std::lround(srcXs[i]));
        grid.srcYs[i] = static_cast<int>(std::lround(height - srcRowsFromBottom[3 - i]));
    }
    for (int i = 0; i < 4; ++i) {
        // Edges are kept relative to the top-left corner, so the grid carries the size but not the
        // position; the position goes only into the final quad.
        grid.dstXs[i] = static_cast<int>(deviceXs[i] - deviceXs[0]);
        grid.dstYs[i] = static_cast<int>(deviceYs[i] - deviceYs[0]);
    }
    if (grid.dstXs[3] <= 0 || grid.dstYs[3] <= 0)
        return false;
    const Texture* composed = cache->Find(sprite_, grid, context.device(), context.settledLooks());
    if (!composed)
        return false;
    const float w = static_cast<float>(grid.dstXs[3]), h = static_cast<float>(grid.dstYs[3]);
    // The colour is applied here and is not part of the lookup, so fading or tinting asks for the
    // same picture.
    context.DrawDeviceQuad(*composed, {deviceXs[0], deviceYs[0], w, h}, {0, 0, w, h}, color);
    return true;
}

void Image::DrawFilled(UIDrawContext& context, const Rect& rect, Color color) {
    if (fillAmount_ <= 0)
        return;
    if (fillMethod != FillMethod::Horizontal && fillMethod != FillMethod::Vertical) {
        DrawRadial(context, rect, color);
        return;
    }
    const Texture* texture = sprite_ ? sprite_->GetTexture(context.device()) : nullptr;
    if (sprite_ && !texture)
        return;
    const Vector2 size = sprite_ ? sprite_->size() : Vector2{};
    Rect part = rect;
    RectF src = sprite_ ? FullSource(*sprite_) : RectF{};
    // Rect and source are cut by the same fraction, which crops the picture instead of squashing
    // it. At 0.25, a 100-wide rect and a 200-wide sprite give 25 and 50; from the right they start
    // at offsets 75 and 150.
    const float f = fillAmount_;
    if (fillMethod == FillMethod::Horizontal) {
        part.width = rect.width * f;
        src.w = size.x * f;
        if (fillOrigin == static_cast<int>(OriginHorizontal::Right)) {
            part.x = rect.x + rect.width - part.width;
            src.x = size.x - src.w;
        }
    } else {
        part.height = rect.height * f;
        src.h = size.y * f;
        if (fillOrigin == static_cast<int>(OriginVertical::Top)) {
            part.y = rect.y + rect.height - part.height;
        } else {
            src.y = size.y - src.h;  // the bottom rows of the picture
        }
    }
    context.DrawQuad(texture, part, src, color);
}

void Image::DrawRadial(UIDrawContext& context, const Rect& rect, Color color) {
    const Texture* texture = sprite_ ? sprite_->GetTexture(context.device()) : nullptr;
    if (sprite_ && !texture)
        return;
    // The origin is a plain int that indexes the four-entry tables below, so it must stay within
    // 0..3.
    const int origin = std::clamp(fillOrigin, 0, 3);
    // Angles grow counter-clockwise with y up, so a clockwise fill sweeps negatively.
    const float direction = fillClockwise ? -1.0f : 1.0f;
    Vector2 center;
    float start = 0, sweep = 0;
    if (fillMethod == FillMethod::Radial360) {
        static constexpr float kStart[4] = {-90, 0, 90, 180};  // Bottom, Right, Top, Left
        center = {0.5f, 0.5f};
        start = kStart[origin];
        sweep = direction * 360 * fillAmount_;
    } else if (fillMethod == FillMethod::Radial180) {
        static constexpr Vector2 kCenter[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static constexpr float kInward[4] = {90, 0, 270, 180};
        center = kCenter[origin];
        // Starts a quarter turn before the inward direction, so a full sweep covers the half turn
        // facing into the rect. Bottom, clockwise, at 0.5 goes from 180 to 90 and fills the left
        // half.
        start = kInward[origin] - direction * 90;
        sweep = direction * 180 * fillAmount_;
    } else {
        static constexpr Vector2 kCenter[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static constexpr float kInward[4] = {45, -45, 225, 135};
        center = kCenter[origin];
        // The same idea from a corner, with 45 degrees either side of the diagonal: bottom left,
        // clockwise, starts at 90 and heads for 0.
        start = kInward[origin] - direction * 45;
        sweep = direction * 90 * fillAmount_;
    }
    std::array<Vector2, 6> outline;
    const int outlineCount = RadialOutline(center, start, sweep, outline);

    auto toVertex = [&](Vector2 unit) {
        // Angles were measured in the unit square, so a non-square rect stretches the sector along
        // with the picture. Texture coordinates here are fractions, not the pixels DrawQuad takes,
        // with v flipped.
        return Vertex{{rect.x + unit.x * rect.width, rect.y + unit.y * rect.height},
                      color,
                      {unit.x, 1 - unit.y}};
    };
    auto& vertices = context.scratchVertices();
    auto& indices = context.scratchIndices();
    // The context lends these buffers, so whatever an earlier draw left must go first.
    vertices.clear();
    indices.clear();
    vertices.push_back(toVertex(center));
    for (int i = 0; i < outlineCount; ++i)
        vertices.push_back(toVertex(outline[i]));
    // A fan around vertex 0, the centre: four outline points give three triangles. Their winding
    // follows the sweep, so it reverses with fillClockwise.
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) {
        indices.push_back(0);
        indices.push_back(i);
        indices.push_back(i + 1);
    }
    context.DrawTriangles(texture, vertices, indices);
}

}  // namespace engine::UI
