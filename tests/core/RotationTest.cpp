/*
 * Pins down the conventions of the rotation and vector maths: which way each angle turns, how the
 * three Euler angles combine, the 0 to 360 range they read back in, and the results for degenerate
 * input such as a zero vector. Most checks compare against hand-computed values, through
 * ExpectNear where rounding is expected and by equality where the result must be exact.
 */
#include <gtest/gtest.h>

#include "core/MathUtil.h"
#include "core/Quaternion.h"
#include "core/Vector3.h"

using namespace rf;

namespace {
// Compares each axis on its own, so a failure shows which component is off; tol is an absolute
// difference.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
}  // namespace

TEST(Rotation, KnownEulerRotationsTurnForward) {
    const float s = 0.70710678f;
    struct Case {
        Vector3 euler;
        Vector3 forward;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 1}},
        {{0, 90, 0}, {1, 0, 0}},     // blue faces +x
        {{0, 270, 0}, {-1, 0, 0}},   // red faces -x
        {{0, 180, 0}, {0, 0, -1}},
        {{-30, 0, 0}, {0, 0.5f, 0.8660254f}},  // negative pitch aims upward
        {{45, 0, 0}, {0, -s, s}},
        {{0, 90, 45}, {1, 0, 0}},   // roll does not move forward
        {{-90, 0, 0}, {0, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        // Forward is the roll axis, so this checks yaw and pitch only. A pitch of -30 gives y =
        // sin 30 = 0.5 and z = cos 30 = 0.866.
        ExpectNear(Quaternion::Euler(c.euler) * Vector3::Forward(), c.forward);
    }
}

TEST(Rotation, EulerComposesYawPitchRollAndReadsBackIn0To360) {
    // yaw · pitch · roll: roll first, then pitch, then yaw.
    Quaternion q = Quaternion::Euler(20, 30, 40);
    Quaternion composed = Quaternion::Euler(0, 30, 0) * Quaternion::Euler(20, 0, 0) * Quaternion::Euler(0, 0, 40);
    // Compares the angle between the two, not their components, because a quaternion and its
    // negation are the same rotation.
    EXPECT_NEAR(Quaternion::Angle(q, composed), 0.0f, 1e-3f);

    struct Case {
        Vector3 in, out;
    } cases[] = {
        {{20, 30, 40}, {20, 30, 40}},
        {{-30, 0, 0}, {330, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 450, 0}, {0, 90, 0}},
        {{10, 200, -5}, {10, 200, 355}},
    };
    for (const auto& c : cases) {
        Vector3 e = Quaternion::Euler(c.in).EulerAngles();
        SCOPED_TRACE(testing::Message() << "in " << c.in.x << "," << c.in.y << "," << c.in.z);
        // Angles come back modulo 360: -30 reads 330 and 450 reads 90. The tolerance is in degrees
        // and wider than the default, as the way through a quaternion and back adds rounding.
        ExpectNear(e, c.out, 2e-3f);
        EXPECT_GE(e.x, 0.0f);
        EXPECT_LT(e.y, 360.0f);
    }
}

TEST(Rotation, LookRotationAngleAndRotateTowards) {
    ExpectNear(Quaternion::LookRotation({1, 0, 0}).EulerAngles(), {0, 90, 0}, 1e-3f);
    ExpectNear(Quaternion::LookRotation({-1, 0, 0}).EulerAngles(), {0, 270, 0}, 1e-3f);
    ExpectNear(Quaternion::LookRotation({0, 0, 0}) * Vector3::Forward(), {0, 0, 1});  // zero: identity
    ExpectNear(Quaternion::LookRotation({0, 1, 0}) * Vector3::Forward(), {0, 1, 0});  // parallel to up
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 100, 0)), 90.0f, 1e-3f);
    Quaternion step = Quaternion::RotateTowards(Quaternion::Identity(), Quaternion::Euler(0, 90, 0), 30.0f);
    ExpectNear(step.EulerAngles(), {0, 30, 0}, 1e-3f);
    // Only 20 degrees remain, less than the step of 30, so the result must equal the target.
    EXPECT_EQ(Quaternion::RotateTowards(Quaternion::Identity(), Quaternion::Euler(0, 20, 0), 30.0f),
              Quaternion::Euler(0, 20, 0));
}

TEST(VectorMaths, NormaliseDistancesAndMoves) {
    EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());
    // A length of 1e-7 counts as zero, so rounding noise does not become a unit direction.
    EXPECT_EQ((Vector3{1e-7f, 0, 0}).Normalized(), Vector3::Zero());
    ExpectNear(Vector3{0, 3, 4}.Normalized(), {0, 0.6f, 0.8f});
    // Height is ignored: the offsets 3 and 4 give 5 in spite of y going from 100 to -5.
    EXPECT_FLOAT_EQ(Vector3::PlanarDistance({0, 100, 0}, {3, -5, 4}), 5.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle({1, 0, 0}, {0, 0, 1}), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle({0, 0, 0}, {0, 0, 1}), 0.0f);
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), {1, 0, 0});  // no overshoot
    EXPECT_FLOAT_EQ(MoveTowards(5.0f, 1.0f, 10.0f), 1.0f);
}

TEST(VectorMaths, LerpClampsT) {
    struct Case {
        float t, expected;
    } cases[] = {{-1, 2}, {0, 2}, {0.25f, 4}, {1, 10}, {3, 10}};
    for (const auto& c : cases) {
        // The factor is clamped to 0..1: 0.25 gives 2 + 0.25 * 8 = 4, while 3 gives 10 and not 26.
        EXPECT_FLOAT_EQ(Lerp(2.0f, 10.0f, c.t), c.expected) << "t=" << c.t;
        EXPECT_FLOAT_EQ(Vector3::Lerp({2, 0, 0}, {10, 0, 0}, c.t).x, c.expected) << "t=" << c.t;
    }
    EXPECT_FLOAT_EQ(WrapAngle180(270.0f), -90.0f);
    // The short way from 350 to 10 leads through 0, hence +20 and not -340.
    EXPECT_FLOAT_EQ(DeltaAngle(350.0f, 10.0f), 20.0f);
}
