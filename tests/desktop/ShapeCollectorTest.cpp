// The scene walk that feeds the renderer, without GL.
#include <gtest/gtest.h>

#include <cmath>

#include "desktop/DesktopScene.h"
#include "platform/desktop/render/ShapeCollector.h"

namespace rf {
namespace {

struct Drawn {
    MeshKind kind;
    MeshDetail detail;
    ShapeInstance instance;
};

std::vector<Drawn> All(const ShapeBatches& b) {
    std::vector<Drawn> out;
    for (int k = 0; k < kMeshKindCount; ++k)
        for (int d = 0; d < kMeshDetailCount; ++d)
            for (const ShapeInstance& i : b.List(static_cast<MeshKind>(k), static_cast<MeshDetail>(d)))
                out.push_back({static_cast<MeshKind>(k), static_cast<MeshDetail>(d), i});
    return out;
}

bool SameColor(const ShapeInstance& i, Color c) {
    return i.color[0] == ColorByte(c.r) && i.color[1] == ColorByte(c.g) && i.color[2] == ColorByte(c.b);
}

class ShapeCollectorTest : public ::testing::Test {
protected:
    void Collect() { collector.Collect(world, *camera, 1280, 720, palette, batches); }
    World world;
    Camera* camera = &test::AddCamera(world, {0, 5, -20}, {0, 0, 0}, 1280, 720);
    ShapeCollector collector;
    MaterialPalette palette;
    ShapeBatches batches;
};

TEST_F(ShapeCollectorTest, TeamShapesTakeTheSideOfTheNearestBotInfoAbove) {
    GameObject& blue = test::AddUnit(world, {-2, 0, 0}, true);
    // A rider of the other side mounted on the blue unit: its own record decides below it.
    GameObject& rider = world.CreateObject("Rider", &blue.transform());
    rider.AddComponent<BotInfoSetUp>().isPlayerTeam = false;
    test::AddShape(rider, ShapeKind::Box, {1, 1, 1}, {0, 3, 0});
    test::AddShape(blue, ShapeKind::Box, {1, 1, 1}, {0, 4, 0}, MaterialSlot::Gold);
    GameObject& loose = world.CreateObject("Loose");
    test::AddShape(loose, ShapeKind::Box, {1, 1, 1}, {3, 1, 0});
    Collect();
    std::vector<Drawn> d = All(batches);
    ASSERT_EQ(d.size(), 4u);
    int blueCount = 0, redCount = 0, noneCount = 0, goldCount = 0;
    for (const Drawn& x : d) {
        blueCount += SameColor(x.instance, palette.teamBlue);
        redCount += SameColor(x.instance, palette.teamRed);
        noneCount += SameColor(x.instance, palette.teamNone);
        goldCount += SameColor(x.instance, palette.slots[static_cast<size_t>(MaterialSlot::Gold)]);
    }
    EXPECT_EQ(blueCount, 1);
    EXPECT_EQ(redCount, 1);
    EXPECT_EQ(noneCount, 1);
    EXPECT_EQ(goldCount, 1);
    // A side change shows on the next walk.
    blue.GetComponent<BotInfoSetUp>()->isPlayerTeam = false;
    Collect();
    redCount = 0;
    for (const Drawn& x : All(batches)) redCount += SameColor(x.instance, palette.teamRed);
    EXPECT_EQ(redCount, 2);
}

TEST_F(ShapeCollectorTest, SwitchedOffUnseenAndDisabledShapesAreLeftOut) {
    test::AddUnit(world, {0, 0, 0}, true);
    GameObject& off = test::AddUnit(world, {1, 0, 0}, true);
    off.SetActive(false);
    GameObject& behind = test::AddUnit(world, {0, 0, -40}, false);
    GameObject& disabled = test::AddUnit(world, {-1, 0, 0}, false);
    disabled.transform().GetChild(0)->gameObject().GetComponent<ShapeRenderer>()->SetEnabled(false);
    Collect();
    EXPECT_EQ(collector.stats().shapes, 2);  // the visible one and the one behind the camera
    EXPECT_EQ(collector.stats().culled, 1);
    ASSERT_EQ(All(batches).size(), 1u);
    EXPECT_TRUE(SameColor(All(batches)[0].instance, palette.teamBlue));
    behind.transform().SetPosition({0, 0, 10});
    Collect();
    EXPECT_EQ(collector.stats().culled, 0);
    EXPECT_EQ(All(batches).size(), 2u);
}

TEST_F(ShapeCollectorTest, ShapesBecomeUnitMeshesAtTheirWorldPose) {
    GameObject& root = world.CreateObject("Root");
    root.transform().SetPosition({1, 0, 2});
    root.transform().SetEulerAngles({0, 90, 0});
    root.transform().SetLocalScale({2, 2, 2});
    ShapeRenderer& capsule = test::AddShape(root, ShapeKind::Capsule, {0.5f, 2.0f, 0.5f}, {0, 1, 0});
    capsule.center = {0, 0, 1};  // one unit forward of its object: world +x after the turn, doubled
    test::AddShape(root, ShapeKind::Sphere, {0.5f, 9.0f, 9.0f}, {0, 3, 0}, MaterialSlot::Fire);
    Collect();
    const auto& caps = batches.List(MeshKind::Capsule, MeshDetail::Near);
    ASSERT_EQ(caps.size(), 1u);
    // Scale doubles every size; the straight part is the length less one diameter, halved.
    EXPECT_FLOAT_EQ(caps[0].scale[0], 1.0f);
    EXPECT_FLOAT_EQ(caps[0].scale[1], 1.5f);
    EXPECT_FLOAT_EQ(caps[0].scale[2], 1.0f);
    EXPECT_NEAR(caps[0].position[0], 1 + 2, 1e-4f);
    EXPECT_NEAR(caps[0].position[1], 2, 1e-4f);
    EXPECT_NEAR(caps[0].position[2], 2, 1e-4f);
    EXPECT_EQ(caps[0].color[3], 255);
    const auto& spheres = batches.List(MeshKind::Sphere, MeshDetail::Near);
    ASSERT_EQ(spheres.size(), 1u);
    EXPECT_FLOAT_EQ(spheres[0].scale[1], 1.0f);  // a sphere's size is its diameter, on every axis
    EXPECT_EQ(spheres[0].color[3], 0);           // fire glows
}

TEST_F(ShapeCollectorTest, UnseenShapesWhoseShadowsReachTheViewStillCastThem) {
    // Light along +x and down at 45 degrees; all three stand left of the view.
    GameObject& tower = world.CreateObject("Tower");
    test::AddShape(tower, ShapeKind::Box, {2, 20, 2}, {-30, 10, 0});  // its shadow reaches x = -9
    GameObject& crate = world.CreateObject("Crate");
    test::AddShape(crate, ShapeKind::Box, {1, 1, 1}, {-30, 0.5f, 0});  // its shadow stays out of view
    GameObject& behind = world.CreateObject("Behind");
    test::AddShape(behind, ShapeKind::Box, {2, 20, 2}, {-30, 10, -40});
    const ShadowLight light{true, Vector3{1, -1, 0}.Normalized(), 0.0f};
    collector.Collect(world, *camera, 1280, 720, palette, batches, light);
    EXPECT_EQ(collector.stats().culled, 3);
    EXPECT_EQ(collector.stats().shadowCasters, 1);
    ASSERT_EQ(batches.shadowOnly[static_cast<size_t>(MeshKind::Box)].size(), 1u);
    EXPECT_FLOAT_EQ(batches.shadowOnly[static_cast<size_t>(MeshKind::Box)][0].scale[1], 20.0f);
    EXPECT_TRUE(All(batches).empty());  // nothing for the camera pass
    collector.Collect(world, *camera, 1280, 720, palette, batches);  // without shadows none is kept
    EXPECT_EQ(collector.stats().shadowCasters, 0);
}

TEST_F(ShapeCollectorTest, FarSmallShapesTakeTheCoarseMeshesAndSpecksAreLeftOut) {
    // At 1280 x 720 with a 60 degree lens a shape of radius r at distance d covers about
    // 623 r / d pixels.
    GameObject& near = world.CreateObject("Near");
    test::AddShape(near, ShapeKind::Sphere, {1, 1, 1}, {0, 0, 0});
    GameObject& far = world.CreateObject("Far");
    test::AddShape(far, ShapeKind::Sphere, {1, 1, 1}, {0, 0, 300});  // some 1.8 pixels: drawn, casting no shadow
    GameObject& speck = world.CreateObject("Speck");
    test::AddShape(speck, ShapeKind::Sphere, {0.2f, 0.2f, 0.2f}, {1, 0, 300});  // a third of a pixel
    Collect();
    EXPECT_EQ(batches.List(MeshKind::Sphere, MeshDetail::Near).size(), 1u);
    EXPECT_TRUE(batches.List(MeshKind::Sphere, MeshDetail::Far).empty());
    const auto& unshadowed = batches.unshadowed[static_cast<size_t>(MeshKind::Sphere)][static_cast<size_t>(MeshDetail::Far)];
    ASSERT_EQ(unshadowed.size(), 1u);
    EXPECT_NEAR(unshadowed[0].position[0], 0, 1e-3f);
    EXPECT_NEAR(unshadowed[0].position[2], 300, 1e-3f);
    EXPECT_EQ(collector.stats().tiny, 1);
    EXPECT_EQ(All(batches).size(), 1u);  // All reads the shadow casting lists only
}

}  // namespace
}  // namespace rf

