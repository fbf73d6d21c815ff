// Distant units drawn as impostors, without GL: which units get one, which pictures are asked
// for, which picture a quad shows, and how the atlas's slots are shared out.
#include <gtest/gtest.h>

#include <tuple>

#include "desktop/DesktopScene.h"
#include "platform/animation/Animator.h"
#include "platform/desktop/render/ShapeCollector.h"

namespace rf {
namespace {

TEST(ImpostorViews, EachDirectionTowardsTheEyeTakesTheNearestPicture) {
    struct Case {
        Vector3 towardEye;  // in the unit's axes; the unit faces +z
        int yaw, pitchRow;
    };
    const Case cases[] = {
        {{0, 0.5f, 1}, 0, 1},     // in front, 27 degrees up: the 30 degree row
        {{1, 0, 0}, 2, 0},        // on the unit's right, level
        {{-1, 0.05f, 0}, 6, 0},   // on its left
        {{0, 2, -1}, 4, 2},       // behind and high above
        {{0.4f, 0.1f, 1}, 0, 0},  // 22 degrees to the right is still the front picture
        {{0.5f, 0.1f, 1}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.towardEye.x << " " << c.towardEye.y << " " << c.towardEye.z);
        const int view = ImpostorViewFor(c.towardEye);
        EXPECT_EQ(view % kImpostorYaws, c.yaw);
        EXPECT_EQ(view / kImpostorYaws, c.pitchRow);
        // The picture's own direction maps back to itself.
        EXPECT_EQ(ImpostorViewFor(ImpostorViewDirection(view)), view);
    }
}

TEST(ImpostorLooks, ANewLookTakesAFreeSlotThenTheLongestUnusedButNeverOneInTheSamePicture) {
    ImpostorLooks looks(2);
    EXPECT_EQ(looks.Claim(11, {}, 1), 0);
    EXPECT_EQ(looks.Claim(22, {}, 1), 1);
    EXPECT_EQ(looks.Claim(33, {}, 1), -1);  // both drawn in picture 1
    EXPECT_EQ(looks.Find(22, 2), 1);        // 22 drawn again in picture 2
    EXPECT_EQ(looks.Claim(33, {}, 2), 0);   // 11 was unused for longest
    EXPECT_EQ(looks.Find(11, 2), -1);
    EXPECT_EQ(looks.Find(33, 3), 0);
    EXPECT_EQ(looks.key(0), 33u);
}

TEST(ImpostorLooks, TheQuadIsCutToThePartOfThePictureTheLookFills) {
    // A thin upright post: narrow in every picture, and from the side as tall as the cell allows.
    const Bounds post{{0, 1, 0}, {0.1f, 1.0f, 0.1f}};
    for (int view = 0; view < kImpostorViews; ++view) {
        const ImpostorRect r = ImpostorRectOf(post, view);
        SCOPED_TRACE(view);
        EXPECT_LT(r.halfWidth, 0.25f);
        EXPECT_NEAR(r.x, 0.0f, 1e-4f);
        EXPECT_LE(r.halfHeight, 1.0f);
        EXPECT_GT(r.halfHeight, r.halfWidth * 2.0f);
    }
    EXPECT_GT(ImpostorRectOf(post, 0).halfHeight, 0.9f);
}

class ImpostorCollectTest : public ::testing::Test {
protected:
    ImpostorCollectTest() { collector.animatedUnits = 0; }
    void Collect() { collector.Collect(world, *camera, 1280, 720, palette, batches); }
    // A unit 60 m ahead (its metre some 10 pixels): a body and, on its right, a gold arm.
    GameObject& FarUnit(float x, bool blue = true) {
        GameObject& u = test::AddUnit(world, {x, 0, 60}, blue);
        test::AddShape(u, ShapeKind::Box, {0.4f, 0.4f, 0.4f}, {0.7f, 1.2f, 0}, MaterialSlot::Gold);
        return u;
    }
    size_t ShapesDrawn() const {
        size_t n = 0;
        for (int k = 0; k < kMeshKindCount; ++k)
            for (int d = 0; d < kMeshDetailCount; ++d)
                n += batches.lists[static_cast<size_t>(k)][static_cast<size_t>(d)].size() +
                     batches.unshadowed[static_cast<size_t>(k)][static_cast<size_t>(d)].size();
        return n;
    }
    World world;
    Camera* camera = &test::AddCamera(world, {0, 5, -20}, {0, 0, 0}, 1280, 720);
    ShapeCollector collector;
    MaterialPalette palette;
    ShapeBatches batches;
};

TEST_F(ImpostorCollectTest, DistantUnitsOfOneLookShareOnePictureTakenInTheirOwnAxes) {
    GameObject& a = FarUnit(-2);
    a.transform().SetEulerAngles({0, 90, 0});
    a.transform().SetLocalScale({2, 2, 2});
    FarUnit(2);
    test::AddUnit(world, {0, 0, 0}, false);  // near: drawn shape by shape
    Collect();
    EXPECT_EQ(collector.stats().impostors, 2);
    EXPECT_EQ(collector.stats().units, 3);
    EXPECT_EQ(ShapesDrawn(), 1u);
    ASSERT_EQ(batches.impostors.size(), 2u);
    ASSERT_EQ(batches.bakes.size(), 1u);
    const ImpostorBake& bake = batches.bakes[0];
    ASSERT_EQ(bake.shapes.size(), 2u);
    // The look as the unit has it, whichever unit was met first: its turn and its scale left out.
    for (const auto& [kind, shape] : bake.shapes) {
        EXPECT_EQ(kind, MeshKind::Box);
        const bool arm = shape.scale[0] < 0.5f;
        EXPECT_NEAR(shape.position[0], arm ? 0.7f : 0.0f, 1e-4f);
        EXPECT_NEAR(shape.position[1], arm ? 1.2f : 1.0f, 1e-4f);
        EXPECT_NEAR(shape.position[2], 0.0f, 1e-4f);
        EXPECT_NEAR(shape.scale[1], arm ? 0.4f : 2.0f, 1e-4f);
    }
    EXPECT_NEAR(bake.bounds.center.y, 1.0f, 1e-4f);
    EXPECT_NEAR(bake.bounds.Max().x, 0.9f, 1e-4f);
    // The doubled unit's quad is twice the size, around its doubled middle.
    const auto& big = batches.impostors[0].center[0] < 0 ? batches.impostors[0] : batches.impostors[1];
    const auto& small = batches.impostors[0].center[0] < 0 ? batches.impostors[1] : batches.impostors[0];
    auto length = [](const float* v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); };
    EXPECT_NEAR(length(big.up) / length(small.up), 2.0f, 0.15f);
    // Pictures are taken once: the next frame asks for none.
    Collect();
    EXPECT_TRUE(batches.bakes.empty());
    EXPECT_EQ(collector.stats().impostors, 2);
}

TEST_F(ImpostorCollectTest, TheQuadShowsThePictureFromTheEyesSideOfTheUnit) {
    // The unit faces the eye (picture 0 of a row), then shows its right side (picture 2).
    GameObject& u = FarUnit(0);
    for (auto [yaw, picture] : {std::pair{180.0f, 0}, std::pair{90.0f, 2}, std::pair{0.0f, 4}}) {
        u.transform().SetEulerAngles({0, yaw, 0});
        Collect();
        ASSERT_EQ(batches.impostors.size(), 1u);
        const float* cell = batches.impostors[0].cell;
        const int column = static_cast<int>(cell[0] * kImpostorAtlasSide) / kImpostorCell % kImpostorCellsPerRow;
        SCOPED_TRACE(yaw);
        EXPECT_EQ(column % kImpostorYaws, picture);  // slot 0 starts a row of the atlas
    }
}

TEST_F(ImpostorCollectTest, NewShapesSidesAndFallenUnitsGetTheirOwnLookOrNone) {
    GameObject& plain = FarUnit(-4);
    GameObject& armed = FarUnit(0);
    GameObject& fallen = FarUnit(4);
    Animator& animator = fallen.AddComponent<Animator>();
    Collect();
    EXPECT_EQ(batches.bakes.size(), 1u);
    EXPECT_EQ(collector.stats().impostors, 3);
    // A shield shown on one unit: a look of its own; the others keep theirs.
    test::AddShape(armed, ShapeKind::Box, {0.6f, 0.6f, 0.1f}, {-0.5f, 1, 0.3f}, MaterialSlot::Metal);
    Collect();
    ASSERT_EQ(batches.bakes.size(), 1u);
    EXPECT_EQ(batches.bakes[0].shapes.size(), 3u);
    // Changing sides: the red look.
    plain.GetComponent<BotInfoSetUp>()->isPlayerTeam = false;
    Collect();
    EXPECT_EQ(batches.bakes.size(), 1u);
    EXPECT_EQ(collector.stats().impostors, 3);
    // A unit whose animator is switched off (a ragdoll lies in no pose of its look) is drawn shape by shape.
    animator.SetEnabled(false);
    Collect();
    EXPECT_TRUE(batches.bakes.empty());
    EXPECT_EQ(collector.stats().impostors, 2);
    EXPECT_EQ(ShapesDrawn(), 2u);
    // In small battles the nearest units keep their shapes: with 2 that could be impostors, both
    // of 2 may, 1 of 3 may (the nearest), none of 1.
    for (auto [animated, impostors, shapes] : {std::tuple{2, 0, 7u}, std::tuple{3, 0, 7u}, std::tuple{1, 2, 2u}}) {
        SCOPED_TRACE(animated);
        collector.animatedUnits = animated;
        Collect();
        EXPECT_EQ(collector.stats().impostors, impostors);
        EXPECT_EQ(ShapesDrawn(), shapes);
    }
    collector.animatedUnits = 2;
    FarUnit(8);
    Collect();
    EXPECT_EQ(collector.stats().impostors, 2);
    EXPECT_EQ(ShapesDrawn(), 5u);  // the nearest (3 shapes) and the fallen one
    // Without impostors every unit is drawn shape by shape.
    collector.impostorUnitPixels = 0.0f;
    Collect();
    EXPECT_EQ(collector.stats().impostors, 0);
    EXPECT_TRUE(batches.impostors.empty());
    EXPECT_EQ(ShapesDrawn(), 9u);
}

TEST_F(ImpostorCollectTest, DistantFallenBodiesKeepTheirBigShapesAndCastNoShadow) {
    // A ragdoll (its animator off): a body, a gold arm and a small hand (half diagonal 0.17 m).
    GameObject& body = test::AddUnit(world, {0, 0, -10}, true);
    test::AddShape(body, ShapeKind::Box, {0.4f, 0.4f, 0.4f}, {0.7f, 1.2f, 0}, MaterialSlot::Gold);
    test::AddShape(body, ShapeKind::Box, {0.2f, 0.2f, 0.2f}, {0.7f, 0.8f, 0}, MaterialSlot::Skin);
    body.AddComponent<Animator>().SetEnabled(false);
    const ShadowLight light{true, Vector3{0.3f, -1.0f, 0.2f}.Normalized(), 0.0f};
    auto shadowed = [&] {
        size_t n = 0;
        for (const auto& kind : batches.lists)
            for (const auto& list : kind) n += list.size();
        return n;
    };
    auto shadowOnly = [&] {
        size_t n = 0;
        for (const auto& list : batches.shadowOnly) n += list.size();
        return n;
    };
    struct Case {
        float z;             // 11 m from the eye, then 38 m (its metre some 16 pixels)
        float fallenPixels;  // 0: the fallen are drawn as the living are
        size_t drawn, withShadows, shadowOnly;
    };
    for (const Case& c : {Case{-10, 20, 3, 3, 0}, Case{18, 20, 2, 0, 0}, Case{18, 0, 3, 0, 1}}) {
        SCOPED_TRACE(c.z);
        SCOPED_TRACE(c.fallenPixels);
        body.transform().SetPosition({0, 0, c.z});
        collector.distantFallenPixels = c.fallenPixels;
        collector.Collect(world, *camera, 1280, 720, palette, batches, light);
        EXPECT_EQ(collector.stats().units, 1);
        EXPECT_EQ(ShapesDrawn(), c.drawn);
        EXPECT_EQ(shadowed(), c.withShadows);
        EXPECT_EQ(shadowOnly(), c.shadowOnly);  // beyond 30 m a unit casts one capsule
    }
}

}  // namespace
}  // namespace rf
