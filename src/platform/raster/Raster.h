#pragma once
// A picture held in memory for drawing on the CPU: RGBA, 4 bytes per pixel, rows from the top
// down, x to the right. Drawing clips to the picture, so callers may draw partly outside it.
#include <cstdint>
#include <vector>

namespace rf {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba&) const = default;
};

class Raster {
public:
    Raster(int width, int height, Rgba fill = {255, 255, 255, 255});

    int width() const { return width_; }
    int height() const { return height_; }
    const uint8_t* data() const { return pixels_.data(); }

    Rgba Pixel(int x, int y) const;
    // Fills the rectangle [x, x + w) × [y, y + h).
    void FillRect(int x, int y, int w, int h, Rgba colour);
    // Paints `colour` over the pixel with coverage 0-255 (0 leaves it, 255 replaces it).
    void Blend(int x, int y, Rgba colour, uint8_t coverage);

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace rf
