/*
 * Clamps camera angles across the 0/360 seam.
 */
#include "cameras/CameraMath.h"

#include <algorithm>

namespace rf {

float ClampAngle(float angle, float min, float max) {
    if (angle < 90.0f || angle > 270.0f) {
        // Limits shift too: 280 within 300 to 60 becomes -80, clamps to -60, returns 300.
        if (max > 180.0f) max -= 360.0f;
        if (min > 180.0f) min -= 360.0f;
        if (angle > 180.0f) angle -= 360.0f;
    }
    angle = std::clamp(angle, min, max);
    if (angle < 0.0f) angle += 360.0f;
    return angle;
}

}  // namespace rf
