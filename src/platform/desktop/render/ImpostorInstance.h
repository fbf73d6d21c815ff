#pragma once
// Distant units are drawn as impostors: one camera-facing quad per unit showing a picture of its
// look (its shapes as they stood when the look was first seen, in its team's colours), taken at
// start from a few directions around the unit and kept in an atlas of square cells. Each look has
// kImpostorYaws x kImpostorPitches cells; the quad shows the cell whose direction is nearest to
// the eye as seen from the unit. The pictures hold colour and the unit's own normals, so the quad
// is lit, shadowed and fogged like the shapes it stands for.
#include <cmath>
#include <cstdint>

#include "core/Vector3.h"

namespace rf {

inline constexpr int kImpostorCell = 64;         // pixels on a cell's side
inline constexpr int kImpostorAtlasSide = 2048;  // pixels on the atlas's side
inline constexpr int kImpostorMipLevels = 5;     // down to 4-pixel cells
inline constexpr int kImpostorYaws = 8;          // directions around the unit
inline constexpr int kImpostorPitches = 3;       // heights of the eye over the unit's horizon
inline constexpr int kImpostorViews = kImpostorYaws * kImpostorPitches;
inline constexpr int kImpostorCellsPerRow = kImpostorAtlasSide / kImpostorCell;
inline constexpr int kImpostorSlots = kImpostorCellsPerRow * kImpostorCellsPerRow / kImpostorViews;
// The pictures frame the sphere around a look a little loosely, so that no picture touches the
// edge of its cell (the smaller mip levels would bleed into the neighbours).
inline constexpr float kImpostorFrame = 1.06f;

// The eye's heights over the unit's horizon the pictures are taken from, in degrees.
inline constexpr float kImpostorPitchDegrees[kImpostorPitches] = {8.0f, 30.0f, 58.0f};

// The direction from a unit towards the eye of picture `view`, in the unit's own axes (the unit
// faces +z).
inline Vector3 ImpostorViewDirection(int view) {
    const float yaw = static_cast<float>(view % kImpostorYaws) * (6.28318531f / kImpostorYaws);
    const float pitch = kImpostorPitchDegrees[view / kImpostorYaws] * 0.0174532925f;
    return {std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch)};
}

// The picture nearest to a direction towards the eye in the unit's own axes (need not be unit length).
inline int ImpostorViewFor(Vector3 towardEye) {
    const float horizontal = std::sqrt(towardEye.x * towardEye.x + towardEye.z * towardEye.z);
    const float pitch = std::atan2(towardEye.y, horizontal) * 57.2957795f;
    int row = 0;
    for (int p = 1; p < kImpostorPitches; ++p)
        if (std::fabs(pitch - kImpostorPitchDegrees[p]) < std::fabs(pitch - kImpostorPitchDegrees[row])) row = p;
    const float turns = std::atan2(towardEye.x, towardEye.z) / 6.28318531f;  // (-0.5, 0.5]
    int yaw = static_cast<int>(std::lround(turns * kImpostorYaws));
    yaw = ((yaw % kImpostorYaws) + kImpostorYaws) % kImpostorYaws;
    return row * kImpostorYaws + yaw;
}

// The cell of picture `view` of the look in atlas slot `slot`: its lower-left pixel.
inline void ImpostorCellOrigin(int slot, int view, int& x, int& y) {
    const int cell = slot * kImpostorViews + view;
    x = (cell % kImpostorCellsPerRow) * kImpostorCell;
    y = (cell / kImpostorCellsPerRow) * kImpostorCell;
}

// One drawn impostor, laid out as the instance buffer its shader reads.
struct ImpostorInstance {
    float center[3];    // world centre of the quad (the middle of the look's sphere)
    float right[4];     // half the quad along its x in world space; w: how far towards the light
                        // the shadow is looked up, to step out of the unit's own shadow capsule
    float up[4];        // half the quad along its y in world space; w: the mip level to show
    float cell[4];      // texture coordinates of the cell's lower-left corner, and its size
    float rotation[4];  // the unit's turn (quaternion x, y, z, w), for its normals
};
static_assert(sizeof(ImpostorInstance) == 76, "instance layout is read by the impostor shader");

}  // namespace rf
