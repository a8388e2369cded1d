// The erasable surface's mask: a grid of cells over the surface's rectangle, each either
// covered or erased, with a running count of the erased ones. A brush stamp visits only
// the cells under its circle, so the erased share costs the brush's area per stamp,
// whatever the surface's size.
#pragma once

#include <cstdint>
#include <vector>

#include "Engine/Core/Vector.h"

namespace RedPacketCumulative {

class ScratchMask {
  public:
    // `width` x `height` local units in cells of `cellSize` units (at least one cell).
    void Resize(float width, float height, float cellSize);

    // Erases (or, with `erase` false, covers again) every cell whose centre lies within
    // `radius` of `point` (local units from the surface's lower-left corner). Returns the
    // number of cells changed.
    int Stamp(engine::Vector2 point, float radius, bool erase = true);
    // Stamps along the segment, one stamp every half radius, `to` included, `from` not.
    int Stroke(engine::Vector2 from, engine::Vector2 to, float radius, bool erase = true);
    void FillAll(bool erased);

    // The erased share, 0 ... 1; exactly 1 only when every cell is erased.
    float ErasedShare() const;
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    float cellSize() const { return cellSize_; }
    int erasedCount() const { return erased_; }
    int cellCount() const { return columns_ * rows_; }
    bool IsErased(int column, int row) const {
        return cells_[static_cast<size_t>(row) * static_cast<size_t>(columns_) +
                      static_cast<size_t>(column)] != 0;
    }

  private:
    std::vector<uint8_t> cells_;
    int columns_ = 0;
    int rows_ = 0;
    float cellSize_ = 1;
    int erased_ = 0;
};

}  // namespace RedPacketCumulative
