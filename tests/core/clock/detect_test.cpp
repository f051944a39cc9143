// Tests of outline detection from a picture's transparency and of loading pictures into a TRGBAMap.
#include "clock/outlinedetect.h"

#include <string>

#include <gtest/gtest.h>

#include "pictures/bitmapgraphic.h"
#include "pictures/pnggraphic.h"
#include "pictures/pngcodec.h"

namespace tavorin {
namespace {

// A map drawn from text: '#' opaque (alpha 255), '+' alpha 128, '.' transparent.
TRGBAMap MapOf(const std::vector<std::string>& rows) {
    // The width is taken from the first row alone, so the caller must pass at least one row and
    // make each row as long as the first.
    TRGBAMap map;
    map.SetSize(static_cast<std::int32_t>(rows[0].size()), static_cast<std::int32_t>(rows.size()));
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            // A character other than '#' and '+' gives alpha 0, so '.' is just a convention.
            const std::uint32_t alpha = rows[y][x] == '#' ? 255 : rows[y][x] == '+' ? 128 : 0;
            // The shift binds tighter than the bitwise or, so alpha lands in the top byte above a
            // fixed colour: '+' gives 0x80102030. Transparent pixels keep that colour too, so
            // detection has to look at alpha and not at the whole value.
            map.SetPixel(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), alpha << 24 | 0x102030);
        }
    return map;
}

TEST(DetectOutline, FullyOpaquePictureGivesItsTracedBorder) {
    TRGBAMap map;
    map.SetSize(7, 4);
    for (std::int32_t y = 0; y < 4; ++y)
        for (std::int32_t x = 0; x < 7; ++x)
            map.SetPixel(x, y, 0xFF000000);
    const TPolyPolygonRgn outline = DetectOutline(map, 127);
    // Each border pixel is one vertex. The two full rows and two full columns count the four
    // corners twice, hence the 4 taken off: 22 - 4 = 18 vertices.
    ASSERT_EQ(outline.Counts, std::vector<std::int32_t>{2 * (7 + 4) - 4});
    // Clockwise from the top-left pixel: along the top, down the right, back along the bottom, up the left.
    EXPECT_EQ(outline.Points[0], (TPoint{0, 0}));
    EXPECT_EQ(outline.Points[6], (TPoint{6, 0}));
    // Indices 0 to 6 run along the top row, 7 to 9 down the right side and 10 to 15 back along the
    // bottom, so the corners fall on 6, 9 and 15. The last vertex stops one pixel below the first,
    // because the start is not repeated to close the polygon.
    EXPECT_EQ(outline.Points[9], (TPoint{6, 3}));
    EXPECT_EQ(outline.Points[15], (TPoint{0, 3}));
    EXPECT_EQ(outline.Points.back(), (TPoint{0, 1}));
}

TEST(DetectOutline, LonePixelsAndTwoPixelAreasAreDropped) {
    EXPECT_TRUE(DetectOutline(MapOf({"....", ".#..", "...."}), 127).Counts.empty());
    // Two pixels trace two vertices (there and back).
    EXPECT_TRUE(DetectOutline(MapOf({"....", ".##.", "...."}), 127).Counts.empty());
    // With nothing inside there are no vertices at all, not even a placeholder polygon.
    EXPECT_TRUE(DetectOutline(MapOf({"...", "..."}), 127).Points.empty());
}

