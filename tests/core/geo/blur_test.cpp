// The 5 x 5 Gaussian blur against a direct evaluation of its definition.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "base/errors.h"
#include "base/random.h"
#include "base/rounding.h"
#include "geo/blur.h"

namespace tavorin {
namespace {

// The definition as it reads: 25 weights, only the neighbours inside the picture, divided by their sum.
TRGBByteArray DirectBlur(const TRGBByteArray& in, int w, int h) {
    // The result needs its own buffer, because pixels computed later still read the unblurred
    // values of their neighbours.
    TRGBByteArray out(in.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double r = 0, g = 0, b = 0, sum = 0;
            for (int j = -2; j <= 2; ++j)
                for (int i = -2; i <= 2; ++i) {
                    // Neighbours outside the picture add neither colour nor weight. A corner of a
                    // large picture uses 9 of the 25, and dividing by the smaller sum keeps the
                    // border from darkening.
                    if (x + i < 0 || x + i >= w || y + j < 0 || y + j >= h)
                        continue;
                    // The distance is an integer, so dividing by 2.0 matters: with 2 the odd sums
                    // would be truncated. The constant root factor cancels out when the colours
                    // are divided by the sum.
                    const double weight = std::exp(-(i * i + j * j) / 2.0) / std::sqrt(2 * std::numbers::pi);
                    const TRGBByte& p = in[(y + j) * w + x + i];
                    r += weight * p.r;
                    g += weight * p.g;
                    b += weight * p.b;
                    sum += weight;
                }
            out[y * w + x] = {static_cast<std::uint8_t>(RoundHalfEven(r / sum)),
                              static_cast<std::uint8_t>(RoundHalfEven(g / sum)),
                              static_cast<std::uint8_t>(RoundHalfEven(b / sum))};
        }
    return out;
}

TEST(Blur, MatchesTheDefinitionIncludingTheBorders) {
    struct Case {
        int w, h;
    };
    // A fixed seed produces the same pictures on each run, so a failure can be repeated.
    RandSeed(3);
    // The first four sizes have a side shorter than the five-pixel window, so opposite borders cut
    // it at once; 11 x 7 also has inner pixels with all 25 neighbours.
    for (const Case& c : {Case{1, 1}, Case{2, 1}, Case{1, 6}, Case{3, 3}, Case{11, 7}}) {
        TRGBByteArray pixels(c.w * c.h);
        for (TRGBByte& p : pixels)
            p = {static_cast<std::uint8_t>(Random(256)), static_cast<std::uint8_t>(Random(256)),
                 static_cast<std::uint8_t>(Random(256))};
        // The expected values must be computed first, because Blur overwrites its input.
        const TRGBByteArray expected = DirectBlur(pixels, c.w, c.h);
        Blur(pixels, c.w, c.h);
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            // Summing by rows and then columns may round the last bit differently from the direct sum.
            EXPECT_NEAR(pixels[i].r, expected[i].r, 1) << c.w << "x" << c.h << " pixel " << i;
            EXPECT_NEAR(pixels[i].g, expected[i].g, 1) << c.w << "x" << c.h << " pixel " << i;
            EXPECT_NEAR(pixels[i].b, expected[i].b, 1) << c.w << "x" << c.h << " pixel " << i;
        }
    }
}

// Equal pixels must come back unchanged right up to the borders. That holds only if the weights
// are divided by their actual sum and rounding does not push 254 or 255 off by one.
TEST(Blur, KeepsAUniformPicture) {
    for (std::uint8_t v : {0, 1, 128, 254, 255}) {
        TRGBByteArray pixels(13 * 9, TRGBByte{v, static_cast<std::uint8_t>(255 - v), 77});
        Blur(pixels, 13, 9);
        for (const TRGBByte& p : pixels)
            ASSERT_EQ(p, (TRGBByte{v, static_cast<std::uint8_t>(255 - v), 77}));
    }
}

TEST(Blur, SpreadsASinglePointEvenly) {
    TRGBByteArray pixels(9 * 9);
    // Row 4, column 4 is the centre of the 9 x 9 picture, so no border cuts the spread of this
    // point.
    pixels[4 * 9 + 4] = {255, 255, 255};
    Blur(pixels, 9, 9);
    // Symmetric in both axes and both diagonals, strongest in the middle, nothing beyond two pixels.
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            const TRGBByte p = pixels[y * 9 + x];
            EXPECT_EQ(p, pixels[y * 9 + (8 - x)]);
            EXPECT_EQ(p, pixels[(8 - y) * 9 + x]);
            // Swapping x and y compares the horizontal with the vertical direction, so a
            // difference between the two passes would show here.
            EXPECT_EQ(p, pixels[x * 9 + y]);
            if (std::abs(x - 4) > 2 || std::abs(y - 4) > 2) {
                EXPECT_EQ(p.r, 0);
            }
        }
    // Along the row the values fall from about 41 in the centre to 25 and then 6, since the
    // weights shrink by exp(-0.5) and exp(-2).
    EXPECT_GT(pixels[4 * 9 + 4].r, pixels[4 * 9 + 5].r);
    EXPECT_GT(pixels[4 * 9 + 5].r, pixels[4 * 9 + 6].r);
    EXPECT_GT(pixels[4 * 9 + 6].r, 0);
}

TEST(Blur, RefusesABufferOfTheWrongSize) {
    TRGBByteArray pixels(10);
    // A 3 x 4 picture needs 12 pixels, but the buffer holds 10.
    EXPECT_THROW(Blur(pixels, 3, 4), EError);
    // The product of -2 and -5 is 10 and matches the buffer, so comparing sizes alone would accept
    // it; the signs need their own check.
    EXPECT_THROW(Blur(pixels, -2, -5), EError);
    TRGBByteArray empty;
    // A side of zero with an empty buffer is a valid picture with nothing to do.
    EXPECT_NO_THROW(Blur(empty, 0, 7));
}

}  // namespace
}  // namespace tavorin
