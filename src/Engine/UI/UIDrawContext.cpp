/*
 * Turns quads and triangles given in a graphic's local space into device-pixel draw calls, using
 * the placement that Begin stores. DrawQuad picks its route by the matrix: a plain rectangle when
 * upright, a rounded quad when mirrored, DrawTriangles when turned. Begin must run before each
 * graphic, because the draw calls read the state it left. Shapes wholly outside the visible area
 * are dropped before they reach the device.
 */
#include "Engine/UI/UIDrawContext.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Cross terms smaller than this count as zero, so float noise from multiplying matrices does not
// push an upright quad off the rectangle path.
constexpr float kAxisEpsilon = 1e-5f;

}  // namespace

void UIDrawContext::Begin(const Matrix2D& matrix, Color tint, float textScale,
                          const RectF& visibleArea) {
    matrix_ = matrix;
    tint_ = tint;
    textScale_ = textScale;
    visible_ = visibleArea;
}

// Touching edges count as outside: with a visible area from 0 to 100, a shape starting at x = 100
// is skipped.
bool UIDrawContext::OutsideVisibleArea(float minX, float minY, float maxX, float maxY) const {
    return maxX <= visible_.x || maxY <= visible_.y || minX >= visible_.x + visible_.w ||
           minY >= visible_.y + visible_.h;
}

// Local y points up and device y down, so an upright placement has a positive a and a negative d.
// A mirrored or zero scale fails the test.
bool UIDrawContext::AxisAligned() const {
    const Matrix2D& m = matrix_;
    return std::fabs(m.b) < kAxisEpsilon && std::fabs(m.c) < kAxisEpsilon && m.a > 0 && m.d < 0;
}

// Leaves out the matrix's cross term, so the result holds only while AxisAligned() is true. With a
// = 1.5 and tx = 10, local 3 gives 14.5 and lands on 15.
float UIDrawContext::DeviceX(float localX) const {
    return std::round(matrix_.a * localX + matrix_.tx);
}

float UIDrawContext::DeviceY(float localY) const {
    return std::round(matrix_.d * localY + matrix_.ty);
}

void UIDrawContext::DrawDeviceQuad(const Texture& texture, const RectF& dst, const RectF& src,
                                   Color color) {
    if (dst.w <= 0 || dst.h <= 0 || color.a <= 0 ||
        OutsideVisibleArea(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h)) {
        return;
    }
    device_.DrawTexture(texture, src, dst, color);
}

void UIDrawContext::DrawQuad(const Texture* texture, const Rect& local, const RectF& src,
                             Color color, bool snap) {
    if (local.width <= 0 || local.height <= 0 || color.a <= 0)
        return;
    const Matrix2D& m = matrix_;
    if (AxisAligned()) {
        // d is negative, so the local top edge gives the smallest device y. With d = -2, ty = 100,
        // y = 10 and height 20, the top is 40 and the height 40.
        RectF dst{m.a * local.x + m.tx, m.d * (local.y + local.height) + m.ty, m.a * local.width,
                  -m.d * local.height};
        if (snap) {
            // Only the corner moves; the scaled size stays, so a text picture is not stretched.
            dst.x = std::round(dst.x);
            dst.y = std::round(dst.y);
        } else {
            // Round the edges, not the size: neighbouring quads (the cells of a sliced
            // sprite) then share their edges exactly and no seam shows between them.
            const float x0 = std::round(dst.x), x1 = std::round(dst.x + dst.w);
            // For example, edges at 10.4 and 15.7 become 10 and 16, and a neighbour starting at
            // 15.7 starts at 16 too.
            const float y0 = std::round(dst.y), y1 = std::round(dst.y + dst.h);
            dst = {x0, y0, x1 - x0, y1 - y0};
        }
        if (OutsideVisibleArea(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h))
            return;
        if (texture) {
            device_.DrawTexture(*texture, src, dst, color);
        } else {
            device_.FillRect(dst, color);
        }
        return;
    }
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    // A null or zero-sized texture keeps the full 0 to 1 range, which also avoids dividing by
    // zero.
    if (texture && texture->width() > 0 && texture->height() > 0) {
        const float w = static_cast<float>(texture->width());
        const float h = static_cast<float>(texture->height());
        u0 = src.x / w, u1 = (src.x + src.w) / w;
        v0 = src.y / h, v1 = (src.y + src.h) / h;
    }
    // Local y up: the bottom edge shows the bottom (larger v) of the source.
    Vertex quad[4] = {
        {{local.x, local.y}, color, {u0, v1}},
        {{local.x, local.y + local.height}, color, {u0, v0}},
        {{local.x + local.width, local.y + local.height}, color, {u1, v0}},
        {{local.x + local.width, local.y}, color, {u1, v1}},
    };
    static constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
    if (std::fabs(m.b) < kAxisEpsilon && std::fabs(m.c) < kAxisEpsilon) {
        // Mirrored but not turned: corners on whole pixels, as the fast path has them, so
        // the cells of a sliced image meet exactly at fractional scales (left at fractions,
        // each cell's edge pixels were blended on their own and a hairline showed).
        float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
        for (Vertex& v : quad) {
            // Mirroring swaps sides, so the bounds are gathered from all four corners.
            const Vector2 p = m.MultiplyPoint(v.position);
            v.position = {std::round(p.x), std::round(p.y)};
            minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
            minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
        }
        // Rounding can collapse a thin quad to no width or height.
        if (maxX <= minX || maxY <= minY || OutsideVisibleArea(minX, minY, maxX, maxY))
            return;
        device_.DrawGeometry(texture, quad, kQuadIndices);
        return;
    }
    DrawTriangles(texture, quad, kQuadIndices);
}

void UIDrawContext::DrawTriangles(const Texture* texture, std::span<const Vertex> localVertices,
                                  std::span<const int> indices) {
    if (localVertices.empty() || indices.size() < 3)
        return;
    deviceVertices_.resize(localVertices.size());
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (size_t i = 0; i < localVertices.size(); ++i) {
        Vertex v = localVertices[i];
        v.position = matrix_.MultiplyPoint(v.position);
        minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
        deviceVertices_[i] = v;
    }
    // This tests the bounding box, so a turned shape may pass though none of it is visible.
    if (OutsideVisibleArea(minX, minY, maxX, maxY))
        return;
    device_.DrawGeometry(texture, deviceVertices_, indices);
}

}  // namespace engine
