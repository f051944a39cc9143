// Design units to display pixels at the common resolutions.
#include <gtest/gtest.h>

#include "controls/dpi.h"

namespace tavorin {
namespace {

TEST(Dpi, ScalesAtTheCommonResolutions) {
    struct Case {
        std::int32_t value;
        int dpi;
        std::int32_t expected;
    } cases[] = {
        {480, 96, 480},   {480, 120, 600},  {480, 144, 720}, {480, 192, 960},
        {1, 120, 1},      // 1.25 rounds down
        {2, 120, 3},      // 2.5 rounds away from zero
        {3, 144, 5},      // 4.5
        {-3, 144, -5},    // negative values mirror the positive ones
        {-2, 120, -3},
        {7, 168, 12},     // 12.25
        {0, 192, 0},
        {13, 0, 13},      // no resolution: design size
        {13, -5, 13},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScaleForDpi(c.value, c.dpi), c.expected) << c.value << " at " << c.dpi;
}

TEST(Dpi, UnscaleGivesBackEveryDesignValueAtOrAboveDesignResolution) {
    for (int dpi : {96, 120, 144, 168, 192, 240, 288})
        for (std::int32_t v = -300; v <= 300; ++v)
            ASSERT_EQ(UnscaleForDpi(ScaleForDpi(v, dpi), dpi), v) << v << " at " << dpi;
}

TEST(Dpi, RectanglesScaleTheirEdges) {
    // Neighbours 0..3 and 3..6 stay touching at 120 although each width 3 alone would scale to 4.
    EXPECT_EQ(ScaleForDpi(TIntRect{0, 0, 3, 3}, 120), (TIntRect{0, 0, 4, 4}));
    EXPECT_EQ(ScaleForDpi(TIntRect{3, 3, 6, 6}, 120), (TIntRect{4, 4, 8, 8}));
    EXPECT_EQ(ScaleForDpi(TIntSize{480, 432}, 192), (TIntSize{960, 864}));
}

TEST(Dpi, RescalesBetweenDisplaysAndKeepsLargeValues) {
    EXPECT_EQ(RescaleDpi(960, 192, 96), 480);
    EXPECT_EQ(RescaleDpi(600, 120, 144), 720);
    EXPECT_EQ(RescaleDpi(100, 0, 192), 200);
    // The product exceeds 32 bits but the result does not.
    EXPECT_EQ(ScaleForDpi(20000000, 192), 40000000);
    EXPECT_EQ(TDpi(0).Value(), 96);
    EXPECT_EQ(TDpi(144).Scale(10), 15);
    EXPECT_EQ(TDpi(144).Unscale(15), 10);
}

}  // namespace
}  // namespace tavorin
