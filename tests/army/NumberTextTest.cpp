#include "army/NumberText.h"

#include <gtest/gtest.h>

namespace rf {
namespace {

TEST(NumberText, StatsRoundToTwoDecimalsHalvesToEven) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.125f, "0.12"},          // midpoints go to the even neighbour
        {0.375f, "0.38"},
        {0.625f, "0.62"},
        {1.125f, "1.12"},
        {-0.125f, "-0.12"},
        {300.0f, "300"},           // no trailing zeros
        {2.5f, "2.5"},
        {0.1f, "0.1"},             // rounded on the double 0.10000000149..., shown as 0.1
        {0x1.a3fffep+6f, "105"},   // 100 × 1.05f = 104.99999
        {0x1.d66664p+1f, "3.67"},  // 3.5 × 1.05f = 3.6749997
        {0.0f, "0"},
        {123456.789f, "123456.79"},
    };
    for (const Case& c : cases) EXPECT_EQ(StatText(c.value), c.text) << c.value;
}

TEST(NumberText, GeneralFormatIsShortestRoundTrip) {
    EXPECT_EQ(GeneralText(0.30000000000000004), "0.30000000000000004");
    EXPECT_EQ(GeneralText(0.0001), "0.0001");
    EXPECT_EQ(GeneralText(0.00001), "1E-05");
    EXPECT_EQ(GeneralText(123456789012345.0), "123456789012345");
    EXPECT_EQ(GeneralText(1e15), "1E+15");
    EXPECT_EQ(GeneralText(-2.5e20), "-2.5E+20");
    EXPECT_EQ(GeneralText(1000000.0), "1000000");
    // Floats keep their own shortest digits instead of the double's long tail.
    EXPECT_EQ(GeneralText(2.555f), "2.555");
    EXPECT_EQ(GeneralText(0x1.a3fffep+6f), "104.99999");
    EXPECT_EQ(GeneralText(25.0f), "25");
}

}  // namespace
}  // namespace rf
