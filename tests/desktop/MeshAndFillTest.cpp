// Mesh winding and the filled-image polygons: pure geometry.
#include <gtest/gtest.h>

#include <cmath>

#include "core/Vector3.h"
#include "platform/desktop/render/MeshBuilder.h"
#include "platform/desktop/ui/FillGeometry.h"

namespace rf {
namespace {

TEST(MeshBuilderTest, EveryTriangleFacesOutwardAndEveryVertexLiesOnTheUnitShape) {
    // Every kind at two tessellations, and the box with shared corners.
    struct Case {
        int k;
        int segments;
        MeshData m;
    };
    std::vector<Case> cases;
    for (int k = 0; k < kMeshKindCount; ++k)
        for (auto [segments, rings] : {std::pair{10, 3}, std::pair{6, 1}})
            cases.push_back({k, segments, BuildMesh(static_cast<MeshKind>(k), segments, rings)});
    cases.push_back({static_cast<int>(MeshKind::Box), 0, BuildCornerBox()});
    for (const Case& c : cases) {
        const int k = c.k;
        const MeshData& m = c.m;
        {
            SCOPED_TRACE(testing::Message() << "kind " << k << " segments " << c.segments);
            ASSERT_FALSE(m.indices.empty());
            ASSERT_EQ(m.indices.size() % 3, 0u);
            // As drawn: a capsule's halves move apart by its straight part (here 1).
            auto vertex = [&](uint16_t i) {
                const float* v = &m.vertices[static_cast<size_t>(i) * MeshData::kFloatsPerVertex];
                return std::pair{Vector3{v[0], v[1] + v[3] * 0.5f, v[2]}, Vector3{v[4], v[5], v[6]}};
            };
            for (size_t t = 0; t < m.indices.size(); t += 3) {
                auto [a, na] = vertex(m.indices[t]);
                auto [b, nb] = vertex(m.indices[t + 1]);
                auto [c, nc] = vertex(m.indices[t + 2]);
                Vector3 face = Vector3::Cross(b - a, c - a);
                ASSERT_GT(face.Magnitude(), 1e-6f) << "degenerate triangle " << t / 3;
                ASSERT_GT(Vector3::Dot(face, na + nb + nc), 0.0f) << "triangle " << t / 3 << " faces inward";
            }
            // In the unit mesh itself every vertex lies within the unit cube.
            for (size_t i = 0; i < m.vertices.size(); i += MeshData::kFloatsPerVertex) {
                Vector3 p{m.vertices[i], m.vertices[i + 1], m.vertices[i + 2]};
                float w = m.vertices[i + 3];
                EXPECT_LE(std::fabs(p.x), 0.5f + 1e-5f);
                EXPECT_LE(std::fabs(p.y), 0.5f + 1e-5f);
                EXPECT_LE(std::fabs(p.z), 0.5f + 1e-5f);
                // Only capsule vertices carry a cap sign, and it matches their half.
                if (k == static_cast<int>(MeshKind::Capsule)) EXPECT_TRUE(w == 1.0f ? p.y >= -1e-5f : w == -1.0f && p.y <= 1e-5f);
                else EXPECT_EQ(w, 0.0f);
            }
        }
    }
}

double Area(const std::vector<Vector2>& p) {
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2& u = p[i];
        const Vector2& v = p[(i + 1) % p.size()];
        a += static_cast<double>(u.x) * v.y - static_cast<double>(v.x) * u.y;
    }
    return std::fabs(a) * 0.5;
}

// Whether a point lies in the fan from the polygon's first point.
bool InFan(const std::vector<Vector2>& p, Vector2 q) {
    auto cross = [](Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    for (size_t i = 1; i + 1 < p.size(); ++i) {
        float c1 = cross(p[0], p[i], q), c2 = cross(p[i], p[i + 1], q), c3 = cross(p[i + 1], p[0], q);
        if ((c1 >= 0 && c2 >= 0 && c3 >= 0) || (c1 <= 0 && c2 <= 0 && c3 <= 0)) return true;
    }
    return false;
}

TEST(FillGeometryTest, FillsCoverTheRightPartFromTheirOrigin) {
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        double area;
        Vector2 inside, outside;
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0, true, 0.3f, 0.3, {0.1f, 0.5f}, {0.5f, 0.5f}},
        {FillMethod::Horizontal, 1, true, 0.3f, 0.3, {0.9f, 0.5f}, {0.5f, 0.5f}},
        {FillMethod::Vertical, 0, true, 0.25f, 0.25, {0.5f, 0.1f}, {0.5f, 0.5f}},
        {FillMethod::Vertical, 1, true, 0.25f, 0.25, {0.5f, 0.9f}, {0.5f, 0.5f}},
        // A quarter turn from the bottom, clockwise: the bottom-left quarter.
        {FillMethod::Radial360, 0, true, 0.25f, 0.25, {0.2f, 0.2f}, {0.8f, 0.2f}},
        {FillMethod::Radial360, 0, false, 0.25f, 0.25, {0.8f, 0.2f}, {0.2f, 0.2f}},
        {FillMethod::Radial360, 2, true, 0.25f, 0.25, {0.8f, 0.8f}, {0.2f, 0.8f}},
        {FillMethod::Radial360, 1, true, 0.5f, 0.5, {0.5f, 0.2f}, {0.5f, 0.8f}},  // from the right, down and round
        {FillMethod::Radial360, 3, false, 0.75f, 0.75, {0.5f, 0.2f}, {0.2f, 0.8f}},
        {FillMethod::Radial360, 0, true, 1.0f, 1.0, {0.9f, 0.1f}, {2.0f, 2.0f}},
        // Half of a half turn around the bottom edge's middle, clockwise from the left.
        {FillMethod::Radial180, 0, true, 0.5f, 0.5, {0.2f, 0.5f}, {0.8f, 0.5f}},
        {FillMethod::Radial180, 0, false, 0.5f, 0.5, {0.8f, 0.5f}, {0.2f, 0.5f}},
        {FillMethod::Radial180, 2, true, 0.5f, 0.5, {0.8f, 0.5f}, {0.2f, 0.5f}},
        // Half of the quarter at the bottom-left corner: the triangle under or over the diagonal.
        {FillMethod::Radial90, 0, true, 0.5f, 0.5, {0.2f, 0.6f}, {0.6f, 0.2f}},
        {FillMethod::Radial90, 0, false, 0.5f, 0.5, {0.6f, 0.2f}, {0.2f, 0.6f}},
        {FillMethod::Radial90, 2, true, 0.5f, 0.5, {0.8f, 0.4f}, {0.4f, 0.8f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << " origin " << c.origin << " cw " << c.clockwise
                                        << " " << c.amount);
        std::vector<Vector2> poly;
        FillPolygon(c.method, c.origin, c.clockwise, c.amount, poly);
        EXPECT_NEAR(Area(poly), c.area, 1e-4);
        EXPECT_TRUE(InFan(poly, c.inside));
        EXPECT_FALSE(InFan(poly, c.outside));
    }
    std::vector<Vector2> none;
    FillPolygon(FillMethod::Radial360, 0, true, 0.0f, none);
    EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace rf
