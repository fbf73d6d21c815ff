/*
 * Generates unit meshes centred on the origin as a flat vertex array plus 16-bit triangle indices.
 * BuildMesh picks a generator by kind, and each generator collects its output in a Builder whose
 * Vertex returns the index that Tri and Quad take. Triangles turn counter-clockwise seen from
 * outside, the default front face in OpenGL. Corners are repeated where neighbouring faces need
 * different normals, except in BuildCornerBox, which shares them.
 */
#include "platform/desktop/render/MeshBuilder.h"

#include <cmath>

namespace rf {

namespace {

constexpr float kPi = 3.14159265358979f;

struct Builder {
    MeshData m;
    // The order is position, w, normal, the layout InstanceBatch::Draw describes to GL. The index
    // is 16-bit, so a mesh can hold at most 65536 vertices before it wraps.
    uint16_t Vertex(float x, float y, float z, float w, float nx, float ny, float nz) {
        m.vertices.insert(m.vertices.end(), {x, y, z, w, nx, ny, nz});
        return static_cast<uint16_t>(m.vertices.size() / MeshData::kFloatsPerVertex - 1);
    }
    void Tri(uint16_t a, uint16_t b, uint16_t c) { m.indices.insert(m.indices.end(), {a, b, c}); }
    // A quad a-b-c-d turning counter-clockwise around its normal.
    void Quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
};

MeshData Box() {
    Builder b;
    // For each face: normal n and two in-plane axes u, v with u x v = n.
    const float faces[6][9] = {
        {1, 0, 0, 0, 1, 0, 0, 0, 1},  {-1, 0, 0, 0, 0, 1, 0, 1, 0}, {0, 1, 0, 0, 0, 1, 1, 0, 0},
        {0, -1, 0, 1, 0, 0, 0, 0, 1}, {0, 0, 1, 1, 0, 0, 0, 1, 0},  {0, 0, -1, 0, 1, 0, 1, 0, 0},
    };
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& f : faces) {
        const float* n = f;
        const float* u = f + 3;
        const float* v = f + 6;
        uint16_t idx[4];
        for (int i = 0; i < 4; ++i) {
            // On the +x face, corner 0 has su = sv = -0.5 and becomes (0.5, -0.5, -0.5). Six faces
            // give 24 vertices and 36 indices.
            float su = corners[i][0] * 0.5f, sv = corners[i][1] * 0.5f;
            idx[i] = b.Vertex(n[0] * 0.5f + u[0] * su + v[0] * sv, n[1] * 0.5f + u[1] * su + v[1] * sv,
                              n[2] * 0.5f + u[2] * su + v[2] * sv, 0, n[0], n[1], n[2]);
        }
        b.Quad(idx[0], idx[1], idx[2], idx[3]);
    }
    return b.m;
}

// Rings of a sphere of diameter 1 from the top pole (ring 0, one vertex) down to the bottom pole;
// `split` duplicates the equator so the upper half can carry cap sign +1 and the lower half -1.
MeshData RoundMesh(int segments, int rings, bool split) {
    // With 8 segments and 2 rings per half the sphere has 26 vertices and 48 triangles; split adds
    // a second equator, giving 34 and 64. rings must be at least 1, as the angles are divided by
    // it.
    Builder b;
    struct Ring {
        uint16_t first;
        bool pole;
    };
    std::vector<Ring> list;
    auto addRing = [&](float phi, float w) {
        float s = std::sin(phi), c = std::cos(phi);
        // The sine of a float pi is not exactly 0, so a tolerance finds the poles; otherwise the
        // bottom would be a ring of vertices crowded on one point.
        if (s < 1e-4f) {
            list.push_back({b.Vertex(0, 0.5f * c, 0, w, 0, c > 0 ? 1.0f : -1.0f, 0), true});
            return;
        }
        uint16_t first = 0;
        for (int j = 0; j < segments; ++j) {
            float theta = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
            float x = s * std::cos(theta), z = s * std::sin(theta);
            uint16_t v = b.Vertex(x * 0.5f, c * 0.5f, z * 0.5f, w, x, c, z);
            if (j == 0) first = v;
        }
        list.push_back({first, false});
    };
    for (int i = 0; i <= rings; ++i) addRing(0.5f * kPi * static_cast<float>(i) / static_cast<float>(rings), split ? 1.0f : 0.0f);
    // Starting at 1 skips the equator the upper half already added. When split, both equators lie
    // at the same height, and the band between them has no area until their cap signs are used to
    // move the halves apart.
    for (int i = split ? 0 : 1; i <= rings; ++i)
        addRing(0.5f * kPi + 0.5f * kPi * static_cast<float>(i) / static_cast<float>(rings), split ? -1.0f : 0.0f);
    auto at = [&](const Ring& r, int j) { return static_cast<uint16_t>(r.pole ? r.first : r.first + (j % segments)); };
    for (size_t i = 0; i + 1 < list.size(); ++i) {
        const Ring& up = list[i];
        const Ring& down = list[i + 1];
        for (int j = 0; j < segments; ++j) {
            // Going down and around in +theta (x towards z) turns counter-clockwise seen from outside.
            uint16_t a = at(up, j), bb = at(up, j + 1), c = at(down, j + 1), d = at(down, j);
            // At a pole two of the quad's corners coincide, so only the triangle with area is
            // kept.
            if (!up.pole) b.Tri(a, bb, c);
            if (!down.pole) b.Tri(a, c, d);
        }
    }
    return b.m;
}

MeshData Cylinder(int segments) {
    Builder b;
    for (int j = 0; j < segments; ++j) {
        float theta = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
        float x = std::cos(theta), z = std::sin(theta);
        b.Vertex(x * 0.5f, 0.5f, z * 0.5f, 0, x, 0, z);
        b.Vertex(x * 0.5f, -0.5f, z * 0.5f, 0, x, 0, z);
    }
    for (int j = 0; j < segments; ++j) {
        int k = (j + 1) % segments;
        b.Quad(static_cast<uint16_t>(2 * j), static_cast<uint16_t>(2 * k), static_cast<uint16_t>(2 * k + 1),
               static_cast<uint16_t>(2 * j + 1));
    }
    for (int cap = 0; cap < 2; ++cap) {
        float y = cap == 0 ? 0.5f : -0.5f, ny = cap == 0 ? 1.0f : -1.0f;
        // The rims are added again with vertical normals to keep the cap edges sharp. With 8
        // segments the caps start at vertices 16 and 24.
        uint16_t first = static_cast<uint16_t>(b.m.vertices.size() / MeshData::kFloatsPerVertex);
        for (int j = 0; j < segments; ++j) {
            float theta = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
            b.Vertex(std::cos(theta) * 0.5f, y, std::sin(theta) * 0.5f, 0, 0, ny, 0);
        }
        // A fan from the first rim vertex.
        for (int j = 1; j + 1 < segments; ++j) {
            uint16_t a = first, c = static_cast<uint16_t>(first + j), d = static_cast<uint16_t>(first + j + 1);
            // Growing theta runs clockwise seen from above, so the top fan swaps its last two
            // corners and the bottom one does not.
            if (cap == 0) b.Tri(a, d, c);
            else b.Tri(a, c, d);
        }
    }
    return b.m;
}

// Base of diameter 1 at y = -0.5, tip at +0.5. Each side triangle has a tip vertex of its own,
// with the normal of the middle of its face, so the slope shades smoothly around.
MeshData Cone(int segments) {
    Builder b;
    // The side drops 1 over a radius of 0.5, so (1, 0.5) is perpendicular to it; its length is
    // sqrt(1.25).
    const float slope = 1.0f / std::sqrt(1.25f);  // side normal (cos, 0.5, sin) normalised
    for (int j = 0; j < segments; ++j) {
        float theta = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
        float x = std::cos(theta), z = std::sin(theta);
        b.Vertex(x * 0.5f, -0.5f, z * 0.5f, 0, x * slope, 0.5f * slope, z * slope);
    }
    for (int j = 0; j < segments; ++j) {
        const int k = (j + 1) % segments;
        float mid = 2.0f * kPi * (static_cast<float>(j) + 0.5f) / static_cast<float>(segments);
        uint16_t tip = b.Vertex(0, 0.5f, 0, 0, std::cos(mid) * slope, 0.5f * slope, std::sin(mid) * slope);
        b.Tri(tip, static_cast<uint16_t>(k), static_cast<uint16_t>(j));
    }
    uint16_t first = static_cast<uint16_t>(b.m.vertices.size() / MeshData::kFloatsPerVertex);
    for (int j = 0; j < segments; ++j) {
        float theta = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
        b.Vertex(std::cos(theta) * 0.5f, -0.5f, std::sin(theta) * 0.5f, 0, 0, -1, 0);
    }
    for (int j = 1; j + 1 < segments; ++j)
        b.Tri(first, static_cast<uint16_t>(first + j), static_cast<uint16_t>(first + j + 1));
    return b.m;
}

MeshData Plane() {
    Builder b;
    uint16_t a = b.Vertex(-0.5f, 0, -0.5f, 0, 0, 1, 0), c = b.Vertex(0.5f, 0, -0.5f, 0, 0, 1, 0);
    uint16_t d = b.Vertex(0.5f, 0, 0.5f, 0, 0, 1, 0), e = b.Vertex(-0.5f, 0, 0.5f, 0, 0, 1, 0);
    // a, c, d, e run clockwise seen from above, so they are passed in reverse for the face to
    // point to +y.
    b.Quad(a, e, d, c);
    return b.m;
}

}  // namespace