namespace rf {
namespace {

TEST_F(ShapeCollectorTest, DistantUnitsKeepOnlyTheirBigShapes) {
    // A unit whose metre spans under 14 pixels (beyond some 44.5 m here) loses the shapes whose
    // half diagonal is under 0.17 m, though they would cover the 2 pixels units need; a loose
    // shape of that size at the same distance stays, and so does the unit's body. (Drawn shape by
    // shape: impostors off.)
    collector.impostorUnitPixels = 0.0f;
    struct Case {
        float z;
        bool unit;
        size_t drawn;
    };
    const Case cases[] = {{0.0f, true, 2}, {25.0f, true, 1}, {25.0f, false, 1}};
    for (const Case& c : cases) {
        World w;
        Camera& cam = test::AddCamera(w, {0, 5, -20}, {0, 0, 0}, 1280, 720);
        GameObject& owner = c.unit ? test::AddUnit(w, {0, 0, c.z}, true) : w.CreateObject("Loose");
        if (!c.unit) owner.transform().SetPosition({0, 0, c.z});
        test::AddShape(owner, ShapeKind::Sphere, {0.19f, 0.19f, 0.19f}, {0.4f, 1, 0});  // radius 0.165 m
        collector.Collect(w, cam, 1280, 720, palette, batches);
        SCOPED_TRACE(testing::Message() << "z " << c.z << (c.unit ? " unit" : " loose"));
        EXPECT_EQ(All(batches).size() + batches.unshadowed[static_cast<size_t>(MeshKind::Sphere)][1].size(), c.drawn);
        const auto& spheres = batches.List(MeshKind::Sphere, MeshDetail::Far);
        const bool hand = !spheres.empty() || !batches.unshadowed[static_cast<size_t>(MeshKind::Sphere)][1].empty() ||
                          !batches.List(MeshKind::Sphere, MeshDetail::Near).empty();
        EXPECT_EQ(hand, !c.unit || c.z == 0.0f);
    }
}

TEST_F(ShapeCollectorTest, LiveParticlesOfAPlayingEffectAreDrawnAsGlowingSpheres) {
    GameObject& go = world.CreateObject("Blast");
    auto& effect = go.AddComponent<ParticleSystem>();
    effect.duration = 1.0f;
    effect.emission.rateOverTime = 20.0f;
    effect.emission.startLifetime = 1.0f;
    effect.emission.startSpeed = 0.5f;
    effect.emission.startSize = 0.3f;
    world.StepFrame();
    Collect();
    EXPECT_TRUE(All(batches).empty());  // not playing: nothing to draw
    effect.Play();
    for (int i = 0; i < 30; ++i) world.StepFrame();
    Collect();
    const auto drawn = All(batches);
    ASSERT_EQ(static_cast<int>(drawn.size()), effect.particleCount());
    ASSERT_FALSE(drawn.empty());
    for (const Drawn& d : drawn) {
        EXPECT_EQ(d.kind, MeshKind::Sphere);
        EXPECT_EQ(d.instance.color[3], 0);  // unlit
        EXPECT_NEAR(d.instance.scale[0], 0.3f, 1e-5f);
    }
}

}  // namespace
}  // namespace rf

