// Tests of the lobe wave, the built-in nine-lobed outline, fitting and the ready-made shapes.
#include "clock/outlines.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "clock/clockstyle.h"
#include "clock/shapes.h"
#include "geo/lobewave.h"
#include "pictures/pnggraphic.h"

namespace tavorin {
namespace {

constexpr double kPi = std::numbers::pi;

TEST(LobeWave, RisesFromZeroToOneAndBackWithAPeriodOfTwoPi) {
    EXPECT_DOUBLE_EQ(LobeWave(0), 0);
    EXPECT_DOUBLE_EQ(LobeWave(kPi), 1);
    EXPECT_DOUBLE_EQ(LobeWave(kPi / 2), 0.5);
    EXPECT_DOUBLE_EQ(LobeWave(3 * kPi / 2), 0.5);
    EXPECT_NEAR(LobeWave(kPi / 6), 0.25, 1e-12);
    for (const double t : {0.3, 1.7, 2.9, 4.4, 6.0}) {
        SCOPED_TRACE(t);
        EXPECT_NEAR(LobeWave(t + 2 * kPi), LobeWave(t), 1e-12);
        EXPECT_NEAR(LobeWave(t + 10 * kPi), LobeWave(t), 1e-9);
        // Negative angles continue the same wave.
        EXPECT_NEAR(LobeWave(t - 2 * kPi), LobeWave(t), 1e-12);
        EXPECT_NEAR(LobeWave(-t), LobeWave(t), 1e-12);
    }
}

TEST(DefaultOutline, NineLobesBetweenSixSeventhsAndTheHalfSizeStartingBelowTheCentre) {
    const TPolyPolygonRgn outline = DefaultOutline(301, 301);
    ASSERT_EQ(outline.Counts, std::vector<std::int32_t>{1800});
    ASSERT_EQ(outline.Points.size(), 1800u);
    EXPECT_EQ(outline.Points[0], (TPoint{150, 279}));
    std::vector<double> radius;
    for (const TPoint& p : outline.Points) {
        const double r = std::hypot(p.X - 150.0, p.Y - 150.0);
        // Rounding to whole pixels moves a vertex by at most half a pixel each way.
        EXPECT_GE(r, 150.5 * 6 / 7 - 0.75);
        EXPECT_LE(r, 150.5 + 0.75);
        radius.push_back(r);
    }
    // Nine lobes: the exact radius has nine maxima around the circle.
    int peaks = 0;
    for (int i = 0; i < 1800; ++i) {
        const double t = i / 1800.0 * 2 * kPi;
        const double before = LobeWave(9 * (t - 2 * kPi / 1800)), here = LobeWave(9 * t),
                     after = LobeWave(9 * (t + 2 * kPi / 1800));
        if (here > before && here >= after)
            ++peaks;
    }
    EXPECT_EQ(peaks, 9);
}

TEST(DefaultOutline, FollowsTheWindowSize) {
    const TPolyPolygonRgn wide = DefaultOutline(400, 200);
    const TOutlineBounds box = OutlineBounds(wide);
    EXPECT_EQ(wide.Points[0], (TPoint{200, 100 + 86}));  // round(200 * 0.5 * 6/7) = 86
    EXPECT_LE(box.MaxX, 400);
    EXPECT_GE(box.MinX, 0);
    EXPECT_LE(box.MaxY, 200);
}

TEST(FitOutline, MapsTheBoundingBoxOntoTheClockAndScalesPivotAndNeedle) {
    TPolyPolygonRgn shape{{3}, {{100, 200}, {300, 200}, {200, 600}}};
    const TFittedOutline fitted = FitOutline(shape, {200, 400}, 100, 50, 80);
    EXPECT_EQ(fitted.Outline.Counts, shape.Counts);
    EXPECT_EQ(fitted.Outline.Points, (TPoints{{0, 0}, {50, 0}, {25, 80}}));
    EXPECT_EQ(fitted.Pivot, (TPoint{25, 40}));
    // min(round(100 / 200 * 50), round(100 / 400 * 80)) = min(25, 20)
    EXPECT_EQ(fitted.NeedleSize, 20);
    // A flat shape cannot divide by its zero extent.
    const TFittedOutline flat = FitOutline(TPolyPolygonRgn{{2}, {{5, 5}, {5, 9}}}, {5, 7}, 10, 100, 100);
    EXPECT_EQ(flat.Outline.Points[1], (TPoint{0, 100}));
    EXPECT_EQ(flat.NeedleSize, 0);
}

struct TShapeCase {
    const char* Name;
    TPredefinedShape Shape;
    std::int32_t Width, Height;        // before
    std::int32_t NewWidth, NewHeight;  // after
    TPoint Pivot;
    std::int32_t Needle;
    std::size_t Polygons;
};

class ShapeTest : public testing::TestWithParam<TShapeCase> {};

TEST_P(ShapeTest, SetsSizeOutlinePivotAndNeedle) {
    const TShapeCase& c = GetParam();
    TClockStyle style;
    style.SetSize(c.Width, c.Height);
    // A picture for "Whole Picture" to take its size from.
    style.Picture().Picture().SetGraphic(TPngGraphic::FromImage(TRGBAImage::Create(301, 301)));
    int outlineEvents = 0;
    style.OnOutlineChanged = [&](TClockStyle&) { ++outlineEvents; };
    ApplyPredefinedShape(style, c.Shape);
    EXPECT_EQ(style.Width(), c.NewWidth);
    EXPECT_EQ(style.Height(), c.NewHeight);
    EXPECT_EQ(style.CenterX(), c.Pivot.X);
    EXPECT_EQ(style.CenterY(), c.Pivot.Y);
    EXPECT_EQ(style.NeedleSize(), c.Needle);
    EXPECT_EQ(style.Outline().Counts.size(), c.Polygons);
    std::int64_t total = 0;
    for (const std::int32_t n : style.Outline().Counts)
        total += n;
    EXPECT_EQ(total, static_cast<std::int64_t>(style.Outline().Points.size()));
    EXPECT_GE(outlineEvents, 1);
    // Every shape lies within the window's box, give or take the rounding of a half pixel (the rounded rectangle's
    // corners of radius 33.5 reach row -1); fitted ones fill it exactly.
    const TOutlineBounds box = OutlineBounds(style.Outline());
    EXPECT_GE(box.MinX, -1);
    EXPECT_GE(box.MinY, -1);
    EXPECT_LE(box.MaxX, style.Width());
    EXPECT_LE(box.MaxY, style.Height());
    if (c.Shape == TPredefinedShape::Fire || c.Shape == TPredefinedShape::Heart ||
        c.Shape == TPredefinedShape::Waterfall || c.Shape == TPredefinedShape::WaveRect) {
        EXPECT_EQ(box.MinX, 0);
        EXPECT_EQ(box.MinY, 0);
        EXPECT_EQ(box.MaxX, style.Width());
        EXPECT_EQ(box.MaxY, style.Height());
    }
}

// Fire spans 0..2000 x 0..2813 in its own coordinates, so its pivot (1000, 1500) lands on (150, 160) and its
// needle is min(round(700 / 2000 * 300), round(700 / 2813 * 300)) = 75; the heart spans 957..3043 x 1643..4000.
INSTANTIATE_TEST_SUITE_P(
    Shapes,
    ShapeTest,
    testing::Values(TShapeCase{"WholePicture", TPredefinedShape::WholePicture, 200, 100, 301, 301, {150, 150}, 150, 1},
                    TShapeCase{"Default", TPredefinedShape::Default, 301, 301, 301, 301, {150, 150}, 109, 1},
                    TShapeCase{"Flower", TPredefinedShape::Flower, 300, 240, 300, 240, {150, 120}, 80, 2},
                    TShapeCase{"Fire", TPredefinedShape::Fire, 300, 300, 300, 300, {150, 160}, 75, 1},
                    TShapeCase{"Heart", TPredefinedShape::Heart, 300, 300, 300, 300, {150, 154}, 102, 1},
                    TShapeCase{"Ellipse", TPredefinedShape::Ellipse, 300, 200, 301, 201, {150, 100}, 80, 1},
                    TShapeCase{"Waterfall", TPredefinedShape::Waterfall, 250, 250, 250, 250, {125, 145}, 90, 1},
                    TShapeCase{"WaveRect", TPredefinedShape::WaveRect, 250, 250, 250, 250, {125, 125}, 100, 1},
                    TShapeCase{"RoundRect", TPredefinedShape::RoundRect, 300, 201, 301, 201, {150, 100}, 90, 1}),
    [](const testing::TestParamInfo<TShapeCase>& info) { return std::string(info.param.Name); });

TEST(Shapes, OutlinesFollowTheirDefinitions) {
    const TPolyPolygonRgn ellipse = EllipseOutline(301, 201);
    EXPECT_EQ(ellipse.Points[0], (TPoint{300, 100}));
    EXPECT_EQ(ellipse.Points[450], (TPoint{150, 200}));
    const TPolyPolygonRgn flower = FlowerOutline(300, 300);
    ASSERT_EQ(flower.Counts, (std::vector<std::int32_t>{16, 3604}));
    // The star's first point at radius (1 - 0 + 3) / 4 of 150, the band's at 0.8 outside and 0.7 inside.
    EXPECT_EQ(flower.Points[0], (TPoint{300, 150}));
    EXPECT_EQ(flower.Points[16], (TPoint{270, 150}));
    EXPECT_EQ(flower.Points.back(), (TPoint{255, 150}));
    const TPolyPolygonRgn fire = FireOutline();
    EXPECT_EQ(fire.Points[0], (TPoint{1000, 2700}));  // flame(0) = 0.8 straight down in its own coordinates
    const TPolyPolygonRgn heart = HeartOutline();
    EXPECT_EQ(heart.Points[0], (TPoint{2000, 2000}));
    EXPECT_EQ(heart.Points[900], (TPoint{2000, 4000}));
    const TPolyPolygonRgn wave = WaveRectOutline();
    EXPECT_EQ(wave.Points[449], (TPoint{250, 0}));
    EXPECT_EQ(wave.Points[450], (TPoint{250, 0}));
    const TPolyPolygonRgn rect = RoundRectOutline(301, 301);
    EXPECT_EQ(rect.Points[0], (TPoint{250 + 50, 250}));
    EXPECT_EQ(rect.Points[900], (TPoint{50 - 50, 50}));
}

}  // namespace
}  // namespace tavorin
