/*
 * Keeps the covered and erased cells of a scratch surface and counts the erased ones as they
 * change. Stroke breaks a brush movement into Stamp calls, and each Stamp updates cells and count
 * together, so ErasedShare needs no pass over the grid. Resize must come first; until then Stamp
 * changes nothing.
 */
#include "RedPacketCumulative/ScratchCard/ScratchMask.h"

#include <algorithm>
#include <cmath>

namespace RedPacketCumulative {

void ScratchMask::Resize(float width, float height, float cellSize) {
    cellSize_ = cellSize > 0 ? cellSize : 1;
    // Rounding up covers a partial last cell: width 100 with cells of 8 gives 13 columns. Resizing
    // also covers everything again.
    columns_ = std::max(1, static_cast<int>(std::ceil(width / cellSize_)));
    rows_ = std::max(1, static_cast<int>(std::ceil(height / cellSize_)));
    cells_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), 0);
    erased_ = 0;
}

int ScratchMask::Stamp(engine::Vector2 point, float radius, bool erase) {
    if (cells_.empty() || radius <= 0)
        return 0;
    // Cell (c, r) has its centre at ((c + 0.5) * size, (r + 0.5) * size).
    const float cx = point.x / cellSize_ - 0.5f;
    const float cy = point.y / cellSize_ - 0.5f;
    const float rc = radius / cellSize_;
    const int r0 = std::max(0, static_cast<int>(std::ceil(cy - rc)));
    const int r1 = std::min(rows_ - 1, static_cast<int>(std::floor(cy + rc)));
    const uint8_t target = erase ? 1 : 0;
    int changed = 0;
    for (int row = r0; row <= r1; ++row) {
        const float dy = static_cast<float>(row) - cy;
        const float span = rc * rc - dy * dy;
        if (span < 0)
            continue;
        const float half = std::sqrt(span);
        // Rounding inwards keeps only centres inside the circle. With cells of 10, x = 50 and a
        // half width of 2 cells, cx is 4.5 and columns 3 to 6 are visited, centres 35 to 65.
        const int c0 = std::max(0, static_cast<int>(std::ceil(cx - half)));
        const int c1 = std::min(columns_ - 1, static_cast<int>(std::floor(cx + half)));
        uint8_t* line = cells_.data() + static_cast<size_t>(row) * static_cast<size_t>(columns_);
        for (int column = c0; column <= c1; ++column) {
            // Only real changes are counted; otherwise overlapping stamps would push erased_ past
            // the true number.
            if (line[column] != target) {
                line[column] = target;
                ++changed;
            }
        }
    }
    erased_ += erase ? changed : -changed;
    return changed;
}

int ScratchMask::Stroke(engine::Vector2 from, engine::Vector2 to, float radius, bool erase) {
    const engine::Vector2 d = to - from;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // The floor of 0.5 keeps the step above zero for tiny brushes. Radius 10 gives step 5, so a
    // length of 12 takes 3 stamps; a length of zero still takes one, at `to`.
    const float step = std::max(radius * 0.5f, 0.5f);
    const int stamps = std::max(1, static_cast<int>(std::ceil(length / step)));
    int changed = 0;
    for (int i = 1; i <= stamps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(stamps);
        changed += Stamp({from.x + d.x * t, from.y + d.y * t}, radius, erase);
    }
    return changed;
}

void ScratchMask::FillAll(bool erased) {
    std::fill(cells_.begin(), cells_.end(), erased ? 1 : 0);
    erased_ = erased ? cellCount() : 0;
}

float ScratchMask::ErasedShare() const {
    if (cells_.empty())
        return 0;
    if (erased_ == cellCount())
        return 1;
    return static_cast<float>(erased_) / static_cast<float>(cellCount());
}

}  // namespace RedPacketCumulative
