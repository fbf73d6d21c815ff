#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/Ease.h"

using namespace rf;

namespace {

struct EaseCase {
    Ease::Type type;
    float t;
    float expected;
};

// Reference values worked out by hand from the classic curve definitions.
const EaseCase kCases[] = {
    {Ease::Linear, 0.3f, 0.3f},
    {Ease::InSine, 0.5f, 0.29289322f},      // 1 - cos(pi/4)
    {Ease::OutSine, 0.5f, 0.70710678f},     // sin(pi/4)
    {Ease::InOutSine, 0.25f, 0.14644661f},  // (1 - cos(pi/4)) / 2
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.75f, 0.9375f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.25f, 0.03125f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.75f, 0.984375f},
    {Ease::InExpo, 0.5f, 0.03125f},   // 2^-5
    {Ease::OutExpo, 0.5f, 0.96875f},  // 1 - 2^-5
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InCirc, 0.5f, 0.13397460f},   // 1 - sqrt(0.75)
    {Ease::OutCirc, 0.5f, 0.86602540f},  // sqrt(0.75)
    {Ease::InOutCirc, 0.25f, 0.06698730f},
    {Ease::InBack, 0.5f, -0.0876975f},  // 2.70158 / 8 - 1.70158 / 4: dips below 0
    {Ease::OutBack, 0.5f, 1.0876975f},  // overshoots 1
    {Ease::InOutBack, 0.25f, -0.0996818f},
    {Ease::InElastic, 0.5f, -0.015625f},  // -2^-5 * sin(pi/6)
    {Ease::OutElastic, 0.5f, 1.015625f},  // 1 + 2^-5 * sin(5pi/6)
    {Ease::InOutElastic, 0.25f, 0.01196944f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::OutBounce, 0.2f, 0.3025f},  // first arc: 7.5625 t^2
    {Ease::InOutBounce, 0.25f, 0.1171875f},
};

}  // namespace

TEST(Ease, MatchesReferenceValues) {
    for (const EaseCase& c : kCases)
        EXPECT_NEAR(Ease::Evaluate(c.type, c.t), c.expected, 2e-6f) << "ease " << int(c.type) << " at t=" << c.t;
}

TEST(Ease, EveryCurveRunsFromZeroToOneWithoutJumps) {
    for (int i = 0; i < Ease::kCount; ++i) {
        auto type = static_cast<Ease::Type>(i);
        EXPECT_EQ(Ease::Evaluate(type, 0.0f), 0.0f) << i;
        EXPECT_EQ(Ease::Evaluate(type, 1.0f), 1.0f) << i;
        // Values just inside the ends are close to them: the curve itself meets 0 and 1.
        // (Circ is steep at its ends, hence points this close.)
        EXPECT_NEAR(Ease::Evaluate(type, 1e-6f), 0.0f, 2e-3f) << i;
        EXPECT_NEAR(Ease::Evaluate(type, 1.0f - 1e-6f), 1.0f, 2e-3f) << i;
        // InOut curves are continuous at the half.
        EXPECT_NEAR(Ease::Evaluate(type, std::nextafter(0.5f, 0.0f)), Ease::Evaluate(type, std::nextafter(0.5f, 1.0f)),
                    2e-3f)
            << i;
        // Progress outside [0, 1] is clamped.
        EXPECT_EQ(Ease::Evaluate(type, -0.5f), 0.0f) << i;
        EXPECT_EQ(Ease::Evaluate(type, 1.5f), 1.0f) << i;
    }
}
