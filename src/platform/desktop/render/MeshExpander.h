#pragma once
// The instanced vertex transform done on the CPU: every instance's copy of a unit mesh in world
// space, for GL implementations that pay per instance (software rasterisers run their whole
// vertex pipeline once per instance, so many small instances cost far more than one big draw).
// Follows the instanced vertex shader exactly: capsule vertices take the diameter on every axis
// and move along y by the straight half-length; normals are divided by the size.
#include <cstdint>
#include <vector>

#include "platform/desktop/render/MeshBuilder.h"

namespace rf {

struct WorldVertex {
    float position[3];
    float normal[3];  // not normalised (the fragment shader normalises)
    uint8_t color[4];
};
static_assert(sizeof(WorldVertex) == 28, "vertex layout is read by the shaders");

// Appends one transformed copy of `mesh` per instance to `out`.
void ExpandInstances(const MeshData& mesh, const std::vector<ShapeInstance>& instances, std::vector<WorldVertex>& out);

}  // namespace rf
