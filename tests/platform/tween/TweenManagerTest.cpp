/*
 * Drives a world frame by frame with fixed time steps and checks what its tween manager does to
 * transforms and plain values. Tweens are started through the manager, advance only when the world
 * steps, and are tied to a target address by which they can be queried or killed. The later tests
 * cover shakes, which add a fading or steady offset around a resting value, and paths, which move
 * a transform through waypoints. Expected values follow from counting frames, so adding or
 * removing a Step shifts the checks after it.
 */
#include <gtest/gtest.h>

#include <vector>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/World.h"
#include "platform/tween/ShakePattern.h"
#include "platform/tween/TweenManager.h"

using namespace rf;

namespace {

// Frames of 0.25 s: every duration below is a multiple, so arrivals fall exactly on frames.
constexpr float kFrame = 0.25f;

class TweenFixture : public ::testing::Test {
protected:
    World world;
    // Must stay below world: members are initialised in declaration order, and this reference is
    // obtained from the world.
    TweenManager& tweens = world.system<TweenManager>();

    Transform& NewTransform(const char* name = "T") { return world.CreateObject(name).transform(); }
    void Step(int frames = 1, float dt = kFrame) {
        for (int i = 0; i < frames; ++i) world.StepFrame(dt);
    }
};

void ExpectVecNear(Vector3 a, Vector3 b, float tol = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Same rotation, component by component (either sign of the quaternion).
void ExpectRotationNear(Quaternion a, Quaternion b, float tol = 1e-6f) {
    // q and -q describe the same rotation, so b is negated when the two lie in opposite halves;
    // otherwise equal rotations would fail the comparison.
    if (Quaternion::Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
    EXPECT_NEAR(a.w, b.w, tol);
}

// A component owning a value that tweens guard on.
class Gauge : public Behaviour<Gauge> {
public:
    float value = 0.0f;
};

}  // namespace

TEST_F(TweenFixture, MoveWaitsItsDelayReadsTheStartThenAndArrivesExactlyAtTheEnd) {
    Transform& t = NewTransform();
    int completed = 0;
    const Vector3 end{3.0f, -2.0f, 5.0f};
    tweens.Move(t, end, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });

    t.SetPosition({1.0f, 0.0f, 1.0f});  // moved during the delay: the tween starts from here
    Step(2);                             // 0.5 s: the delay is over, no progress yet
    ExpectVecNear(t.position(), {1.0f, 0.0f, 1.0f});
    Step();  // 25 %
    ExpectVecNear(t.position(), {1.5f, -0.5f, 2.0f});
    // 1.25 s in total: 0.5 s of delay and 0.75 s of movement, so completion must not have been
    // reported yet.
    Step(2);  // 75 %
    EXPECT_EQ(completed, 0);
    Step();  // 1.5 s
    // Compared exactly, not within a tolerance: the last update has to set the end value itself,
    // free of interpolation rounding.
    EXPECT_EQ(t.position(), end);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tweens.IsTweening(&t));
    Step(4);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenFixture, TimeScaleZeroHoldsGameTimeTweensOnly) {
    Transform& game = NewTransform("Game");
    Transform& ui = NewTransform("Ui");
    int gameDone = 0, uiDone = 0;
    tweens.MoveLocal(game, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++gameDone; });
    // SetUpdate(true) makes this tween follow unscaled time, so it finishes while the game clock
    // stands still.
    tweens.MoveLocal(ui, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).SetUpdate(true).OnComplete([&] { ++uiDone; });

    world.clock().SetTimeScale(0.0f);
    Step(4);
    EXPECT_EQ(game.localPosition(), Vector3{});
    EXPECT_EQ(ui.localPosition(), (Vector3{4, 0, 0}));
    EXPECT_EQ(gameDone, 0);
    EXPECT_EQ(uiDone, 1);

    world.clock().SetTimeScale(0.5f);  // half speed: 0.125 s of game time per frame
    Step(2);
    // Two frames give 0.25 s of game time, a quarter of the way to 4. The six frames after it add
    // the missing 0.75 s.
    ExpectVecNear(game.localPosition(), {1, 0, 0});
    Step(6);
    EXPECT_EQ(gameDone, 1);
}

