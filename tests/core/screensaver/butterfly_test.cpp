// Butterflies: poses and colours, the capture radius, and flight paths (straight legs, turns, vertical legs).
#include <gtest/gtest.h>

#include <numbers>

#include "garden_fixture.h"
#include "screensaver/butterfly.h"

namespace tavorin {
namespace {

class ButterflyTest : public GardenTest {};

TEST_F(ButterflyTest, SixPosesOfBodyAndFourWingsWithTheKindsColours) {
    struct {
        bool kind;
        TGLColor4 body, stripe;
    } const cases[] = {{true, {1, 0.5f, 0, 1}, {1, 1, 0, 1}}, {false, {1, 0.6f, 0.8f, 1}, {1, 1, 1, 1}}};
    for (const auto& c : cases) {
        // Whatever the current transform, the butterfly is built in its own frame.
        GeoTransform = TranslateMatrix({5, 5, 5});
        TButterfly butterfly(c.kind);
        EXPECT_EQ(GeoTransform, TranslateMatrix({5, 5, 5}));
        EXPECT_EQ(butterfly.BodyMaterial().Diffuse, c.body);
        EXPECT_EQ(butterfly.BodyMaterial().Ambient, c.body);
        EXPECT_EQ(butterfly.StripeMaterial().Diffuse, c.stripe);
        double farthest = 0;
        for (int i = 1; i <= 6; ++i) {
            const TCompiledObj& pose = butterfly.Pose(i);
            // Head 19, ringed abdomen 19, two antennae, then three parts per wing.
            ASSERT_EQ(pose.PartCount(), 40 + 4 * 3);
            EXPECT_EQ(pose.Part(19).Material.Diffuse, c.body);
            EXPECT_EQ(pose.Part(20).Material.Diffuse, c.stripe);
            EXPECT_EQ(pose.Part(41).Material.Diffuse, c.stripe);  // the band of the first wing
            const TMeshCheck check = CheckMesh(pose);
            EXPECT_EQ(check.NonFinite, 0);
            farthest = std::max(farthest, check.Farthest);
        }
        EXPECT_DOUBLE_EQ(butterfly.Radius(), farthest);
        EXPECT_GT(butterfly.Radius(), 0.4);
        EXPECT_LT(butterfly.Radius(), 1.0);
        EXPECT_EQ(&butterfly.Pose(0), &butterfly.Pose(1));
        EXPECT_EQ(&butterfly.Pose(9), &butterfly.Pose(6));
    }
}

TEST_F(ButterflyTest, WingsFlattenAndTheBodyRisesFromPoseToPose) {
    TButterfly butterfly(true);
    double previousTip = 1e9, previousHead = -1e9;
    for (int i = 1; i <= 6; ++i) {
        // The outer rim of the first wing: raised 45° in pose 1, spread level in pose 6.
        double highest = -1e9;
        for (const TPoint3D& p : butterfly.Pose(i).Part(40).RowA)
            highest = std::max(highest, p.y);
        EXPECT_LT(highest, previousTip);
        previousTip = highest;
        // The head's pole rises by 0.015 per pose.
        const double head = butterfly.Pose(i).Part(0).RowA[0].y;
        if (i > 1)
            EXPECT_NEAR(head - previousHead, 0.015, 1e-12);
        previousHead = head;
    }
    // Head at the origin, the abdomen's far end behind it along -z.
    const TCompiledPart& abdomenEnd = butterfly.Pose(1).Part(37);
    EXPECT_LT(abdomenEnd.RowB[0].z, -0.4);
}

class FlightPathTest : public GardenTest {
  protected:
    TButterfly butterfly{false};
};

TEST_F(FlightPathTest, StraightLegThenTurnOnTheSpot) {
    const TPoint3D p1{0, 0, 0}, p2{2, 1, 0}, p3{2, 1, 3};
    butterfly.SetPath(p1, p2, p3);
    // n = Round(30 · √5) = 67 straight frames plus the start; a quarter turn takes 10 frames.
    const TPolyPoint& pos = butterfly.PathPos();
    const TPolyPoint& dir = butterfly.PathDir();
    ASSERT_EQ(pos.size(), 67u + 1 + 10);
    ASSERT_EQ(dir.size(), pos.size());
    EXPECT_EQ(pos.front(), p1);
    EXPECT_NEAR(PointDistance(pos[67], p2), 0, 1e-12);
    EXPECT_NEAR(PointDistance(pos[30], {60.0 / 67 * 1, 30.0 / 67, 0}), 0, 1e-12);
    EXPECT_NEAR(PointDistance(dir[0], {1, 0, 0}), 0, 1e-12);
    // The turn stays at the target and closes in on the next heading (+z) the short way.
    double previousGap = 10;
    for (std::size_t k = 68; k < pos.size(); ++k) {
        EXPECT_EQ(pos[k], p2);
        EXPECT_NEAR(VectorLength(dir[k]), 1, 1e-12);
        EXPECT_EQ(dir[k].y, 0);
        const double gap = PointDistance(dir[k], {0, 0, 1});
        EXPECT_LT(gap, previousGap);
        previousGap = gap;
    }
    EXPECT_NEAR(previousGap, 2 * std::sin(std::numbers::pi / 40), 1e-9);  // one step of 9° left

    // The other way round: from +z to +x turns the other way.
    butterfly.SetPath({0, 0, 0}, {0, 0, 1}, {1, 0, 1});
    const TPolyPoint& turn = butterfly.PathDir();
    EXPECT_GT(turn.back().x, 0.9);
}

TEST_F(FlightPathTest, VerticalLegTurnsToARandomHeadingInsteadOfDividingByZero) {
    std::set<std::pair<double, double>> headings;
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        RandSeed(seed);
        butterfly.SetPath({1, 0, 1}, {1, 2, 1}, {1, 3, 1.005});
        const TPolyPoint& dir = butterfly.PathDir();
        ASSERT_EQ(butterfly.PathPos().size(), 61u + static_cast<std::size_t>(dir.size() - 61));
        for (const TPoint3D& d : dir) {
            ASSERT_TRUE(IsFinite(d));
            EXPECT_NEAR(VectorLength(d), 1, 1e-12);
            EXPECT_EQ(d.y, 0);
        }
        headings.insert({dir[0].x, dir[0].z});
    }
    EXPECT_EQ(headings.size(), 5u);
}

TEST_F(FlightPathTest, LegsWithoutLengthStayFinite) {
    const TPoint3D p{0.5, 0.5, 0.5};
    butterfly.SetPath(p, p, p);
    ASSERT_GE(butterfly.PathPos().size(), 1u);
    EXPECT_EQ(butterfly.PathPos()[0], p);
    for (const TPoint3D& d : butterfly.PathDir())
        EXPECT_TRUE(IsFinite(d));
    // A replaced path replaces both lists as a whole.
    butterfly.SetPath({0, 0, 0}, {1, 0, 0}, {2, 0, 0});
    EXPECT_EQ(butterfly.PathPos().size(), 31u);
    EXPECT_EQ(butterfly.PathDir().size(), 31u);
}

}  // namespace
}  // namespace tavorin
