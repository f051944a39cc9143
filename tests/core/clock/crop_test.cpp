// Tests of cropping: TRGBAMap::Crop and the style's CropToOutline with the picture anchored bottom-left.
#include "clock/rgbamap.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "clock/clockstyle.h"
#include "clock/shapes.h"
#include "pictures/bitmapgraphic.h"
#include "pictures/pnggraphic.h"

namespace tavorin {
namespace {

// Every pixel's colour tells where it came from: red = x, green = y.
TRGBAImage Numbered(std::int32_t width, std::int32_t height) {
    TRGBAImage image = TRGBAImage::Create(width, height);
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x) {
            std::uint8_t* p = image.At(x, y);
            // Blue and alpha are never 0, so even the pixel from (0, 0) differs from the
            // transparent black that a crop puts outside the map. Red and green tell positions
            // apart only below 256.
            p[0] = static_cast<std::uint8_t>(x), p[1] = static_cast<std::uint8_t>(y), p[2] = 7, p[3] = 255;
        }
    return image;
}

TEST(RGBAMapCrop, CopiesInsideTheMapAndLeavesTransparentBlackOutside) {
    TRGBAMap map;
    map.LoadFromGraphic(*TPngGraphic::FromImage(Numbered(4, 3)));
    // The arguments are left, top, right and bottom, with both ends included: columns -1 to 4 make
    // 6, and rows 1 to 3 make 3. Result pixel (x, y) comes from map pixel (x - 1, y + 1).
    const auto cropped = map.Crop(-1, 1, 4, 3);
    ASSERT_TRUE(cropped);
    EXPECT_EQ(cropped->Header().ColorType, pctRGBAlpha);
    EXPECT_EQ(cropped->Header().BitDepth, 8);
    const TRGBAImage& image = *cropped->Pixels();
    ASSERT_EQ(image.Width, 6);
    ASSERT_EQ(image.Height, 3);
    EXPECT_EQ(image.At(1, 0)[0], 0);
    EXPECT_EQ(image.At(1, 0)[1], 1);
    EXPECT_EQ(image.At(4, 1)[0], 3);
    EXPECT_EQ(image.At(4, 1)[1], 2);
    // These come from column -1, column 4 and row 3 of the 4 x 3 map, one step beyond its left,
    // right and bottom edges.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{5, 1}, std::pair{2, 2}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        const std::uint8_t* p = image.At(x, y);
        EXPECT_EQ(p[0] | p[1] | p[2] | p[3], 0);
    }
}

TEST(RGBAMapCrop, NothingForAnEmptyMapOrAnInvertedRectangle) {
    TRGBAMap empty;
    EXPECT_FALSE(empty.Crop(0, 0, 3, 3));
    TRGBAMap map;
    map.LoadFromGraphic(*TPngGraphic::FromImage(Numbered(4, 3)));
    EXPECT_FALSE(map.Crop(2, 0, 1, 2));
    EXPECT_FALSE(map.Crop(0, 2, 3, 1));
    // Equal ends are not inverted, because the right and bottom edges are included; this is a crop
    // of one pixel.
    EXPECT_TRUE(map.Crop(2, 2, 2, 2));
    // A rectangle 100001 pixels wide is well formed but too large, and that is reported by an
    // exception and not by an empty result.
    EXPECT_THROW(map.Crop(0, 0, 100000, 0), ECodecError);
}

class CropToOutlineTest : public testing::Test {
  protected:
    void SetUp() override {
        style.SetSize(6, 4);
        style.Picture().Picture().SetGraphic(TPngGraphic::FromImage(Numbered(6, 4)));
    }
    // Looks the picture up on each call, so checks made after CropToOutline see the picture the
    // style holds by then.
    const TRGBAImage& Picture() { return *style.Picture().Picture().Graphic()->Pixels(); }
    TClockStyle style;
};

TEST_F(CropToOutlineTest, OutlineSpanningTheWholeWindowChangesNothing) {
    // The corners are at 5 and 3, not 6 and 4, because the crop counts the outermost coordinates
    // as pixels: 0 to 5 is the full width of 6.
    const TPolyPolygonRgn outline{{4}, {{0, 0}, {5, 0}, {5, 3}, {0, 3}}};
    style.SetOutline(outline);
    style.SetCenter({2, 2});
    style.CropToOutline();
    EXPECT_EQ(style.Width(), 6);
    EXPECT_EQ(style.Height(), 4);
    EXPECT_EQ(style.Outline(), outline);
    EXPECT_EQ(Picture().Pixels, Numbered(6, 4).Pixels);
}