TEST_F(TweenFixture, ZeroDurationCompletesOnItsFirstUpdateAfterItsDelay) {
    Gauge& g = world.CreateObject("G").AddComponent<Gauge>();
    int done = 0;
    // The first lambda supplies the start value and the second writes each new one. Passing the
    // component as target ties the tween to its lifetime.
    tweens.To(g, [&] { return g.value; }, [&](float v) { g.value = v; }, 7.0f, 0.0f).OnComplete([&] { ++done; });
    EXPECT_EQ(done, 0);  // not at once
    Step();
    EXPECT_EQ(g.value, 7.0f);
    EXPECT_EQ(done, 1);

    tweens.To(g, [&] { return g.value; }, [&](float v) { g.value = v; }, 2.0f, 0.0f).SetDelay(0.5f).OnComplete([&] {
        ++done;
    });
    Step();
    EXPECT_EQ(g.value, 7.0f);
    // The delay runs out on this frame and the value arrives on the same one; with no duration
    // there is nothing left to wait for.
    Step();
    EXPECT_EQ(g.value, 2.0f);
    EXPECT_EQ(done, 2);
}

TEST_F(TweenFixture, KillEndsEveryTweenOfItsTargetWithoutCompleting) {
    Transform& a = NewTransform("A");
    Transform& b = NewTransform("B");
    float alpha = 1.0f;
    int aDone = 0, bDone = 0, fadeDone = 0;
    tweens.Move(a, {1, 0, 0}, 1.0f).OnComplete([&] { ++aDone; });
    tweens.Scale(a, 2.0f, 1.0f).OnComplete([&] { ++aDone; });
    tweens.Move(b, {1, 0, 0}, 1.0f).OnComplete([&] { ++bDone; });
    // A plain float has no object to stand for it, so its address serves as the target for Kill
    // and IsTweening.
    tweens.Fade(&alpha, [&] { return alpha; }, [&](float v) { alpha = v; }, 0.0f, 1.0f).OnComplete([&] { ++fadeDone; });
    Step();
    const Vector3 heldPosition = a.position(), heldScale = a.localScale();
    const float heldAlpha = alpha;

    // Kill returns how many tweens it ended: the move and the scale, which share the transform as
    // their target.
    EXPECT_EQ(tweens.Kill(&a), 2);
    EXPECT_EQ(tweens.Kill(&alpha), 1);
    EXPECT_EQ(tweens.Kill(&a), 0);  // nothing left to kill
    Step(8);
    EXPECT_EQ(aDone, 0);
    EXPECT_EQ(fadeDone, 0);
    EXPECT_EQ(a.position(), heldPosition);
    EXPECT_EQ(a.localScale(), heldScale);
    EXPECT_EQ(alpha, heldAlpha);
    EXPECT_EQ(bDone, 1);  // other targets are untouched
}

