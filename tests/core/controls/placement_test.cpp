// Keeping forms on the screen, centring on the cursor, and the hint window's frame.
#include <gtest/gtest.h>

#include "controls/hintlayout.h"
#include "controls/placement.h"

namespace tavorin {
namespace {

// Checks pure geometry for windows: pushing a rectangle back into an area, centring a size on a
// point, and the hint window's size, region and paint plan. For hints the measured text size gives
// the window size, and the plan built from that window size must lead back to a text area of the
// same measured size. The last test repeats this at higher resolutions, where the frame scales but
// the text does not.
TEST(KeepInside, MovesBackInsideWithoutResizing) {
    // The right and bottom edges that a control may touch are 1279 and 1023, so a 300 x 200
    // control pushed back from the far corner lands at 1279 - 300 = 979 and 1023 - 200 = 823.
    const TIntRect screen{0, 0, 1279, 1023};
    struct Case {
        TIntRect control, expected;
    } cases[] = {
        {TIntRect::FromBounds(10, 10, 300, 200), TIntRect::FromBounds(10, 10, 300, 200)},
        {TIntRect::FromBounds(-50, 10, 300, 200), TIntRect::FromBounds(0, 10, 300, 200)},
        {TIntRect::FromBounds(1100, 900, 300, 200), TIntRect::FromBounds(979, 823, 300, 200)},
        {TIntRect::FromBounds(-5, -7, 300, 200), TIntRect::FromBounds(0, 0, 300, 200)},
        // Wider than the area: the left edge wins.
        {TIntRect::FromBounds(-20, 0, 1400, 200), TIntRect::FromBounds(0, 0, 1400, 200)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeepInsideRect(screen, c.control), c.expected);
}

TEST(KeepInside, CentringOnTheCursorHalvesTowardZero) {
    // Half of 301 x 201 is 150 x 100 after truncation, hence 640 - 150 = 490 and 512 - 100 = 412.
    EXPECT_EQ(CentreOnPoint({640, 512}, {301, 201}), (TIntPoint{490, 412}));
    EXPECT_EQ(CentreOnPoint({0, 0}, {301, 201}), (TIntPoint{-150, -100}));
}

TEST(HintWindow, SizeRegionAndPaintPlan) {
    // The frame adds 16 to the width and 20 to the height. The width limit below subtracts the
    // same 16, so a hint at the limit is exactly as wide as the screen.
    EXPECT_EQ(HintWindowSize({57, 16}), (TIntSize{73, 36}));
    EXPECT_EQ(HintTextWidthLimit(1280), 1264);
    auto region = HintRegionRects({73, 36});
    ASSERT_EQ(region.size(), 2u);
    // The window is not a plain rectangle: a full-width strip 8 high lies over a column inset by 4
    // on both sides.
    EXPECT_EQ(region[0], (TIntRect{0, 0, 73, 8}));
    EXPECT_EQ(region[1], (TIntRect{4, 0, 69, 36}));

    THintPaint p = HintPaintPlan({73, 36});
    // The four bands and the body tile the region without overlap: two corners and the top strip
    // fill the upper 8 rows, the body takes 24 and the bottom band 4, together 36.
    ASSERT_EQ(p.Bands.size(), 4u);
    EXPECT_EQ(p.Bands[0].Rect, (TIntRect{0, 0, 4, 8}));
    EXPECT_EQ(p.Bands[0].Top, clBlue);
    EXPECT_EQ(p.Bands[0].Middle, clAqua);
    EXPECT_EQ(p.Bands[0].SplitY, 2);
    EXPECT_EQ(p.Bands[1].Rect, (TIntRect{69, 0, 73, 8}));
    EXPECT_EQ(p.Bands[2].Rect, (TIntRect{4, 0, 69, 8}));
    EXPECT_EQ(p.Bands[2].Top, RGBColor(0xAA, 0xAA, 0xAA));
    EXPECT_EQ(p.Bands[3].Rect, (TIntRect{4, 32, 69, 36}));
    EXPECT_EQ(p.Bands[3].Top, RGBColor(0x90, 0x90, 0x90));
    EXPECT_EQ(p.Bands[3].Middle, clSilver);
    // SplitY counts from the top of the window, not of the band: this band starts at 32 and splits
    // one row further down.
    EXPECT_EQ(p.Bands[3].SplitY, 33);
    EXPECT_EQ(p.Body, (TIntRect{4, 8, 69, 32}));
    EXPECT_EQ(p.LeftLine, (TIntRect{4, 8, 5, 32}));
    EXPECT_EQ(p.RightLine, (TIntRect{68, 8, 69, 32}));
    // The text area is exactly the measured text.
    EXPECT_EQ(p.Text, (TIntRect{8, 12, 65, 28}));
    EXPECT_EQ(p.Text.Width(), 57);
    EXPECT_EQ(p.Text.Height(), 16);
}

TEST(HintWindow, FrameFollowsTheResolution) {
    // The text is measured in pixels already; the frame around it doubles at 192 DPI.
    EXPECT_EQ(HintWindowSize({114, 32}, 192), (TIntSize{146, 72}));
    EXPECT_EQ(HintTextWidthLimit(2560, 192), 2528);
    auto region = HintRegionRects({146, 72}, 192);
    ASSERT_EQ(region.size(), 2u);
    EXPECT_EQ(region[0], (TIntRect{0, 0, 146, 16}));
    EXPECT_EQ(region[1], (TIntRect{8, 0, 138, 72}));
    THintPaint p = HintPaintPlan({146, 72}, 192);
    EXPECT_EQ(p.Body, (TIntRect{8, 16, 138, 64}));
    // The border line becomes 2 pixels wide at this resolution.
    EXPECT_EQ(p.LeftLine, (TIntRect{8, 16, 10, 64}));
    EXPECT_EQ(p.Text, (TIntRect{16, 24, 130, 56}));
    EXPECT_EQ(p.Text.Width(), 114);
    EXPECT_EQ(p.Text.Height(), 32);
    // At 144 the frame takes 24 in width and 30 in height, which leaves 109 - 24 = 85 by 54 - 30 =
    // 24 for the text.
    EXPECT_EQ(HintPaintPlan({109, 54}, 144).Text, (TIntRect{12, 18, 97, 42}));
}

}  // namespace
}  // namespace tavorin