MeshData BuildCornerBox() {
    // The faces of Box(), their corners shared: index by the signs of x, y and z.
    const MeshData flat = Box();
    Builder b;
    const float invSqrt3 = 0.57735027f;
    for (int i = 0; i < 8; ++i) {
        const float x = (i & 1) ? 0.5f : -0.5f, y = (i & 2) ? 0.5f : -0.5f, z = (i & 4) ? 0.5f : -0.5f;
        b.Vertex(x, y, z, 0, x * 2.0f * invSqrt3, y * 2.0f * invSqrt3, z * 2.0f * invSqrt3);
    }
    for (uint16_t i : flat.indices) {
        const float* v = &flat.vertices[static_cast<size_t>(i) * MeshData::kFloatsPerVertex];
        // The bits must match the corner order of the loop above: (0.5, -0.5, 0.5) gives 1 + 4 =
        // 5. Winding carries over because the indices keep their order.
        b.m.indices.push_back(static_cast<uint16_t>((v[0] > 0 ? 1 : 0) | (v[1] > 0 ? 2 : 0) | (v[2] > 0 ? 4 : 0)));
    }
    return b.m;
}

// Box and Plane ignore both counts, and only Sphere and Capsule use rings, which counts the rings
// in one half.
MeshData BuildMesh(MeshKind kind, int segments, int rings) {
    switch (kind) {
        case MeshKind::Box: return Box();
        case MeshKind::Sphere: return RoundMesh(segments, rings, false);
        case MeshKind::Cylinder: return Cylinder(segments);
        case MeshKind::Capsule: return RoundMesh(segments, rings, true);
        case MeshKind::Cone: return Cone(segments);
        case MeshKind::Plane: return Plane();
    }
    return {};
}

}  // namespace rf