TEST_F(TweenFixture, RestartingAFadeFromItsCallbackChainGetsTheFullTime) {
    // A fade in, a hold and a fade to half, killed and restarted midway like a repeated notice.
    float alpha = 0.0f;
    int hidden = 0;
    // The lambdas capture by reference, also inside the completion callback, so alpha, hidden and
    // show must outlive the tweens. The kill comes before the reset, or a pending fade would go on
    // writing to alpha.
    std::function<void()> show = [&] {
        tweens.Kill(&alpha);
        alpha = 0.0f;
        tweens.Fade(&alpha, [&] { return alpha; }, [&](float v) { alpha = v; }, 1.0f, 0.5f)
            .SetEase(Ease::OutCirc)
            .OnComplete([&] {
                // Started from within a completion callback on the same target, so the manager has
                // to accept new tweens while it is updating. Its delay counts from the following
                // frame.
                tweens.Fade(&alpha, [&] { return alpha; }, [&](float v) { alpha = v; }, 0.5f, 0.5f)
                    .SetDelay(1.5f)
                    .SetEase(Ease::InCirc)
                    .OnComplete([&] { ++hidden; });
            });
    };
    show();
    Step(2);  // fade in done; the hold starts with the next frame
    EXPECT_EQ(alpha, 1.0f);
    // Five frames have passed since the first show, and its fade-out would begin after the eighth.
    // The second show moves that to the thirteenth.
    Step(3);
    show();  // again, in the middle of the hold: the pending fade-out is gone
    Step(2);
    EXPECT_EQ(alpha, 1.0f);
    Step(6);  // the full hold, past the moment the first fade-out was due
    EXPECT_EQ(alpha, 1.0f);
    EXPECT_EQ(hidden, 0);
    Step();
    EXPECT_GT(alpha, 0.5f);
    EXPECT_LT(alpha, 1.0f);
    Step();  // 0.5 + 1.5 + 0.5 s after the second show
    EXPECT_EQ(alpha, 0.5f);
    EXPECT_EQ(hidden, 1);
}