namespace rf {
namespace {

// The plate takes the level's colour and carries one pip per level on each face, spread across it.
TEST_F(ShapeCollectorTest, ALevelBadgeShownOverAUnitIsDrawnInItsLevelColourWithItsPips) {
    GameObject& unit = world.CreateObject("Unit");
    auto& looks = unit.AddComponent<BotInfoSetUp>();
    GameObject& badge = world.CreateObject("SpriteLvL", &unit.transform());
    badge.transform().SetLocalPosition({0, 2.3f, 0});
    badge.SetActive(false);
    looks.spriteLvL = &badge;
    Collect();
    EXPECT_TRUE(All(batches).empty());  // hidden badge: nothing drawn
    struct Case {
        const char* sprite;
        Color plate;
        int pips;
    };
    for (const Case& c : {Case{"LvL_1", {0.8f, 0.5f, 0.25f, 1.0f}, 1}, Case{"LvL_3", {1.0f, 0.82f, 0.2f, 1.0f}, 3}}) {
        looks.SetSpriteLvL(c.sprite, true);
        Collect();
        const auto drawn = All(batches);
        ASSERT_EQ(drawn.size(), 1u + 2u * static_cast<size_t>(c.pips)) << c.sprite;
        EXPECT_EQ(drawn[0].kind, MeshKind::Box);
        EXPECT_TRUE(SameColor(drawn[0].instance, c.plate));
        EXPECT_NEAR(drawn[0].instance.position[1], 2.3f, 1e-5f);
        float lowest = 1e9f, highest = -1e9f;
        for (size_t i = 1; i < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i].kind, MeshKind::Box);
            EXPECT_FALSE(SameColor(drawn[i].instance, c.plate));
            EXPECT_LT(drawn[i].instance.scale[0], 0.4f / static_cast<float>(c.pips));
            const Vector3 p{drawn[i].instance.position[0], drawn[i].instance.position[1], drawn[i].instance.position[2]};
            EXPECT_LT(Vector3::Distance(p, badge.transform().position()), 0.2f);
            const float across = Vector3::Dot(p - badge.transform().position(), badge.transform().right());
            lowest = std::min(lowest, across);
            highest = std::max(highest, across);
        }
        EXPECT_NEAR(highest - lowest, 0.12f * static_cast<float>(c.pips - 1), 1e-4f) << c.sprite;
    }
    looks.CloseSpriteLvL();
    Collect();
    EXPECT_TRUE(All(batches).empty());
}

}  // namespace
}  // namespace rf

