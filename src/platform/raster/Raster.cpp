/*
 * Keeps a picture as one byte array, four bytes per pixel starting at (y * width + x) * 4.
 * Coordinates outside it are tolerated: reads give transparent black and writes are dropped.
 */
#include "platform/raster/Raster.h"

#include <algorithm>

namespace rf {

Raster::Raster(int width, int height, Rgba fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(static_cast<size_t>(width_) * height_ * 4) {
    FillRect(0, 0, width_, height_, fill);
}

Rgba Raster::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Raster::FillRect(int x, int y, int w, int h, Rgba colour) {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) {
            uint8_t* p = &pixels_[(static_cast<size_t>(yy) * width_ + xx) * 4];
            p[0] = colour.r, p[1] = colour.g, p[2] = colour.b, p[3] = colour.a;
        }
}

void Raster::Blend(int x, int y, Rgba colour, uint8_t coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage == 0) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    const int c = coverage, k = 255 - coverage;
    // Weighted mean of new and old, where 127 makes the division round to nearest. 200 over 100 at
    // coverage 128 gives (25600 + 12700 + 127) / 255 = 150.
    p[0] = static_cast<uint8_t>((colour.r * c + p[0] * k + 127) / 255);
    p[1] = static_cast<uint8_t>((colour.g * c + p[1] * k + 127) / 255);
    p[2] = static_cast<uint8_t>((colour.b * c + p[2] * k + 127) / 255);
    // Alpha takes the larger value, so an opaque pixel stays opaque; colour.a plays no part.
    p[3] = std::max(p[3], coverage);
}

}  // namespace rf
