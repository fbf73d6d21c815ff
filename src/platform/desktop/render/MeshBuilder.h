#pragma once
// Vertex data of the unit meshes: position (x, y, z and a cap sign w), outward normal; indexed
// triangles whose vertices turn counter-clockwise around the normal by the usual cross product.
// The cap sign is +1 / -1 on a capsule's upper / lower half (those vertices move along y by the
// instance's straight half-length) and 0 on every other mesh.
#include <cstdint>
#include <vector>

#include "platform/desktop/render/ShapeInstance.h"

namespace rf {

struct MeshData {
    std::vector<float> vertices;  // x, y, z, w, nx, ny, nz per vertex
    std::vector<uint16_t> indices;
    static constexpr int kFloatsPerVertex = 7;
};

// The mesh of a kind; `segments` around curved shapes, `rings` per half sphere from pole to equator.
MeshData BuildMesh(MeshKind kind, int segments, int rings);
// The box with its 8 corners shared, their normals along the diagonals: a third of the box's
// vertices, shaded round, for boxes a few pixels wide.
MeshData BuildCornerBox();

}  // namespace rf
