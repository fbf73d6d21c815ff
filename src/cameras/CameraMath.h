#pragma once
// Angle clamp shared by the cameras.
namespace rf {

// Clamps an angle read from a rotation (0 … 360) into [min, max], understanding wrap-around:
// readings below 90 or above 270 are unwrapped (350 → −10) before clamping; a reading in
// [90, 270] is not unwrapped and clamps to max. A negative result is returned plus 360.
float ClampAngle(float angle, float min, float max);

}  // namespace rf