namespace rf {
namespace {

// The collector reads the lists the shapes keep themselves in; they must follow every way a
// shape comes and goes.
TEST_F(ShapeCollectorTest, TheDrawnShapesFollowSwitchingOnAndOffCopiesAndDestruction) {
    GameObject& unit = test::AddUnit(world, {0, 0, 0}, true);
    GameObject& prefab = world.CreateTemplate("Prefab");
    prefab.AddComponent<BotInfoSetUp>().isPlayerTeam = false;
    test::AddShape(world.CreateTemplate("Body", &prefab.transform()), ShapeKind::Box, {1, 1, 1}, {0, 1, 0});
    auto drawn = [&] {
        Collect();
        return All(batches).size();
    };
    EXPECT_EQ(drawn(), 1u);  // the template is never drawn
    unit.SetActive(false);
    EXPECT_EQ(drawn(), 0u);
    unit.SetActive(true);
    EXPECT_EQ(drawn(), 1u);
    GameObject& a = world.Instantiate(prefab, Vector3{2, 0, 0}, Quaternion::Identity());
    world.Instantiate(prefab, Vector3{-2, 0, 0}, Quaternion::Identity());
    EXPECT_EQ(drawn(), 3u);
    EXPECT_EQ(collector.stats().units, 3);
    int red = 0;
    for (const Drawn& d : All(batches)) red += SameColor(d.instance, palette.teamRed);
    EXPECT_EQ(red, 2);  // each copy finds its own appearance
    world.Destroy(a);
    world.Destroy(unit);
    EXPECT_EQ(drawn(), 1u);
}

}  // namespace
}  // namespace rf

