/*
 * Turns a unit mesh and a list of instances into world-space vertices that can share one draw.
 * ExpandInstances scales each vertex, shifts capsule halves, rotates and then moves it, in that
 * order, and appends after whatever the output already holds.
 */
#include "platform/desktop/render/MeshExpander.h"

#include <algorithm>
#include <cmath>

namespace rf {

namespace {

// Rotation of v by the unit quaternion (x, y, z, w), as the shaders do it.
inline void Rotate(const float q[4], const float v[3], float out[3]) {
    float tx = 2.0f * (q[1] * v[2] - q[2] * v[1]);
    float ty = 2.0f * (q[2] * v[0] - q[0] * v[2]);
    float tz = 2.0f * (q[0] * v[1] - q[1] * v[0]);
    out[0] = v[0] + q[3] * tx + (q[1] * tz - q[2] * ty);
    out[1] = v[1] + q[3] * ty + (q[2] * tx - q[0] * tz);
    out[2] = v[2] + q[3] * tz + (q[0] * ty - q[1] * tx);
}

}  // namespace

void ExpandInstances(const MeshData& mesh, const std::vector<ShapeInstance>& instances, std::vector<WorldVertex>& out) {
    const size_t vertexCount = mesh.vertices.size() / MeshData::kFloatsPerVertex;
    size_t at = out.size();
    out.resize(at + vertexCount * instances.size());
    for (const ShapeInstance& inst : instances) {
        for (size_t i = 0; i < vertexCount; ++i) {
            const float* v = &mesh.vertices[i * MeshData::kFloatsPerVertex];
            const float cap = std::fabs(v[3]);
            // A cap sign of +1 or -1 selects scale[0] for y as well, so capsule ends stay round:
            // with scale (2, 3, 2), y 0.5 and sign +1 give 0.5 * 2 + 3 = 4.
            const float size[3] = {inst.scale[0], cap > 0.5f ? inst.scale[0] : inst.scale[1], inst.scale[2]};
            const float local[3] = {v[0] * size[0], v[1] * size[1] + v[3] * inst.scale[1], v[2] * size[2]};
            // Dividing by the size keeps normals perpendicular on stretched shapes; the floor of
            // 1e-4 avoids a division by zero on flat ones.
            const float n[3] = {v[4] / std::max(std::fabs(size[0]), 1e-4f), v[5] / std::max(std::fabs(size[1]), 1e-4f),
                                v[6] / std::max(std::fabs(size[2]), 1e-4f)};
            WorldVertex& w = out[at++];
            Rotate(inst.rotation, local, w.position);
            w.position[0] += inst.position[0];
            w.position[1] += inst.position[1];
            w.position[2] += inst.position[2];
            Rotate(inst.rotation, n, w.normal);
            std::copy(inst.color, inst.color + 4, w.color);
        }
    }
}

}  // namespace rf
