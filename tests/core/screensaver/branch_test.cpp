// Branches: stem thickness bounds in scene units, the S-curved axis, and the order of leaves, stem and flower.
#include <gtest/gtest.h>

#include "garden_fixture.h"
#include "screensaver/branch.h"

namespace tavorin {
namespace {

struct StemCase {
    double length;
    double sceneRadius;
};

class BranchStemTest : public GardenTest, public ::testing::WithParamInterface<StemCase> {};

TEST_P(BranchStemTest, StemThicknessInSceneUnitsStaysWithinItsBounds) {
    const StemCase& c = GetParam();
    GeoTransform = ScaleMatrix(c.length, c.length, c.length);
    TBranch branch;
    const TPolyPoint& axis = branch.Axis();
    ASSERT_EQ(axis.size(), 65u);
    for (const TPolyPoint& strand : branch.Strands()) {
        ASSERT_EQ(strand.size(), axis.size());
        for (std::size_t j = 0; j < axis.size(); j += 9)
            EXPECT_NEAR(PointDistance(strand[j], axis[j]) * c.length, c.sceneRadius, 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths,
                         BranchStemTest,
                         ::testing::Values(StemCase{0.5, 0.0125},
                                           StemCase{1, 0.0125},
                                           StemCase{2.5, 0.025},  // 0.01 of the length in between
                                           StemCase{5, 0.0375},
                                           StemCase{12, 0.0375}));

class BranchTest : public GardenTest {};

TEST_F(BranchTest, AxisIsAGentleSCurveFromTheOriginToTheTip) {
    for (bool fast : {true, false}) {
        FastMode = fast;
        for (int i = 0; i < 20; ++i) {
            TBranch branch;
            const TPolyPoint& axis = branch.Axis();
            ASSERT_EQ(axis.size(), fast ? 65u : 129u);
            EXPECT_NEAR(PointDistance(axis.front(), {0, 0, 0}), 0, 1e-12);
            EXPECT_NEAR(PointDistance(axis.back(), {0, 0, 1}), 0, 1e-12);
            // Bends of 0.5 .. 1 times 1 / 2π each way at a quarter of the length.
            const TPoint3D quarter = axis[axis.size() / 4];
            EXPECT_GE(std::abs(quarter.x), 0.5 / (2 * std::numbers::pi) - 1e-12);
            EXPECT_GE(std::abs(quarter.y), 0.5 / (2 * std::numbers::pi) - 1e-12);
            EXPECT_LT(std::abs(quarter.x), 1 / (2 * std::numbers::pi));
            EXPECT_GT(branch.TipDir().z, 0);
        }
    }
}

TEST_F(BranchTest, BuildsLeafAndStemSectionPerQuarterThenTheFlower) {
    for (bool fast : {true, false}) {
        FastMode = fast;
        GeoTransform = MatrixProduct(TranslateMatrix({1, -3, 0}), ScaleMatrix(3, 3, 3));
        TBranch branch;
        const std::unique_ptr<TCompiledObj> mesh = branch.Build();
        const int leafParts = (fast ? 11 : 21) + 1;
        const std::size_t sectionPoints = (fast ? 64 : 128) / 4 + 1;
        int index = 0;
        for (int q = 0; q < 4; ++q) {
            for (int i = 0; i < leafParts - 1; ++i)
                EXPECT_EQ(mesh->Part(index + i).Kind, kPartStrip);
            EXPECT_EQ(mesh->Part(index + leafParts - 1).Kind, kPartEdgePair);
            index += leafParts;
            for (int i = 0; i < 8; ++i, ++index) {
                EXPECT_EQ(mesh->Part(index).Kind, kPartStrip);
                EXPECT_EQ(mesh->Part(index).RowA.size(), sectionPoints);
            }
        }
        // The rest is the flower; leaves and stem share one material, and the stem sections join up.
        EXPECT_GT(mesh->PartCount(), index);
        EXPECT_EQ(mesh->Part(0).Material.Diffuse, mesh->Part(leafParts).Material.Diffuse);
        EXPECT_EQ(mesh->Part(leafParts).RowA.back(), mesh->Part(2 * leafParts + 8).RowA.front());
        // The stem starts at the frame's origin and the flower sits near the frame's tip.
        EXPECT_NEAR(PointDistance(mesh->Part(leafParts).RowA.front(), {1, -3, 0}), 0.03, 1e-9);
        const TMeshCheck check = CheckMesh(*mesh);
        EXPECT_EQ(check.NonFinite, 0);
        EXPECT_EQ(GeoTransform, MatrixProduct(TranslateMatrix({1, -3, 0}), ScaleMatrix(3, 3, 3)));
    }
}

TEST(FlowerScale, FlowerSizeByBranchLength) {
    // In scene units: 1 on long branches, a quarter of the length on middle ones, 0.5 on short ones.
    EXPECT_DOUBLE_EQ(FlowerScaleFor(8) * 8, 1);
    EXPECT_DOUBLE_EQ(FlowerScaleFor(4) * 4, 1);
    EXPECT_DOUBLE_EQ(FlowerScaleFor(3) * 3, 0.75);
    EXPECT_DOUBLE_EQ(FlowerScaleFor(2) * 2, 0.5);
    EXPECT_DOUBLE_EQ(FlowerScaleFor(1.5) * 1.5, 0.5);
}

}  // namespace
}  // namespace tavorin
