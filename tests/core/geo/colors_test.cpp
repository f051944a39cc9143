// HSL conversion against known colours, and the ranges of the random colours.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/random.h"
#include "geo/colors.h"

namespace tavorin {
namespace {

TEST(HSLToRGB, KnownColours) {
    struct Case {
        double h, s, l, r, g, b;
    };
    const Case cases[] = {
        {0, 1, 0.5, 1, 0, 0},         // red
        {1.0 / 3, 1, 0.5, 0, 1, 0},   // green
        {2.0 / 3, 1, 0.5, 0, 0, 1},   // blue
        {0.25, 1, 0.5, 0.5, 1, 0},    // chartreuse
        {0.5, 1, 0.25, 0, 0.5, 0.5},  // teal
        {0.0, 0.5, 0.75, 0.875, 0.625, 0.625},
        {1, 1, 0.5, 1, 0, 0},          // hue 1 wraps onto red
        {0.4, 0, 0.3, 0.3, 0.3, 0.3},  // grey: no saturation
        {0.7, 1, 1, 1, 1, 1},          // white
        {0.7, 1, 0, 0, 0, 0},          // black
    };
    for (const Case& c : cases) {
        double r, g, b;
        HSLToRGB(c.h, c.s, c.l, r, g, b);
        EXPECT_NEAR(r, c.r, 1e-12) << c.h << " " << c.s << " " << c.l;
        EXPECT_NEAR(g, c.g, 1e-12) << c.h << " " << c.s << " " << c.l;
        EXPECT_NEAR(b, c.b, 1e-12) << c.h << " " << c.s << " " << c.l;
    }
}

double Lightness(const TGLColor4& c) {
    return (std::max({c[0], c[1], c[2]}) + std::min({c[0], c[1], c[2]})) / 2.0;
}

TEST(RandomColours, StayInsideTheirRanges) {
    RandSeed(12345);
    for (int i = 0; i < 500; ++i) {
        TGLColor4 c;
        RandomColor(c, 0.8, 0.4);
        EXPECT_EQ(c[3], 1.0f);
        EXPECT_GE(Lightness(c), 0.4 - 1e-6);
        EXPECT_LE(Lightness(c), 0.8 + 1e-6);

        RandomColorAlpha(c, 0.25, 0.3, 0.3);
        EXPECT_EQ(c[3], 0.25f);
        EXPECT_NEAR(Lightness(c), 0.3, 1e-6);

        // Hues 0.33 .. 0.5 run from green to cyan: green is the strongest channel.
        RandomGreen(c, 0.7, 0.2);
        EXPECT_EQ(c[3], 1.0f);
        EXPECT_GE(c[1], c[0]);
        EXPECT_GE(c[1], c[2]);
        EXPECT_GE(Lightness(c), 0.2 - 1e-6);
        EXPECT_LE(Lightness(c), 0.7 + 1e-6);
    }
}

}  // namespace
}  // namespace tavorin
