/*
 * Fills a three by three grid of cells in a new picture from the matching cells of the source. The
 * edges are checked first, because the later pixel offsets rely on them. Cells that keep their
 * size are copied row by row; the others go through SDL's software stretch. A rejected grid or a
 * failed SDL call gives an empty image, not a partial one.
 */
#include "Engine/Render/NineSlice.h"

#include <SDL.h>

#include <cstring>

namespace engine {

namespace {

// Pinning both ends to 0 and the full size keeps the inner edges in range too.
bool EdgesGoUp(const int (&edges)[4], int first, int last) {
    if (edges[0] != first || edges[3] != last)
        return false;
    return edges[0] <= edges[1] && edges[1] <= edges[2] && edges[2] <= edges[3];
}

// The surface borrows the image's pixels, so rgba must not be resized or freed while it is in use.
SDL_Surface* Wrap(const Image& image) {
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                              image.height, 32, image.width * 4,
                                              SDL_PIXELFORMAT_RGBA32);
}

}  // namespace

Image ComposeNineSlice(const Image& source, const NineSliceGrid& grid) {
    const int width = grid.dstXs[3], height = grid.dstYs[3];
    if (source.empty() || width <= 0 || height <= 0 || !EdgesGoUp(grid.srcXs, 0, source.width) ||
        !EdgesGoUp(grid.srcYs, 0, source.height) || !EdgesGoUp(grid.dstXs, 0, width) ||
        !EdgesGoUp(grid.dstYs, 0, height)) {
        return Image();
    }
    Image result(width, height);  // clear where a cell is left out
    SDL_Surface* from = Wrap(source);
    SDL_Surface* to = Wrap(result);
    bool ok = from && to;
    for (int row = 0; ok && row < 3; ++row) {
        for (int column = 0; ok && column < 3; ++column) {
            if (row == 1 && column == 1 && !grid.fillCenter)
                continue;
            SDL_Rect src{grid.srcXs[column], grid.srcYs[row],
                         grid.srcXs[column + 1] - grid.srcXs[column],
                         grid.srcYs[row + 1] - grid.srcYs[row]};
            SDL_Rect dst{grid.dstXs[column], grid.dstYs[row],
                         grid.dstXs[column + 1] - grid.dstXs[column],
                         grid.dstYs[row + 1] - grid.dstYs[row]};
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0)
                continue;
            // With srcXs {0, 8, 24, 32} and dstXs {0, 8, 92, 100}, the left column stays 8 wide,
            // while the middle one grows from 16 to 84 and must be stretched.
            if (src.w == dst.w && src.h == dst.h) {
                for (int y = 0; y < src.h; ++y) {
                    std::memcpy(
                        &result.rgba[(static_cast<size_t>(dst.y + y) * width + dst.x) * 4],
                        &source.rgba[(static_cast<size_t>(src.y + y) * source.width + src.x) * 4],
                        static_cast<size_t>(src.w) * 4);
                }
            } else {
                ok = SDL_SoftStretchLinear(from, &src, to, &dst) == 0;
            }
        }
    }
    // Frees only the surface headers; the pixels stay with the images.
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    return ok ? result : Image();
}

}  // namespace engine
