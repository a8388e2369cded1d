// A nine-slice frame composed into one picture of its final size: each of the nine cells
// of the source is stretched (bilinear, as the software renderer's prepared copies are)
// into its cell of the result, so a sliced image costs one plain draw instead of nine
// scaled ones.
#pragma once

#include "Engine/Render/Image.h"

namespace engine {

// Column and row edges of the nine cells, in whole pixels from the left and from the top:
// srcXs/srcYs in the source picture, dstXs/dstYs in the result (dstXs[0] = dstYs[0] = 0,
// so the result is dstXs[3] x dstYs[3]). Edges go up; equal neighbours make an empty cell.
struct NineSliceGrid {
    int srcXs[4], srcYs[4];
    int dstXs[4], dstYs[4];
    bool fillCenter = true;
    bool operator==(const NineSliceGrid&) const = default;
};

// Empty when the grid does not fit the source or its edges do not go up.
Image ComposeNineSlice(const Image& source, const NineSliceGrid& grid);

}  // namespace engine
