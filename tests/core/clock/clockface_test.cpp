// The clock face's arithmetic: hand angles, projection box, hand meshes, rainbow map, palette, tint and blend,
// and the date/time bar's layout and picker rule.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "base/rounding.h"
#include "clock/clockface.h"
#include "geo/colors.h"
#include "geo/geomatrix.h"

namespace tavorin {
namespace {

// Checks the numbers behind the drawn clock against hand-worked values and, for the rainbow,
// against its formula in doubles. A time becomes three hand angles, and the pivot and hand length
// turn window pixels into hand units. For the rainbow, a pixel's map index plus the phase picks a
// palette colour, and the level sets how much of it is mixed in. The mesh test changes the
// process-wide GeoTransform and must put it back to identity for whatever runs after it.
TDateTime At(int h, int m, int s, int ms = 0) {
    return 45000 + (h * 3600000.0 + m * 60000.0 + s * 1000.0 + ms) / kMSecsPerDay;
}

TEST(HandAngles, FollowTheTimeOfDayWithTheSecondHandOnWholeSecondsRoundedHalfToEven) {
    struct Case {
        const char* name;
        TDateTime time;
        double hour, minute, second;
    };
    // Angles are in degrees, with 90 pointing up and 0 right, and they fall as time goes on: 30
    // per hour, 6 per minute and 6 per second. They are not brought back into one turn, so noon
    // (7.5) gives 90 - 30 * 12 = -270. In the last row the time rounds up to a full day and must
    // count as midnight, not as hour 24.
    const Case cases[] = {
        {"midnight: all up", At(0, 0, 0), 90, 90, 90},
        {"three o'clock: hour right", At(3, 0, 0), 0, 90, 90},
        {"10:10:29.5 ties to 30", At(10, 10, 29, 500), 90 - 30 * (10 + 10 / 60.0 + 29.5 / 3600), 90 - 6 * (10 + 29.5 / 60),
         -90},
        {"10:10:30.5 ties to 30", At(10, 10, 30, 500), 90 - 30 * (10 + 10 / 60.0 + 30.5 / 3600), 90 - 6 * (10 + 30.5 / 60),
         -90},
        {"10:10:31.5 ties to 32", At(10, 10, 31, 500), 90 - 30 * (10 + 10 / 60.0 + 31.5 / 3600), 90 - 6 * (10 + 31.5 / 60),
         90 - 6 * 32},
        {"only the time of day counts", 7.5, -270, 90, 90},
        {"before 1899 the fraction is the time", -1.25, -90, 90, 90},
        {"a hair before midnight rounds to midnight", 45000 + (kMSecsPerDay - 0.2) / kMSecsPerDay, 90, 90, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const THandAngles a = HandAngles(c.time);
        // A double near 45000 has steps of about 7e-12 day, and the minute hand turns 8640 degrees
        // a day, so errors near 1e-7 degree are normal. The second hand stands on whole seconds
        // and can be compared exactly.
        EXPECT_NEAR(a.Hour, c.hour, 1e-6);
        EXPECT_NEAR(a.Minute, c.minute, 1e-6);
        EXPECT_DOUBLE_EQ(a.Second, c.second);
    }
}

TEST(ProjectionBox, PutsThePivotAtTheOriginInHandUnits) {
    // The arguments are the pivot's x and y, the hand length, and the window's width and height.
    // The far edges are the last pixel, not the size: (301 - 1 - 150) / 110 on the right.
    const TProjectionBox centred = ProjectionBox(150, 150, 110, 301, 301);
    EXPECT_DOUBLE_EQ(centred.Left, -150 / 110.0);
    EXPECT_DOUBLE_EQ(centred.Right, 150 / 110.0);
    EXPECT_DOUBLE_EQ(centred.Bottom, -150 / 110.0);
    EXPECT_DOUBLE_EQ(centred.Top, 150 / 110.0);
    // Pivot near the top left of a wide window: y points up, so the top is the pivot's distance from row 0.
    const TProjectionBox offCentre = ProjectionBox(100, 50, 50, 301, 201);
    // Traced: left -100 / 50, right (300 - 100) / 50, bottom -(200 - 50) / 50 and top 50 / 50.
    EXPECT_DOUBLE_EQ(offCentre.Left, -2);
    EXPECT_DOUBLE_EQ(offCentre.Right, 4);
    EXPECT_DOUBLE_EQ(offCentre.Bottom, -3);
    EXPECT_DOUBLE_EQ(offCentre.Top, 1);
}

TEST(FaceMeshes, HandsReachAsFarAsTheirSurfacesAndShadowsFollowTheirEdges) {
    TFaceMeshes meshes;
    // A transform other than identity is set first, so the test sees both whether it comes back
    // and whether it leaks into the meshes: doubled, the hour hand would reach 1.4 instead of 0.7.
    const TGeoMatrix before = GeoTransform = ScaleMatrix(2, 2, 2);
    // The three colours are looked for below on the hour hand, the second hand and the knob, in
    // that order.
    BuildFaceMeshes(meshes, {1, 1, 0.2f, 1}, {1, 0, 0, 1}, {0, 1, 0.5f, 1});
    EXPECT_EQ(GeoTransform, before) << "the process-wide transform is restored";
    // Reset so that the scale of 2 does not reach later code in this process.
    GeoTransform = IdentityMatrix();

    const auto extent = [](const TCompiledObj& mesh, double& minX, double& maxX) {
        // The limits start beyond any hand coordinate, so the first point replaces both.
        minX = 1e9;
        maxX = -1e9;
        for (int i = 0; i < mesh.PartCount(); ++i)
            for (const TPolyPoint* row : {&mesh.Part(i).RowA, &mesh.Part(i).RowB})
                for (const TPoint3D& p : *row) {
                    minX = std::min(minX, p.x);
                    maxX = std::max(maxX, p.x);
                }
    };
    struct Case {
        THandMesh mesh;
        double minX, maxX;
    };
    for (const Case& c : {Case{hmHour, -0.175, 0.7}, Case{hmMinute, -0.2, 1.0}, Case{hmSecond, -0.2, 1.0}}) {
        SCOPED_TRACE(c.mesh);
        const TCompiledObj& hand = meshes[c.mesh];
        ASSERT_EQ(hand.PartCount(), 49);
        EXPECT_EQ(hand.Part(0).Kind, kPartStrip);
        EXPECT_EQ(hand.Part(0).RowA.size(), 33u);
        // The edge pair must come last. Its rows have 49 points, one more than the 48 parts before
        // it, as the borders of 48 adjoining strips would.
        EXPECT_EQ(hand.Part(48).Kind, kPartEdgePair);
        EXPECT_EQ(hand.Part(48).RowA.size(), 49u);
        double minX = 0, maxX = 0;
        extent(hand, minX, maxX);
        EXPECT_NEAR(minX, c.minX, 1e-9);
        EXPECT_NEAR(maxX, c.maxX, 1e-9);

        // A hand's shadow lies four places after it, so the order of the mesh enumeration cannot
        // change without breaking this lookup.
        const TCompiledObj& shadow = meshes[c.mesh + 4];
        ASSERT_EQ(shadow.PartCount(), 1);
        EXPECT_EQ(shadow.Part(0).Kind, kPartStrip);
        EXPECT_EQ(shadow.Part(0).Material.Diffuse, BlankMaterial.Diffuse);
        // The strip runs from edge u = 1 to edge u = 0 of the hand.
        EXPECT_NEAR(shadow.Part(0).RowA[24].y, hand.Part(48).RowB[24].y, 1e-12);
        // Index 24 is the middle of the 49 points along an edge.
        EXPECT_NEAR(shadow.Part(0).RowB[24].y, hand.Part(48).RowA[24].y, 1e-12);
    }
    EXPECT_EQ(meshes[hmHour].Part(0).Material.Diffuse, (TGLColor4{1, 1, 0.2f, 1}));
    EXPECT_EQ(meshes[hmHour].Part(0).Material.Specular, (TGLColor4{1, 1, 1, 1}));
    EXPECT_EQ(meshes[hmHour].Part(0).Material.Shininess, 64);
    EXPECT_EQ(meshes[hmSecond].Part(0).Material.Ambient, (TGLColor4{1, 0, 0, 1}));
    EXPECT_EQ(meshes[hmKnob].Part(0).Material.Diffuse, (TGLColor4{0, 1, 0.5f, 1}));
    ASSERT_EQ(meshes[hmKnob].PartCount(), 49);
    EXPECT_EQ(meshes[hmKnob].Part(48).Kind, kPartLoop);
    EXPECT_EQ(meshes[hmKnob].Part(48).RowA.size(), 33u);
    EXPECT_NEAR(KnobPoint(0.3, 1).z, 0.07, 1e-12) << "the hemisphere's top";
    ASSERT_EQ(meshes[hmRing].PartCount(), 1);
    ASSERT_EQ(meshes[hmRing].Part(0).RowA.size(), 61u);
    // With 61 points for 60 steps, index 15 is a quarter turn, where y equals the radius: 0.95 for
    // one row and 1.05 for the other.
    EXPECT_NEAR(meshes[hmRing].Part(0).RowA[15].y, 0.95, 1e-12);
    EXPECT_NEAR(meshes[hmRing].Part(0).RowB[15].y, 1.05, 1e-12);
}

TEST(RainbowIndexMap, SpiralsAroundThePivotWithThePictureAnchoredBottomLeft) {
    // Pivot (150, 150) in a 301-high window: its picture row, counted from the bottom, is 150.
    const auto index = [](const std::vector<std::int32_t>& map, int width, int column, int row) {
        // The map is stored row by row, and row 0 is the bottom row of the picture.
        return map[static_cast<std::size_t>(row) * width + column];
    };
    const std::vector<std::int32_t> square = RainbowIndexMap(301, 301, 150, 150, 110, 301);
    ASSERT_EQ(square.size(), 301u * 301u);
    EXPECT_EQ(index(square, 301, 150, 150), 0) << "the pivot";
    // One hand unit straight up or down: d = 1, the wave at its low 2/3: round(382.5) = 382, mod 256.
    EXPECT_EQ(index(square, 301, 150, 260), 126);
    EXPECT_EQ(index(square, 301, 150, 40), 126);
    // Half a unit to the right: phi = pi/2, the wave at 1: round(127.5) = 128.
    EXPECT_EQ(index(square, 301, 205, 150), 128);
    EXPECT_EQ(index(square, 301, 95, 150), 128) << "the left half adds pi";
    // A general pixel against the formula.
    const double x = 210 - 150, y = 30 + 150 - 301 + 1;
    const double d = std::sqrt(x * x + y * y) / 110;
    const double phi = std::atan(x / y);
    const double wave = (std::abs(std::sin(9 * (std::sin(2 * std::numbers::pi * d) / 3 + phi))) + 2) / 3;
    EXPECT_EQ(index(square, 301, 210, 30), RoundHalfEven(d / wave * 255) % 256);

    // A shorter picture keeps the pivot's row from the bottom; so does a taller one.
    const std::vector<std::int32_t> shorter = RainbowIndexMap(301, 200, 150, 150, 110, 301);
    ASSERT_EQ(shorter.size(), 301u * 200u);
    EXPECT_EQ(index(shorter, 301, 150, 150), 0);
    const std::vector<std::int32_t> taller = RainbowIndexMap(120, 400, 100, 150, 110, 301);
    EXPECT_EQ(index(taller, 120, 100, 150), 0);
    EXPECT_EQ(index(taller, 120, 100, 260), 126);
    // An index below 256 plus a phase below 256 is at most 510, which stays inside the doubled
    // palette.
    for (std::int32_t i : taller)
        ASSERT_TRUE(i >= 0 && i < 256);

    // An empty picture, or a hand length of 0 that would be divided by, gives an empty map.
    EXPECT_TRUE(RainbowIndexMap(0, 10, 5, 5, 110, 10).empty());
    EXPECT_TRUE(RainbowIndexMap(10, 10, 5, 5, 0, 10).empty());
}

TEST(RainbowPalette, IsTheHueCircleTwice) {
    const TRainbowPalette& palette = RainbowPalette();
    for (int i : {0, 1, 43, 85, 128, 170, 213, 255}) {
        SCOPED_TRACE(i);
        double r = 0, g = 0, b = 0;
        // Hue runs from 0 to 1 in steps of 1/256, so entry 256 would be red again and the second
        // copy joins on without a jump.
        HSLToRGB(i / 256.0, 1, 0.5, r, g, b);
        EXPECT_EQ(palette[i].r, RoundHalfEven(r * 255));
        EXPECT_EQ(palette[i].g, RoundHalfEven(g * 255));
        EXPECT_EQ(palette[i].b, RoundHalfEven(b * 255));
        EXPECT_EQ(palette[i + 256], palette[i]);
    }
    EXPECT_EQ(palette[0], (TRGBByte{255, 0, 0}));
}

TEST(RainbowTint, RisesToAQuarterAndFallsBack) {
    EXPECT_EQ(RainbowTint(0), 0);
    EXPECT_EQ(RainbowTint(128), 0.125);
    // The share is level / 1024 up to 255 and (511 - level) / 1024 from 256. The two middle levels
    // are therefore equal, and the peak stays just below a quarter.
    EXPECT_EQ(RainbowTint(255), 255 / 1024.0);
    EXPECT_EQ(RainbowTint(256), 255 / 1024.0);
    EXPECT_EQ(RainbowTint(511), 0);
}

TEST(ApplyRainbow, BlendsEachPixelWithItsPaletteColourRoundedHalfToEven) {
    // Palette entry 0 is pure red; at level 128 the blend is (7 plain + colour) / 8.
    const TRGBByteArray plain{{3, 4, 200}, {0, 0, 0}, {255, 255, 255}};
    const std::vector<std::int32_t> map{0, 0, 0};
    TRGBByteArray tinted;
    ApplyRainbow(plain, map, 0, 128, tinted);
    ASSERT_EQ(tinted.size(), 3u);
    EXPECT_EQ(tinted[0], (TRGBByte{34, 4, 175})) << "(21 + 255) / 8 = 34.5 -> 34; 28 / 8 = 3.5 -> 4";
    // Red is 255 on both sides of the blend and stays; green and blue drop to 7/8 of 255 =
    // 223.125, rounded to 223.
    EXPECT_EQ(tinted[2], (TRGBByte{255, 223, 223}));

    ApplyRainbow(plain, map, 0, 0, tinted);
    EXPECT_EQ(tinted, plain) << "level 0 leaves the picture";

    // Every pixel of a varied picture at several states against the formula in doubles.
    TRGBByteArray picture;
    std::vector<std::int32_t> indices;
    // Over 4096 steps green takes each byte value, and since 31 is odd the indices reach all 256
    // map values.
    for (int i = 0; i < 4096; ++i) {
        picture.push_back({static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(i / 16),
                           static_cast<std::uint8_t>(i * 13 + 5)});
        indices.push_back((i * 31) % 256);
    }
    const TRainbowPalette& palette = RainbowPalette();
    // Some states lie outside the usual ranges: phases 300 and -1 must act as 44 and 255, and
    // level 1000 must give the same share as RainbowTint does.
    for (const auto& [phase, level] : {std::pair{0, 255}, std::pair{77, 300}, std::pair{300, 17}, std::pair{-1, 1000}}) {
        SCOPED_TRACE(testing::Message() << phase << " " << level);
        ApplyRainbow(picture, indices, phase, level, tinted);
        // The remainder of a negative number is negative in C++, so 256 is added before the second
        // remainder: -1 becomes 255.
        const int p = ((phase % 256) + 256) % 256;
        const double a = RainbowTint(level);
        for (std::size_t i = 0; i < picture.size(); ++i) {
            const TRGBByte c = palette[indices[i] + p];
            const TRGBByte expected{static_cast<std::uint8_t>(RoundHalfEven((1 - a) * picture[i].r + a * c.r)),
                                    static_cast<std::uint8_t>(RoundHalfEven((1 - a) * picture[i].g + a * c.g)),
                                    static_cast<std::uint8_t>(RoundHalfEven((1 - a) * picture[i].b + a * c.b))};
            ASSERT_EQ(tinted[i], expected) << i;
        }
    }

    ApplyRainbow(plain, {0}, 0, 255, tinted);
    EXPECT_EQ(tinted, plain) << "a map of another size tints nothing";
}

TEST(NextRainbowState, RunsThePhaseBackAndTheLevelOnEveryThirdPhase) {
    int phase = 0, level = 0;
    NextRainbowState(phase, level);
    EXPECT_EQ(phase, 255);
    EXPECT_EQ(level, 1);
    // The level moves when the new phase is 255 or 0, both divisible by 3, but not at 254.
    NextRainbowState(phase, level);
    EXPECT_EQ(phase, 254);
    EXPECT_EQ(level, 1);
    // Both counters are at their ends here: the phase reaches 0 and the level wraps from 511 to 0.
    phase = 1;
    level = 511;
    NextRainbowState(phase, level);
    EXPECT_EQ(phase, 0);
    EXPECT_EQ(level, 0);
}

TEST(AdjustLayout, PlacesTimePickerDatePickerAndButton) {
    const TAdjustLayout standard = AdjustLayout(240, 56);
    EXPECT_EQ(standard.TimePicker, (TIntRect{28, 2, 212, 28}));
    EXPECT_EQ(standard.DatePicker, (TIntRect{2, 29, 238, 54}));
    EXPECT_EQ(standard.Button, (TIntRect{212, 2, 238, 28}));
    // An odd height shows the rounding: the upper row ends at 61 / 2 = 30. The button is a square
    // of side 30 - 2 = 28, and the time picker leaves the same width free on its left, so it stays
    // centred.
    const TAdjustLayout odd = AdjustLayout(301, 61);
    EXPECT_EQ(odd.TimePicker, (TIntRect{30, 2, 299 - 28, 30}));
    EXPECT_EQ(odd.Button, (TIntRect{299 - 28, 2, 299, 30}));
    EXPECT_EQ(odd.DatePicker, (TIntRect{2, 31, 299, 59}));
}

TEST(PickerDateTime, TakesTheDayFromOneAndTheTimeFromTheOther) {
    EXPECT_DOUBLE_EQ(PickerDateTime(45000.75, 44000.25), 45000.25);
    EXPECT_DOUBLE_EQ(PickerDateTime(45000.0, 12.5), 45000.5);
    // The day part is -1 and the half day is subtracted from it. Adding it would give -0.5, which
    // is noon of another day.
    EXPECT_DOUBLE_EQ(PickerDateTime(-1.25, 0.5), -1.5) << "before 1899 the time counts away from zero";
}

}  // namespace
}  // namespace tavorin
