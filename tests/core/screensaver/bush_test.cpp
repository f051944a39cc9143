// Bushes: tip placement in open and crowded boxes, the two merge orders, and whole seeded bushes.
#include <gtest/gtest.h>

#include <set>

#include "garden_fixture.h"
#include "screensaver/bush.h"

namespace tavorin {
namespace {

class BushTest : public GardenTest {
  protected:
    static void ExpectSpacedTips(const TPoint3D& root, const TPolyPoint& tips) {
        for (std::size_t i = 0; i < tips.size(); ++i) {
            EXPECT_GE(PointDistance(tips[i], root), 2.0);
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_GE(PointDistance(tips[i], tips[j]), 2.0);
        }
    }
};

TEST_F(BushTest, OpenBoxPlacesTheChosenNumberOfTipsTwoUnitsApart) {
    std::set<std::size_t> counts;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        RandSeed(seed);
        const TPoint3D root = RandomBushRoot();
        const TPolyPoint tips = ChooseBushTips(root);
        ExpectSpacedTips(root, tips);
        counts.insert(tips.size());
    }
    // Twelve most of the time, the odd counts one time in three.
    EXPECT_TRUE(counts.count(12));
    for (std::size_t n : counts)
        EXPECT_TRUE(n == 3 || n == 5 || n == 7 || n == 9 || n == 12) << n;
}

TEST_F(BushTest, CrowdedBoxShortensTheBushButKeepsThreeBranches) {
    // A narrow column: 1.5 units round the axis and four units high leaves room for a handful of tips.
    SceneDepth = 2.5;
    XMin = -1;
    XMax = 1;
    YMin = -3;
    YMax = 3;
    bool shortened = false;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        RandSeed(seed);
        const TPoint3D root = RandomBushRoot();
        const TPolyPoint tips = ChooseBushTips(root);
        ASSERT_GE(tips.size(), 3u);
        EXPECT_LT(tips.size(), 12u);
        ExpectSpacedTips(root, tips);
        if (tips.size() != 3 && tips.size() != 5 && tips.size() != 7)
            shortened = true;
    }
    EXPECT_TRUE(shortened);
}

TEST_F(BushTest, BoxWithoutRoomEndsInsteadOfDrawingForever) {
    // No view set up: every air point lies within 1.5 units of the root.
    ApplyGardenView(TGardenView{});
    TBush bush;
    EXPECT_LT(bush.Tips().size(), 3u);
    EXPECT_EQ(bush.Mesh().PartCount(), 0);
}

TEST(BushMerge, WholeOrInterleavedInReverseBranchOrder) {
    // Branch b, part p is tagged with shininess 10 b + p; the branches have 2, 3 and 1 parts.
    auto makeBranches = [] {
        std::vector<std::unique_ptr<TCompiledObj>> branches;
        const int partCounts[] = {2, 3, 1};
        for (int b = 0; b < 3; ++b) {
            const int parts = partCounts[b];
            auto mesh = std::make_unique<TCompiledObj>();
            mesh->SetPartCount(parts);
            for (int p = 0; p < parts; ++p) {
                TGLMaterial m;
                m.Shininess = static_cast<float>(10 * b + p);
                mesh->AddStrip(p, m, {{0, 0, 0}, {1, 0, 0}}, {{0, 1, 0}, {1, 1, static_cast<double>(b)}});
            }
            branches.push_back(std::move(mesh));
        }
        return branches;
    };
    auto order = [](const TCompiledObj& mesh) {
        std::vector<int> tags;
        for (int i = 0; i < mesh.PartCount(); ++i)
            tags.push_back(static_cast<int>(mesh.Part(i).Material.Shininess));
        return tags;
    };
    TCompiledObj whole, interleaved;
    auto first = makeBranches(), second = makeBranches();
    const auto branches = makeBranches();
    MergeBranchMeshes(first, true, whole);
    MergeBranchMeshes(second, false, interleaved);
    EXPECT_EQ(order(whole), (std::vector<int>{0, 1, 10, 11, 12, 20}));
    EXPECT_EQ(order(interleaved), (std::vector<int>{20, 10, 0, 11, 1, 12}));
    // Parts keep their rows and normals.
    EXPECT_EQ(interleaved.Part(0).RowB, branches[2]->Part(0).RowB);
    EXPECT_EQ(interleaved.Part(0).NormalsB, branches[2]->Part(0).NormalsB);
}

TEST_F(BushTest, SeededBushesAreReproducibleFiniteAndStayNearTheBox) {
    for (bool fast : {true, false}) {
        for (std::uint32_t seed : {3u, 8u}) {
            FastMode = fast;
            RandSeed(seed);
            TBush bush;
            RandSeed(seed);
            TBush again;
            EXPECT_GE(bush.Tips().size(), 3u);
            ASSERT_EQ(bush.Mesh().PartCount(), again.Mesh().PartCount());
            const int last = bush.Mesh().PartCount() - 1;
            EXPECT_EQ(bush.Mesh().Part(last).RowA, again.Mesh().Part(last).RowA);
            EXPECT_EQ(GeoTransform, IdentityMatrix());

            const TMeshCheck check = CheckMesh(bush.Mesh());
            EXPECT_EQ(check.NonFinite, 0);
            for (int i = 0; i < bush.Mesh().PartCount(); ++i)
                for (const TPoint3D& p : bush.Mesh().Part(i).RowA) {
                    // Flowers of up to one unit and leaves reach a little beyond the tips.
                    ASSERT_LT(std::hypot(p.x, p.z), SceneDepth + 1.5);
                    ASSERT_GE(p.y, YMin - 2);
                    ASSERT_LT(p.y, YMax + 1.5);
                }
        }
    }
}

}  // namespace
}  // namespace tavorin