TEST(DetectOutline, EachFourConnectedAreaIsOnePolygonInRowOrder) {
    // Touching only at a corner keeps two areas apart; the hole in the ring is not traced.
    const TPolyPolygonRgn outline = DetectOutline(MapOf({
                                                      "........#####",
                                                      ".##.....#...#",
                                                      ".##.....#...#",
                                                      "...##...#####",
                                                      "...##........",
                                                  }),
                                                  127);
    ASSERT_EQ(outline.Counts.size(), 3u);
    EXPECT_EQ(outline.Points[0], (TPoint{8, 0})) << "the ring starts first in row order";
    // The ring is 5 by 4 pixels, so its outer border has 2 * (5 + 4) - 4 = 14 vertices. Tracing
    // the hole as well would raise this count or add a fourth polygon.
    EXPECT_EQ(outline.Counts[0], 14);
    // Points holds the polygons one after another, so a polygon starts at the sum of the counts
    // before it: the second at 14, the third at 14 + 4 = 18.
    const std::size_t second = outline.Counts[0];
    EXPECT_EQ(outline.Points[second], (TPoint{1, 1}));
    EXPECT_EQ(outline.Points[second + outline.Counts[1]], (TPoint{3, 3}));
    EXPECT_EQ(outline.Counts[1], 4);
    EXPECT_EQ(outline.Counts[2], 4);
}

// The comparison is strict: alpha 128 is inside for threshold 127 and outside for threshold 128.
TEST(DetectOutline, OnlyAlphaAboveTheThresholdCountsAsInside) {
    const TRGBAMap map = MapOf({"+++", "+++", "+++"});
    EXPECT_EQ(DetectOutline(map, 127).Counts.size(), 1u);
    EXPECT_TRUE(DetectOutline(map, 128).Counts.empty());
}

TEST(DetectOutline, AlphaComesOnlyFromPngsWithAnAlphaChannel) {
    TRGBAImage image = TRGBAImage::Create(4, 4);
    // Index 3 is the alpha byte; this makes a 2 by 2 opaque square in the middle, whose four
    // pixels are all border.
    image.At(1, 1)[3] = image.At(2, 1)[3] = image.At(1, 2)[3] = image.At(2, 2)[3] = 255;
    TPolyPolygonRgn outline;
    DetectOutline(*TPngGraphic::FromImage(image), 127, outline);
    EXPECT_EQ(outline.Points.front(), (TPoint{1, 1}));
    EXPECT_EQ(outline.Counts, std::vector<std::int32_t>{4});
    // The same pixels as a bitmap are opaque everywhere: the whole picture's border.
    DetectOutline(*TBitmapGraphic::FromImage(image, 32), 127, outline);
    // A 4 by 4 border has 2 * (4 + 4) - 4 = 12 vertices. The single count also shows that the call
    // replaces what the first one left in outline instead of appending to it.
    EXPECT_EQ(outline.Counts, std::vector<std::int32_t>{12});
}

TEST(RGBAMap, PngColoursWithAlphaAreKeptUnblendedAndOtherPicturesAreOpaque) {
    TRGBAImage image = TRGBAImage::Create(2, 1);
    // The bytes are red, green, blue, alpha for each pixel, while the map packs them as alpha,
    // red, green, blue from the top byte down.
    const std::uint8_t pixels[] = {200, 100, 50, 128, 10, 20, 30, 255};
    image.Pixels.assign(std::begin(pixels), std::end(pixels));
    TRGBAMap map;
    map.LoadFromGraphic(*TPngGraphic::FromImage(image));
    EXPECT_EQ(map.Width(), 2);
    EXPECT_EQ(map.Height(), 1);
    // 200, 100, 50 are C8, 64, 32 in hexadecimal. Had the colour been multiplied by its alpha of
    // 128, red would have come out near 100 instead of 200.
    EXPECT_EQ(map.Pixel(0, 0), 0x80C86432u);
    EXPECT_EQ(map.Pixel(1, 0), 0xFF0A141Eu);
    map.LoadFromGraphic(*TBitmapGraphic::FromImage(image, 32));
    EXPECT_EQ(map.Pixel(0, 0), 0xFFC86432u) << "bitmaps have no alpha of their own";
    // A zero on one side empties the map on both, so the height reads 0 and not 5.
    map.SetSize(0, 5);
    EXPECT_EQ(map.Width(), 0);
    EXPECT_EQ(map.Height(), 0);
}

}  // namespace
}  // namespace tavorin
