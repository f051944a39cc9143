// Tests of the box filter and of fitting a picture into a box.
#include "pictures/boxscale.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/errors.h"

namespace tavorin {
namespace {

using Pixel = std::vector<int>;  // red, green, blue, alpha

TRGBAImage Picture(std::int32_t width, std::int32_t height, const std::vector<Pixel>& pixels) {
    TRGBAImage image = TRGBAImage::Create(width, height);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        for (int c = 0; c < 4; ++c)
            image.Pixels[i * 4 + c] = static_cast<std::uint8_t>(pixels[i][c]);
    return image;
}

std::vector<Pixel> PixelsOf(const TRGBAImage& image) {
    std::vector<Pixel> pixels;
    for (std::size_t i = 0; i + 3 < image.Pixels.size(); i += 4)
        pixels.push_back({image.Pixels[i], image.Pixels[i + 1], image.Pixels[i + 2], image.Pixels[i + 3]});
    return pixels;
}

struct ScaleCase {
    std::string name;
    std::int32_t width, height;
    std::vector<Pixel> pixels;
    std::int32_t newWidth, newHeight;
    std::vector<Pixel> expected;
};

TEST(ScaleBox, AveragesTheAreaEachPixelCovers) {
    const Pixel red{255, 0, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255}, black{0, 0, 0, 255};
    const Pixel clear{0, 0, 0, 0};
    const std::vector<ScaleCase> cases = {
        {"same size", 2, 1, {red, blue}, 2, 1, {red, blue}},
        {"halved both ways", 2, 2, {red, blue, white, black}, 1, 1, {{128, 64, 128, 255}}},
        // Three to two: the middle pixel lends half of itself to each side.
        {"three to two", 3, 1, {red, white, blue}, 2, 1, {{255, 85, 85, 255}, {85, 85, 255, 255}}},
        {"grown", 1, 1, {red}, 3, 2, {red, red, red, red, red, red}},
        // One to three over two: the middle target pixel straddles both source pixels equally.
        {"grown by a half", 2, 1, {white, black}, 3, 1, {white, {128, 128, 128, 255}, black}},
        // A transparent pixel lends no colour, only its share of coverage.
        {"transparent lends no colour", 2, 1, {red, clear}, 1, 1, {{255, 0, 0, 128}}},
        {"all transparent", 2, 2, {clear, clear, clear, clear}, 1, 1, {clear}},
        {"column", 1, 4, {white, white, black, black}, 1, 2, {white, black}},
    };
    for (const ScaleCase& c : cases) {
        const TRGBAImage scaled = ScaleBox(Picture(c.width, c.height, c.pixels), c.newWidth, c.newHeight);
        EXPECT_EQ(scaled.Width, c.newWidth) << c.name;
        EXPECT_EQ(scaled.Height, c.newHeight) << c.name;
        EXPECT_EQ(PixelsOf(scaled), c.expected) << c.name;
    }
}

// Stripes one pixel wide shrunk by a little: every pixel mixes both colours (point sampling keeps them pure) and
// the mean stays (a filter with wrong weights drops or doubles some of the picture).
TEST(ScaleBox, MixesAFinePatternAndKeepsItsMean) {
    TRGBAImage stripes = TRGBAImage::Create(200, 150);
    for (std::int32_t y = 0; y < 150; ++y)
        for (std::int32_t x = 0; x < 200; ++x) {
            std::uint8_t* p = stripes.At(x, y);
            p[0] = p[1] = p[2] = (x % 2 == 0) ? 255 : 0;
            p[3] = 255;
        }
    const TRGBAImage small = ScaleBox(stripes, 149, 112);
    double sum = 0;
    for (std::int32_t y = 0; y < small.Height; ++y)
        for (std::int32_t x = 0; x < small.Width; ++x) {
            const std::uint8_t* p = small.At(x, y);
            ASSERT_GT(p[0], 40) << x << "," << y;
            ASSERT_LT(p[0], 215) << x << "," << y;
            ASSERT_EQ(p[3], 255) << x << "," << y;
            sum += p[0];
        }
    EXPECT_NEAR(sum / (small.Width * small.Height), 127.5, 1.0);
}

TEST(ScaleBox, RefusesSizesOutsideThePictureBounds) {
    const TRGBAImage one = Picture(1, 1, {{1, 2, 3, 255}});
    EXPECT_THROW(ScaleBox(one, 0, 5), ECodecError);
    EXPECT_THROW(ScaleBox(one, 5, -1), ECodecError);
    EXPECT_THROW(ScaleBox(one, 16385, 1), ECodecError);
    EXPECT_THROW(ScaleBox(TRGBAImage{}, 2, 2), ECodecError);
    TRGBAImage truncated = one;
    truncated.Width = 2;  // claims more pixels than it has
    EXPECT_THROW(ScaleBox(truncated, 1, 1), ECodecError);
}

TEST(FitKeepingAspect, CentresTheLargestRectangleOfThePicturesShape) {
    struct Case {
        std::int32_t pw, ph, bw, bh;
        TFitRect expected;
    };
    const std::vector<Case> cases = {
        {200, 150, 152, 112, {1, 0, 149, 112}},  // the preview monitor: a little wider than 4:3
        {200, 150, 100, 200, {0, 62, 100, 75}},
        {200, 150, 400, 300, {0, 0, 400, 300}},
        {1000, 1, 10, 10, {0, 4, 10, 1}},         // never thinner than a pixel
        {200, 150, 0, 112, {}},
        {0, 150, 152, 112, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FitKeepingAspect(c.pw, c.ph, c.bw, c.bh), c.expected)
            << c.pw << "x" << c.ph << " in " << c.bw << "x" << c.bh;
}

}  // namespace
}  // namespace tavorin
