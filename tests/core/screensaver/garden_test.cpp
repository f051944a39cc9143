// View numbers per viewport shape, the random root and air points, and the right-angle rule of the frames.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "garden_fixture.h"

namespace tavorin {
namespace {

// A viewport in pixels with the view size in scene units and the scale expected for it.
struct ViewCase {
    const char* name;
    int w, h;
    double width, height;
    int pixelsPerUnit;
};

// No garden fixture is needed, since ComputeGardenView returns its numbers and this test never
// applies them to the globals.
class GardenViewTest : public ::testing::TestWithParam<ViewCase> {};

TEST_P(GardenViewTest, ViewSizeFollowsTheViewportShape) {
    const ViewCase& c = GetParam();
    const TGardenView v = ComputeGardenView(c.w, c.h);
    EXPECT_NEAR(v.Width, c.width, 1e-9);
    EXPECT_NEAR(v.Height, c.height, 1e-9);
    EXPECT_EQ(v.PixelsPerUnit, c.pixelsPerUnit);
    // Half of a 30 degree horizontal angle. For a width of 8 the near distance is 4 / 0.26795 =
    // 14.928.
    const double halfTan = std::tan(std::numbers::pi / 12);
    EXPECT_NEAR(v.Near, v.Width / 2 / halfTan, 1e-9);
    // The near plane therefore lies one scene depth in front of the origin, and the back of the
    // scene one depth behind it.
    EXPECT_NEAR(v.EyeDistance, v.Near + v.SceneDepth, 1e-12);
    EXPECT_NEAR(v.Far, v.Near + 8 * v.SceneDepth, 1e-12);
    // The box is the visible half width at the back of the scene.
    EXPECT_NEAR(v.XMax / (v.Near + 2 * v.SceneDepth), v.Width / 2 / v.Near, 1e-12);
    EXPECT_EQ(v.XMin, -v.XMax);
    // Unlike XMax, which is widened to what is visible at the back, YMax stays at half the height
    // of the near plane.
    EXPECT_NEAR(v.YMax, v.Height / 2, 1e-12);
    EXPECT_EQ(v.YMin, -v.YMax);
}

// Up to a shape of 2:1 the width is 8 and the height follows: 1280 x 1024 gives 8 * 1024 / 1280 =
// 6.4 units and 1280 / 8 = 160 pixels each. A viewport without width or height must not divide by
// zero; it takes 8 by 6, and the scale still comes from its width.
INSTANTIATE_TEST_SUITE_P(Shapes,
                         GardenViewTest,
                         ::testing::Values(ViewCase{"FourByThree", 640, 480, 8, 6, 80},
                                           ViewCase{"FiveByFour", 1280, 1024, 8, 6.4, 160},
                                           ViewCase{"Tall", 480, 960, 8, 16, 60},
                                           // Wider than 2:1: six units high, 15 across; 170.67 rounds up.
                                           ViewCase{"VeryWide", 2560, 1024, 15, 6, 171},
                                           // 20 / 8 = 2.5 goes to the even neighbour.
                                           ViewCase{"HalfPixelRoundsToEven", 20, 15, 8, 6, 2},
                                           ViewCase{"NoArea", 0, 0, 8, 6, 0},
                                           ViewCase{"NoHeight", 640, 0, 8, 6, 80}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GardenView, EightUnitsAcrossGiveTheKnownDepths) {
    const TGardenView v = ComputeGardenView(800, 600);
    EXPECT_NEAR(v.Near, 14.9282, 1e-4);
    EXPECT_NEAR(v.SceneDepth, 5.2129, 1e-4);
    EXPECT_NEAR(v.EyeDistance, 20.1411, 1e-4);
    // Applying copies the numbers into globals, so the comparisons can be exact. No fixture
    // restores them here; tests that use GardenTest apply their own 640 x 480 view first.
    ApplyGardenView(v);
    EXPECT_EQ(SceneDepth, v.SceneDepth);
    EXPECT_EQ(EyeDistance, v.EyeDistance);
    EXPECT_EQ(PixelsPerUnit, 100);
    EXPECT_EQ(XMax, v.XMax);
    EXPECT_EQ(YMin, -3);
}

class GardenPointsTest : public GardenTest {};

TEST_F(GardenPointsTest, RootsAndAirPointsStayInsideTheirRegions) {
    // For the fixture's view XMax is about 6.79, so a fifth is about 2.72 and roots fall between
    // -1.36 and 1.36.
    const double fifth = (XMax - XMin) / 5;
    for (int i = 0; i < 2000; ++i) {
        const TPoint3D root = RandomBushRoot();
        EXPECT_GE(root.x, XMin + 2 * fifth);
        EXPECT_LT(root.x, XMin + 3 * fifth);
        EXPECT_EQ(root.y, YMin);
        EXPECT_EQ(root.z, 0);
        const TPoint3D air = RandomAirPoint();
        // Air points fill an upright cylinder around the y axis, here about 4.21 in radius and
        // from -2 up to 2 in height. It keeps one unit away from the edges of the scene.
        EXPECT_LE(std::hypot(air.x, air.z), SceneDepth - 1);
        EXPECT_GE(air.y, YMin + 1);
        EXPECT_LT(air.y, YMax - 1);
    }
}

TEST_F(GardenPointsTest, AirPointDrawsRadiusThenAngleThenHeight) {
    // Replays the draws by hand from the same seed. Each draw has a statement of its own because
    // C++ leaves the order open within one expression, and a changed order would change every
    // point drawn from a given seed.
    RandSeed(77);
    const double rho = RandomReal() * (SceneDepth - 1);
    const double phi = RandomReal() * 2 * std::numbers::pi;
    const double y = YMin + 1 + RandomReal() * (YMax - YMin - 2);
    RandSeed(77);
    const TPoint3D p = RandomAirPoint();
    EXPECT_DOUBLE_EQ(p.x, rho * std::cos(phi));
    EXPECT_DOUBLE_EQ(p.y, y);
    EXPECT_DOUBLE_EQ(p.z, rho * std::sin(phi));
}

TEST_F(GardenPointsTest, PetalAndLeafColoursKeepTheirLightness) {
    for (int i = 0; i < 500; ++i) {
        const TGLColor4 petal = RandomPetalColor();
        const TGLColor4 leaf = RandomLeafColor();
        // HSL lightness is the mean of the largest and the smallest channel.
        auto lightness = [](const TGLColor4& c) {
            // For channels 0.2, 0.6 and 0.3 this is (0.6 + 0.2) / 2 = 0.4; the middle channel has
            // no influence.
            return (std::max({c[0], c[1], c[2]}) + std::min({c[0], c[1], c[2]})) / 2;
        };
        // Petals have only a lower bound here, leaves a band from 0.35 to 0.65. The margins cover
        // float rounding.
        EXPECT_GE(lightness(petal), 0.15 - 1e-6);
        EXPECT_GE(lightness(leaf), 0.35 - 1e-6);
        EXPECT_LE(lightness(leaf), 0.65 + 1e-6);
        EXPECT_GE(leaf[1], leaf[0]);  // greens
        EXPECT_EQ(petal[3], 1);
        EXPECT_EQ(leaf[3], 1);
    }
}

TEST(GardenFrames, PerpendicularIsAUnitVectorAtRightAnglesForEveryDirection) {
    const double s = 1 / std::sqrt(2.0);
    // Both signs of each axis are tried, because a helper axis parallel to q would give a zero
    // vector that cannot be normalised. The direction with x equal to 0.6 sits exactly on the
    // limit where the choice changes.
    const TPoint3D directions[] = {{0, 0, 1},
                                   {1, 0, 0},
                                   {0, 1, 0},
                                   {s, s, 0},
                                   {0, s, s},
                                   {s, 0, s},
                                   {-1, 0, 0},
                                   {0, -1, 0},
                                   {0, 0, -1},
                                   {-s, 0, -s},
                                   {0.6, 0.6, std::sqrt(1 - 0.72)},
                                   {-0.8, 0.6, 0}};
    for (const TPoint3D& q : directions) {
        const TPoint3D r = PerpendicularTo(q);
        EXPECT_NEAR(VectorLength(r), 1, 1e-12) << q.x << " " << q.y << " " << q.z;
        EXPECT_NEAR(DotProduct(r, q), 0, 1e-12) << q.x << " " << q.y << " " << q.z;
    }
    // The first choice holds while q.x is below 0.6.
    const TPoint3D up = PerpendicularTo({0, 0, 1});
    // Pins the direction as well as the angle: a result of +1 would also be perpendicular, but
    // would turn every frame built on it.
    EXPECT_NEAR(up.y, -1, 1e-12);
}

TEST(GardenFrames, ColumnBasisMapsTheAxesOntoItsColumns) {
    // The lengths 2, 3 and 4 must vanish: the columns are normalised, so the x axis maps to (0, 1,
    // 0) and not to (0, 2, 0).
    const TGeoMatrix m = ColumnBasis({0, 2, 0}, {0, 0, 3}, {4, 0, 0});
    const TPoint3D x = TransformPoint(m, {1, 0, 0}), z = TransformPoint(m, {0, 0, 1});
    EXPECT_NEAR(x.y, 1, 1e-12);
    EXPECT_NEAR(z.x, 1, 1e-12);
}

}  // namespace
}  // namespace tavorin