TEST_F(TweenFixture, TweensOnOneTargetRunTogetherEachWithItsOwnCompletion) {
    Transform& t = NewTransform();
    std::vector<int> order;
    tweens.Move(t, {2, 0, 0}, 1.0f).OnComplete([&] { order.push_back(1); });
    tweens.Scale(t, 3.0f, 0.5f).OnComplete([&] { order.push_back(2); });
    tweens.Rotate(t, Vector3{0, 90, 0}, 0.75f).OnComplete([&] { order.push_back(3); });
    Step(4);
    // Completions arrive by duration, 0.5, 0.75 and 1 s, and not in the order the tweens were
    // started.
    EXPECT_EQ(order, (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(t.position(), (Vector3{2, 0, 0}));
    EXPECT_EQ(t.localScale(), (Vector3{3, 3, 3}));
    EXPECT_NEAR(t.eulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(TweenFixture, LoopsRestartYoyoAndForever) {
    struct Case {
        int loops;
        LoopType type;
        std::vector<float> expected;  // value after each 0.25 s frame of a 0 -> 1 linear tween over 1 s
        int completions;
    };
    // Where a Restart pass ends and another follows, the frame shows 0 and not 1, since it already
    // belongs to the new pass. Yoyo turns round at 1, so an even number of passes ends at 0 and an
    // odd one at 1. A repeated last value checks that a finished tween stays put.
    const Case cases[] = {
        {2, LoopType::Yoyo, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.0f}, 1},
        {3, LoopType::Yoyo, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f}, 1},
        {2, LoopType::Restart, {0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f}, 1},
        {-1, LoopType::Yoyo, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.75f}, 0},
    };
    for (const Case& c : cases) {
        float v = 0.0f;
        int done = 0;
        tweens.To(&v, [&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnComplete([&] { ++done; });
        for (size_t i = 0; i < c.expected.size(); ++i) {
            Step();
            EXPECT_FLOAT_EQ(v, c.expected[i]) << "loops " << c.loops << " frame " << i;
        }
        EXPECT_EQ(done, c.completions) << "loops " << c.loops;
        EXPECT_EQ(tweens.IsTweening(&v), c.loops < 0);
        // The endless case is still running here, and its lambdas refer to v and done, which go
        // out of scope with this iteration.
        tweens.Kill(&v);
    }
}

TEST_F(TweenFixture, DestroyedTargetEndsItsTweensSilently) {
    GameObject& go = world.CreateObject("Doomed");
    Gauge& gauge = world.CreateObject("Meter").AddComponent<Gauge>();
    int done = 0, writes = 0;
    tweens.Move(go.transform(), {5, 0, 0}, 1.0f).OnComplete([&] { ++done; });
    // Counting the writes shows whether the setter is still called after its owner has gone, which
    // the value alone could not tell.
    tweens.To(gauge, [&] { return gauge.value; }, [&](float x) { gauge.value = x; ++writes; }, 1.0f, 1.0f)
        .OnComplete([&] { ++done; });
    Step();
    EXPECT_EQ(writes, 1);
    world.Destroy(go);
    world.Destroy(gauge.gameObject());
    Step(6);  // gone at the end of the first of these frames
    EXPECT_EQ(done, 0);
    EXPECT_LE(writes, 2);  // at most the frame in which the objects were still being destroyed
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenFixture, EndedTweensGoBackToThePool) {
    Transform& t = NewTransform();
    uint32_t firstId = tweens.Move(t, {1, 0, 0}, 0.25f).id();
    Step();
    EXPECT_FALSE(tweens.IsActive(firstId));
    for (int i = 0; i < 50; ++i) {
        uint32_t id = tweens.Scale(t, static_cast<float>(i), 0.5f).id();
        // Ids are not reused although the tween object is, so an old id cannot be mistaken for the
        // tween now occupying that slot.
        EXPECT_NE(id, firstId);
        EXPECT_TRUE(tweens.IsActive(id));
        // Odd rounds end by killing and even ones by completing after 0.5 s, so both ways back to
        // the pool are exercised.
        if (i % 2) tweens.KillTween(id);
        Step(2);
        EXPECT_FALSE(tweens.IsActive(id));
    }
    // Tweens run one at a time here, so a single pooled object serves all 51 of them.
    EXPECT_EQ(tweens.poolSize(), 1u);
}

// ---- Shakes -------------------------------------------------------------------------------------

namespace {

// Runs a 1 s rotation shake of strength 1.5 degrees on a rig in a world of that seed, recording
// the rig's local rotation after every frame.
std::vector<Quaternion> RecordCameraShake(uint64_t seed) {
    World world(seed);
    Transform& rig = world.CreateObject("Rig").transform();
    rig.SetLocalEulerAngles({30, 10, 0});
    world.system<TweenManager>().ShakeRotation(rig, 1.0f, 1.5f, 10, 90.0f, true);
    std::vector<Quaternion> poses;
    // 70 frames of 1/60 s last about 1.17 s, longer than the shake, so the final pose shows the
    // rig at rest.
    for (int i = 0; i < 70; ++i) {
        world.StepFrame(1.0f / 60.0f);
        poses.push_back(rig.localRotation());
    }
    return poses;
}

}  // namespace

TEST(TweenShake, RotationShakeIsDeterministicShakesWithinItsStrengthAndReturnsToTheStart) {
    const Quaternion start = Quaternion::Euler(30, 10, 0);
    std::vector<Quaternion> a = RecordCameraShake(7);
    std::vector<Quaternion> b = RecordCameraShake(7);
    std::vector<Quaternion> c = RecordCameraShake(8);
    // Equal seeds must give identical poses, compared without tolerance, while another seed must
    // give a different shake.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    float largest = 0.0f;
    for (const Quaternion& q : a) largest = std::max(largest, Quaternion::Angle(start, q));
    // At least half the strength has to be reached, so a shake that barely moves fails as well as
    // one that goes too far.
    EXPECT_GT(largest, 0.75f);
    EXPECT_LT(largest, 1.55f);  // extremes are unit directions scaled by the strength
    ExpectRotationNear(a.back(), start);
}

TEST(TweenShake, PatternAlternatesAndFadesOut) {
    Random random(3);
    ShakePattern pattern;
    pattern.Build(random, Vector3{2, 2, 2}, 10, 30.0f, true);
    const auto& e = pattern.extremes();
    ASSERT_EQ(e.size(), 10u);
    float largestTurn = 0.0f;
    for (size_t i = 0; i < e.size(); ++i) {
        // With fading, extreme i has length 2 * (10 - i) / 10, falling from 2.0 at the first to
        // 0.2 at the last.
        EXPECT_NEAR(e[i].Magnitude(), 2.0f * static_cast<float>(10 - i) / 10.0f, 1e-4f) << i;
        if (i == 0) continue;
        // A plain back-and-forth shake would give 0 here. The angle passed to Build limits how far
        // each extreme may stray from that line.
        float turn = Vector3::Angle(e[i], -e[i - 1]);  // away from the exact opposite
        EXPECT_LE(turn, 30.0f + 0.05f) << i;
        largestTurn = std::max(largestTurn, turn);
    }
    EXPECT_GT(largestTurn, 3.0f);
    EXPECT_EQ(pattern.OffsetAt(0.0f), Vector3{});
    EXPECT_EQ(pattern.OffsetAt(1.0f), Vector3{});
    ExpectVecNear(pattern.OffsetAt(1.0f / 11.0f), e[0]);  // 11 legs: zero, ten extremes, zero

    // Building again replaces the earlier extremes; without fading they all keep the full length.
    pattern.Build(random, Vector3{2, 2, 2}, 10, 30.0f, false);
    for (const Vector3& x : pattern.extremes()) EXPECT_NEAR(x.Magnitude(), 2.0f, 1e-4f);
}

TEST_F(TweenFixture, FlatPositionShakeKeepsItsStillAxisAndEndsExactlyAtTheStart) {
    Transform& button = NewTransform();
    const Vector3 start{100, 50, 3};
    button.SetLocalPosition(start);
    int done = 0;
    tweens.ShakePosition(button, 1.0f, Vector3{8, 8, 0}, 10, 90.0f, false).SetEase(Ease::OutCirc).OnComplete([&] {
        ++done;
    });
    float largest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        world.StepFrame(1.0f / 60.0f);
        Vector3 p = button.localPosition();
        // The strength along z is 0, so z must not change at all, not even by rounding.
        EXPECT_EQ(p.z, start.z);
        EXPECT_LE(std::fabs(p.x - start.x), 8.0f + 1e-3f);
        EXPECT_LE(std::fabs(p.y - start.y), 8.0f + 1e-3f);
        largest = std::max(largest, Vector3::Distance(p, start));
    }
    world.StepFrame(1.0f / 60.0f);  // 61 frames: past 1 s whatever the rounding of 1/60
    EXPECT_GT(largest, 2.0f);
    EXPECT_EQ(button.localPosition(), start);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenFixture, OverlappingShakesLeaveNothingBehindButKeepOtherChanges) {
    Transform& rig = NewTransform();
    const Quaternion start = Quaternion::Euler(20, 45, 0);
    rig.SetLocalRotation(start);
    rig.SetLocalPosition({1, 2, 3});
    tweens.ShakeRotation(rig, 1.0f, 2.0f);
    tweens.ShakePosition(rig, 1.0f, 0.5f);
    Step();
    // Starts while the first shakes still displace the rig. Taking the displaced pose as the
    // resting one would leave a remainder behind at the end.
    tweens.ShakeRotation(rig, 1.0f, 2.0f);
    tweens.ShakePosition(rig, 1.0f, 0.5f);
    Step();
    // Added to the shaken position, as other code would do it. The shakes may take back only their
    // own offsets, so z must end at 3 + 10 = 13.
    rig.SetLocalPosition(rig.localPosition() + Vector3{0, 0, 10});  // someone else moves it meanwhile
    Step(2);
    // After four frames the first pair has had its full second, but the second pair began one
    // frame later and is still running.
    EXPECT_TRUE(tweens.IsTweening(&rig));
    Step(2);
    EXPECT_FALSE(tweens.IsTweening(&rig));
    ExpectRotationNear(rig.localRotation(), start);
    ExpectVecNear(rig.localPosition(), {1, 2, 13});
}

TEST_F(TweenFixture, KilledShakeStaysWhereItWas) {
    Transform& t = NewTransform();
    tweens.ShakePosition(t, 1.0f, 1.0f).SetEase(Ease::Linear);
    Step();
    const Vector3 shaken = t.localPosition();
    // If the offset happened to be zero, the checks below would prove nothing.
    ASSERT_NE(shaken, Vector3{});
    tweens.Kill(&t);
    tweens.ShakePosition(t, 0.5f, 1.0f);  // a new shake on the same value starts from there
    // 0.75 s outlasts the 0.5 s shake, so the transform is back at its resting value, which is now
    // the place where the first shake was killed.
    Step(3);
    EXPECT_EQ(t.localPosition(), shaken);
}

// ---- Paths --------------------------------------------------------------------------------------

TEST_F(TweenFixture, LinearPathPassesTheWaypointsAtConstantSpeedFacingAlong) {
    Transform& t = NewTransform();
    t.SetPosition({-10, 0, 0});
    // The path begins at the transform's current position, which is not listed: 10 m to the first
    // point and 10 m to the second.
    const std::vector<Vector3> points{{0, 0, 0}, {0, 0, 10}};
    int done = 0;
    // 20 m in 2 s: 2.5 m per frame.
    tweens.MovePath(t, points, 2.0f, PathType::Linear, true).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    Step(2);
    ExpectVecNear(t.position(), {-5, 0, 0});
    ExpectVecNear(t.forward(), {1, 0, 0});
    Step(2);
    // Only the position is checked at the corner, where the facing could belong to either leg.
    ExpectVecNear(t.position(), {0, 0, 0});
    Step(2);
    ExpectVecNear(t.position(), {0, 0, 5});
    ExpectVecNear(t.forward(), {0, 0, 1});
    EXPECT_EQ(done, 0);
    Step(2);
    EXPECT_EQ(t.position(), (Vector3{0, 0, 10}));
    EXPECT_EQ(done, 1);
}

TEST_F(TweenFixture, CurvedPathPassesTheWaypointsSmoothlyAtNearConstantSpeed) {
    Transform& t = NewTransform();
    const std::vector<Vector3> points{{10, 5, 0}, {20, 5, 10}, {30, 0, 0}};
    int done = 0;
    tweens.MovePath(t, points, 4.0f, PathType::CatmullRom, true).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    // 4 s take 800 of these frames; the loop runs 805 so that rounding cannot keep the tween from
    // arriving.
    const float dt = 1.0f / 200.0f;
    std::vector<Vector3> track{t.position()};
    std::vector<float> nearest(points.size(), 1e9f);
    float offChord = 0.0f;
    for (int i = 0; i < 805; ++i) {
        world.StepFrame(dt);
        Vector3 p = t.position();
        Vector3 step = p - track.back();
        // Once the transform has arrived the step is zero and has no direction to compare with the
        // facing.
        if (step.SqrMagnitude() > 1e-8f) {
            EXPECT_GT(Vector3::Dot(t.forward(), step.Normalized()), 0.99f) << "frame " << i;
        }
        track.push_back(p);
        for (size_t k = 0; k < points.size(); ++k) nearest[k] = std::min(nearest[k], Vector3::Distance(p, points[k]));
        // Distance from the straight line of the first leg.
        if (p.x < 10.0f) offChord = std::max(offChord, Vector3::Distance(p, Vector3{p.x, p.x * 0.5f, 0}));
    }
    EXPECT_EQ(done, 1);
    EXPECT_EQ(track.back(), points.back());
    // The straight legs add up to about 40 m, or 0.05 m per frame, so some frame must land within
    // that distance of a waypoint the path really crosses.
    for (size_t k = 0; k < points.size(); ++k) EXPECT_LT(nearest[k], 0.05f) << "waypoint " << k;
    EXPECT_GT(offChord, 0.3f);  // a curve, not the straight segments
    // Whole frames of travel (the last one may be cut short by the arrival).
    float lo = 1e9f, hi = 0.0f;
    // track[i] is the position after i frames. Frames from 800 on are left out, because standing
    // still after the arrival would bring lo to 0 and spoil the ratio.
    for (size_t i = 1; i < 800; ++i) {
        float d = Vector3::Distance(track[i], track[i - 1]);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
    EXPECT_LT(hi / lo, 1.05f);
}
