// Narrow (portrait) windows keep the horizontal view a 16:9 window has.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/desktop/DesktopApp.h"

namespace rf {
namespace {

// Halves the angle, scales its tangent by width over height and turns it back into degrees. For 60
// degrees at 16:9 that is tan 30 = 0.577, times 1.778 = 1.026, giving about 91.5 degrees.
float HorizontalDegrees(float verticalDegrees, float aspect) {
    constexpr float kDeg = 3.14159265358979f / 180.0f;
    return 2.0f * std::atan(std::tan(verticalDegrees * kDeg * 0.5f) * aspect) / kDeg;
}

TEST(WideFieldOfView, NarrowPicturesSeeAsWideAs16By9AndWideOnesAreLeftAlone) {
    const float wide = HorizontalDegrees(60.0f, 16.0f / 9.0f);
    // All three aspects are narrower than 16:9, so each needs a taller view than 60 degrees; the
    // square one needs the full 91.5.
    for (float aspect : {1080.0f / 2340.0f, 1.0f, 4.0f / 3.0f}) {
        const float v = DesktopApp::WideFieldOfView(60.0f, aspect);
        EXPECT_GT(v, 60.0f) << aspect;
        EXPECT_NEAR(HorizontalDegrees(v, aspect), wide, 0.01f) << aspect;
    }
    EXPECT_FLOAT_EQ(DesktopApp::WideFieldOfView(60.0f, 16.0f / 9.0f), 60.0f);
    EXPECT_FLOAT_EQ(DesktopApp::WideFieldOfView(60.0f, 2340.0f / 1080.0f), 60.0f);
}

}  // namespace
}  // namespace rf
