#pragma once
// The part of an image a Filled image shows, as a polygon in the image's own unit square ((0, 0)
// bottom left, (1, 1) top right). Horizontal and vertical fills cut a strip from the origin side.
// Radial fills sweep an angle of fillAmount x 360 (180, 90) degrees around the centre (the middle
// of the origin edge, the origin corner), clockwise or not, starting from the origin: Radial360
// from the bottom (origin 0), right, top or left; Radial180 from one end of its edge over the
// inside to the other; Radial90 over the quarter between the corner's two edges. The polygon is
// star-shaped around its first point, so a triangle fan from it covers it exactly.
#include <vector>

#include "core/Vector2.h"
#include "platform/ui/Image.h"

namespace rf {

// Fills `out` with the polygon; empty when nothing shows.
void FillPolygon(FillMethod method, int origin, bool clockwise, float amount, std::vector<Vector2>& out);

}  // namespace rf
