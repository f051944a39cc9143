// Tests of the clock's display scaling: the bound on the drawn DPI, outlines and the resample.
#include "clock/clockscale.h"

#include <cstdlib>
#include <gtest/gtest.h>

#include "clock/clockstyle.h"

namespace tavorin {
namespace {

TEST(ClockScale, DrawnDpiFollowsTheDisplayButKeepsTheWindowWithinTheLargestSide) {
    EXPECT_EQ(ClockDrawDpi(301, 301, 192), 192);
    EXPECT_EQ(ClockDrawDpi(301, 301, 144), 144);
    EXPECT_EQ(ClockDrawDpi(301, 301, 96), 96);
    // Below the design DPI the clock is not shrunk, and no DPI means none.
    EXPECT_EQ(ClockDrawDpi(301, 301, 72), 96);
    EXPECT_EQ(ClockDrawDpi(301, 301, 0), 96);
    // A huge style grows only as far as the largest side allows, whichever side is the long one.
    for (const auto& [w, h] : {std::pair{10000, 5}, std::pair{5, 10000}}) {
        const int dpi = ClockDrawDpi(w, h, 192);
        EXPECT_LT(dpi, 192);
        EXPECT_GT(dpi, 96);
        EXPECT_LE(ScaleForDpi(10000, dpi), kMaxClockSide);
        EXPECT_GT(ScaleForDpi(10000, dpi + 1), kMaxClockSide);
    }
    EXPECT_EQ(ClockDrawDpi(kMaxClockSide, 1, 192), 96);
}

TEST(ClockScale, OutlineVerticesScaleAboutTheOriginAndCountsStay) {
    const TPolyPolygonRgn outline{{4, 3}, {{0, 0}, {301, 0}, {301, 301}, {0, 301}, {10, 10}, {-7, 20}, {20, 21}}};
    const TPolyPolygonRgn twice = ScaleOutline(outline, 192);
    EXPECT_EQ(twice.Counts, outline.Counts);
    const TPoints expected{{0, 0}, {602, 0}, {602, 602}, {0, 602}, {20, 20}, {-14, 40}, {40, 42}};
    EXPECT_EQ(twice.Points, expected);
    EXPECT_EQ(ScaleOutline(outline, 96), outline);
    const TPolyPolygonRgn half = ScaleOutline(outline, 144);
    EXPECT_EQ(half.Points[1], (TPoint{452, 0}));
    EXPECT_EQ(half.Points[5], (TPoint{-11, 30}));  // -10.5 rounds away from zero
}

TRGBByteArray Picture(int w, int h, TRGBByte (*pixel)(int x, int y)) {
    TRGBByteArray p(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p[static_cast<std::size_t>(y) * w + x] = pixel(x, y);
    return p;
}

TEST(ClockScale, ResampleKeepsAFlatPictureExactlyFlatAtEverySize) {
    const TRGBByteArray flat = Picture(7, 5, [](int, int) { return TRGBByte{200, 17, 255}; });
    for (const auto& [w, h] : {std::pair{14, 10}, std::pair{11, 8}, std::pair{3, 2}, std::pair{1, 1}, std::pair{7, 5},
                               std::pair{40, 3}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        const TRGBByteArray out = ResamplePicture(flat, 7, 5, w, h);
        ASSERT_EQ(out.size(), static_cast<std::size_t>(w) * h);
        for (const TRGBByte& p : out)
            ASSERT_EQ(p, (TRGBByte{200, 17, 255}));
    }
}

TEST(ClockScale, DoublingAnEdgeKeepsBothSidesAndRisesSteadilyBetween) {
    // Black left half, white right half, eight pixels wide.
    const TRGBByteArray edge = Picture(8, 2, [](int x, int) {
        const std::uint8_t v = x < 4 ? 0 : 255;
        return TRGBByte{v, v, v};
    });
    const TRGBByteArray out = ResamplePicture(edge, 8, 2, 16, 4);
    ASSERT_EQ(out.size(), 64u);
    for (int y = 0; y < 4; ++y) {
        const TRGBByte* row = out.data() + y * 16;
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(row[x].r, 0) << x;
        for (int x = 10; x < 16; ++x)
            EXPECT_EQ(row[x].r, 255) << x;
        for (int x = 1; x < 16; ++x)
            EXPECT_GE(row[x].g, row[x - 1].g) << x;
        // The edge sits where it was: symmetric about the middle.
        EXPECT_EQ(row[7].b + row[8].b, 255);
    }
}

TEST(ClockScale, ShrinkingAveragesEveryPixelInsteadOfPickingSome) {
    // A one-pixel checkerboard halved is mid-grey everywhere; picking pixels would give black or white.
    const TRGBByteArray checker = Picture(16, 16, [](int x, int y) {
        const std::uint8_t v = (x + y) % 2 ? 255 : 0;
        return TRGBByte{v, v, v};
    });
    const TRGBByteArray out = ResamplePicture(checker, 16, 16, 8, 8);
    ASSERT_EQ(out.size(), 64u);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const int v = out[y * 8 + x].r;
            // The border's kernel is cut off by the edge, so only the inside averages exactly.
            const bool inside = x > 0 && x < 7 && y > 0 && y < 7;
            EXPECT_LE(std::abs(v - 128), inside ? 2 : 40) << x << "," << y;
        }
}

TEST(ClockScale, ResampleRefusesSizesThatDoNotFit) {
    const TRGBByteArray p(12);
    EXPECT_TRUE(ResamplePicture(p, 4, 4, 8, 8).empty());  // 12 pixels are not 4 x 4
    EXPECT_TRUE(ResamplePicture(p, 4, 3, 0, 8).empty());
    EXPECT_TRUE(ResamplePicture(p, 4, 3, 8, -1).empty());
    EXPECT_TRUE(ResamplePicture({}, 0, 0, 8, 8).empty());
    EXPECT_EQ(ResamplePicture(p, 4, 3, 4, 3), p);
}

}  // namespace
}  // namespace tavorin
