#pragma once
// One drawn copy of a unit mesh: rotation, position and per-axis size in world space, and a colour
// whose alpha says how much the light shades it (255 fully lit, 0 glowing in its own colour).
// Laid out exactly as the instance buffer the shaders read.
#include <cstdint>

namespace rf {

// The unit meshes shapes are made of: box of side 1, sphere of diameter 1, cylinder of diameter 1
// and height 1 along y, capsule (scale x and z are the diameter, scale y half the straight part
// between the two caps), cone of base diameter 1 and height 1 with its tip at +y, and the ground
// quad (1 by 1 in x and z).
enum class MeshKind : uint8_t { Box, Sphere, Cylinder, Capsule, Cone, Plane };
inline constexpr int kMeshKindCount = 6;

// Curved meshes come in two levels of detail: near for shapes that cover some pixels, far for the
// small ones (and for every shape in the shadow pass).
enum class MeshDetail : uint8_t { Near, Far };
inline constexpr int kMeshDetailCount = 2;

struct ShapeInstance {
    float rotation[4];  // quaternion x, y, z, w
    float position[3];
    float scale[3];
    uint8_t color[4];
};
static_assert(sizeof(ShapeInstance) == 44, "instance layout is read by the shaders");

// A colour channel in [0, 1] as the byte an instance carries.
inline uint8_t ColorByte(float v) {
    v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

}  // namespace rf