TEST_F(CropToOutlineTest, WholePictureOutlineGrowsTheWindowByOnePixelEachWay) {
    style.Picture().Picture().SetGraphic(TPngGraphic::FromImage(Numbered(6, 4)));
    ApplyPredefinedShape(style, TPredefinedShape::WholePicture);
    style.CropToOutline();
    // The whole-picture outline runs to (6, 4), the size itself, and with both ends counted that
    // makes 7 by 5. The added column and row have no source pixels and are transparent.
    EXPECT_EQ(style.Width(), 7);
    EXPECT_EQ(style.Height(), 5);
    ASSERT_EQ(Picture().Width, 7);
    ASSERT_EQ(Picture().Height, 5);
    EXPECT_EQ(Picture().At(6, 4)[3], 0) << "beyond the old picture";
    EXPECT_EQ(Picture().At(5, 3)[0], 5);
}

TEST_F(CropToOutlineTest, MovesOutlineAndPivotAndCutsThePictureAnchoredBottomLeft) {
    // The picture is two rows taller than the window: window row y shows picture row y + 2.
    style.Picture().Picture().SetGraphic(TPngGraphic::FromImage(Numbered(6, 6)));
    // The outline spans x 1 to 4 and y 1 to 3, so the new window is 4 by 3 and everything moves by
    // (-1, -1), taking the pivot from (3, 2) to (2, 1).
    style.SetOutline({{3}, {{1, 1}, {4, 1}, {2, 3}}});
    style.SetCenter({3, 2});
    int resized = 0, outlined = 0, pictured = 0;
    // The handlers are attached after the setup calls, so only CropToOutline is counted. Each must
    // fire once, although size, outline, pivot and picture all change.
    style.OnResize = [&](TClockStyle&) { ++resized; };
    style.OnOutlineChanged = [&](TClockStyle&) { ++outlined; };
    style.Picture().OnPictureChange = [&](TPictureMan&) { ++pictured; };
    style.CropToOutline();
    EXPECT_EQ(style.Outline().Points, (TPoints{{0, 0}, {3, 0}, {1, 2}}));
    EXPECT_EQ(style.CenterX(), 2);
    EXPECT_EQ(style.CenterY(), 1);
    EXPECT_EQ(style.Width(), 4);
    EXPECT_EQ(style.Height(), 3);
    ASSERT_EQ(Picture().Width, 4);
    ASSERT_EQ(Picture().Height, 3);
    EXPECT_EQ(Picture().At(0, 0)[0], 1);
    EXPECT_EQ(Picture().At(0, 0)[1], 3) << "window row 1 is picture row 3";
    EXPECT_EQ((std::tuple{resized, outlined, pictured}), (std::tuple{1, 1, 1}));
}

TEST_F(CropToOutlineTest, FlatOrMissingOutlinesLeaveEverythingAlone) {
    // Besides the empty outline, one has no width and one has no height. The loop can reuse one
    // style because no case may change its size or picture.
    for (const TPolyPolygonRgn& outline :
         {TPolyPolygonRgn{}, TPolyPolygonRgn{{2}, {{1, 1}, {1, 3}}}, TPolyPolygonRgn{{2}, {{0, 2}, {5, 2}}}}) {
        style.SetOutline(outline);
        style.CropToOutline();
        EXPECT_EQ(style.Width(), 6);
        EXPECT_EQ(style.Outline(), outline);
        EXPECT_EQ(Picture().Width, 6);
    }
}

TEST_F(CropToOutlineTest, AnEmptyPictureStaysEmpty) {
    style.Picture().Picture().Clear();
    style.SetOutline({{3}, {{1, 1}, {4, 1}, {2, 3}}});
    style.CropToOutline();
    // The window still takes the outline's size of 4 when there is no picture to cut.
    EXPECT_EQ(style.Width(), 4);
    EXPECT_TRUE(style.Picture().IsEmpty());
}

TEST(WholePictureShape, KeepsTheWindowSizeWhenThereIsNoPicture) {
    TClockStyle style;
    style.SetSize(120, 80);
    ApplyPredefinedShape(style, TPredefinedShape::WholePicture);
    EXPECT_EQ(style.Width(), 120);
    // The far corner is (120, 80) and not the last pixel (119, 79), which is why cropping to this
    // shape adds one pixel each way.
    EXPECT_EQ(style.Outline().Points, (TPoints{{0, 0}, {120, 0}, {120, 80}, {0, 80}}));
    // 40 is half of the shorter side, 80.
    EXPECT_EQ(style.NeedleSize(), 40);
}

}  // namespace
}  // namespace tavorin
