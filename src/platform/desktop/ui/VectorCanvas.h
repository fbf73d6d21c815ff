#pragma once
// A small square picture painted from shapes on the CPU, for the interface's icons: coordinates
// are fractions of the side (0 to 1, x right, y down), every shape is anti-aliased by 4 x 4
// samples a pixel, colours are painted over with straight alpha ("over"), and Erase cuts holes
// back to transparency. Pixels() gives RGBA rows from the top down.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "core/Vector2.h"
#include "platform/ui/Color.h"

namespace rf {

class VectorCanvas {
public:
    explicit VectorCanvas(int side);

    int side() const { return side_; }
    void Clear(Color c);

    void Circle(Vector2 c, float r, Color colour);
    // A ring of `width` around radius r; with `from`/`to` (degrees, 0 = right, clockwise on the
    // picture as y grows down) only that arc.
    void Ring(Vector2 c, float r, float width, Color colour, float from = 0.0f, float to = 360.0f);
    void RoundRect(Vector2 min, Vector2 max, float radius, Color colour);
    // A filled polygon (even-odd rule, any shape).
    void Polygon(const std::vector<Vector2>& points, Color colour);
    void Polygon(std::initializer_list<Vector2> points, Color colour) { Polygon(std::vector<Vector2>(points), colour); }
    // A stroke of `width` between two points, with round ends.
    void Line(Vector2 a, Vector2 b, float width, Color colour);
    // Strokes through the points in order.
    void Polyline(std::initializer_list<Vector2> points, float width, Color colour);
    // Makes the shape transparent again (an outside predicate of the same forms).
    void EraseCircle(Vector2 c, float r);
    void EraseLine(Vector2 a, Vector2 b, float width);

    // RGBA bytes, rows from the top down.
    std::vector<uint8_t> Pixels() const;

private:
    using Inside = std::function<bool(float x, float y)>;
    // Paints (or erases) the coverage of `inside` over the pixels of the box [min, max].
    void Fill(Vector2 min, Vector2 max, const Inside& inside, Color colour, bool erase = false);

    int side_;
    std::vector<Color> px_;
};

}  // namespace rf
