// Flower kinds: counts and sampling per speed mode, part counts with stamens and chalices, the unit-sphere fit,
// the heart's centre, and the plain petal builders.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <typeindex>

#include "garden_fixture.h"
#include "screensaver/filament.h"
#include "screensaver/flowerkinds.h"
#include "screensaver/leaf.h"

namespace tavorin {
namespace {

// One row of expectations per flower kind. The row holds a factory and not a flower, so the test
// can set the seed and the speed mode before each construction.
struct KindCase {
    const char* name;
    std::function<std::unique_ptr<TCommonFlower>()> make;
    int layers;
    int minPetals, maxPetals;
    // The number of strips per petal: 1 means two curves joined by a single strip, 16 means 17
    // curves.
    int vFast, vNormal;  // curves - 1
    int uFast, uNormal;  // segments
    bool outlines;       // one outline part per petal
    bool filament;
    int chaliceLayers;  // 0 none, 2 TChalice, 1 TChalice2
};

// Wraps default construction in a callable. The table below is built before any test runs, so
// flowers stored in it directly would miss the seed and FastMode set by the test.
template <class T>
std::function<std::unique_ptr<TCommonFlower>()> Maker() {
    return [] { return std::make_unique<T>(); };
}

// Worked row: a fast Chrysanthemum with 8 petals has 4 * 8 * (1 + 1) = 64 petal parts, then 20
// stamens, then 5 to 7 chalice petals of 2 parts each, so 94 to 98 parts in all.
const KindCase kKinds[] = {
    {"Chrysanthemum", Maker<TChrysanthemum>(), 4, 8, 14, 1, 1, 10, 20, true, true, 1},
    {"Rose", Maker<TRose>(), 4, 5, 9, 1, 1, 20, 40, true, true, 2},
    {"Pink", Maker<TPink>(), 4, 10, 15, 1, 1, 10, 20, true, true, 1},
    {"SunFlower", Maker<TSunFlower>(), 3, 8, 12, 1, 1, 15, 30, true, true, 1},
    {"Lotus", Maker<TLotus>(), 4, 5, 5, 16, 32, 16, 32, true, false, 2},
    {"Bud", Maker<TBud>(), 4, 12, 12, 1, 1, 8, 16, true, false, 2},
    {"Heart", Maker<THeart>(), 4, 5, 5, 30, 60, 20, 40, true, true, 2},
    {"Chalice", Maker<TChalice>(), 2, 8, 10, 1, 1, 10, 20, true, false, 0},
    {"Chalice2", Maker<TChalice2>(), 1, 5, 7, 1, 1, 10, 20, true, false, 0},
};

// The parameter pairs a row of the table with the speed mode, true for fast.
class FlowerKindTest : public GardenTest, public ::testing::WithParamInterface<std::tuple<KindCase, bool>> {};

TEST_P(FlowerKindTest, CountsSamplingAndPartsFollowTheKindAndTheSpeedMode) {
    const auto& [kind, fast] = GetParam();
    // The petal count is random within the kind's range, so a few seeds are tried. Where minimum
    // and maximum are equal, as for Lotus, the count must not vary at all.
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
        // Seed and mode are set before the flower is made, because the counts and steps are
        // already read from it before Build runs.
        RandSeed(seed);
        FastMode = fast;
        std::unique_ptr<TCommonFlower> flower = kind.make();
        EXPECT_EQ(flower->Layers(), kind.layers);
        EXPECT_GE(flower->Petals(), kind.minPetals);
        EXPECT_LE(flower->Petals(), kind.maxPetals);
        EXPECT_EQ(flower->VSteps(), fast ? kind.vFast : kind.vNormal);
        EXPECT_EQ(flower->USteps(), fast ? kind.uFast : kind.uNormal);
        ASSERT_EQ(flower->Points().size(), static_cast<std::size_t>(kind.layers));
        // A layer holds VSteps + 1 curves whatever its petal count, and each curve has USteps + 1
        // points. The petals multiply only in the mesh.
        EXPECT_EQ(flower->Points()[0].size(), static_cast<std::size_t>(flower->VSteps() + 1));
        EXPECT_EQ(flower->Points()[0][0].size(), static_cast<std::size_t>(flower->USteps() + 1));

        const std::unique_ptr<TCompiledObj> mesh = flower->Build();
        // For a fast Lotus this is 4 * 5 * (16 + 1) = 340: sixteen strips and one outline per
        // petal.
        const int petalParts = kind.layers * flower->Petals() * (flower->VSteps() + (kind.outlines ? 1 : 0));
        // What is left after the petals must be accounted for in full by stamens and chalice, so a
        // stray or missing part shows up below.
        int extra = mesh->PartCount() - petalParts;
        if (kind.filament) {
            // The stamens follow the petals, one edge pair each.
            const int stamens = fast ? 20 : 30;
            for (int i = 0; i < stamens; ++i)
                EXPECT_EQ(mesh->Part(petalParts + i).Kind, kPartEdgePair);
            extra -= stamens;
        }
        if (kind.chaliceLayers == 0) {
            EXPECT_EQ(extra, 0);
        } else {
            // Strip plus outline per chalice petal; TChalice has 8..10 petals in two layers, TChalice2 5..7.
            const int perPetal = 2 * kind.chaliceLayers;
            // With two chalice layers a petal costs 4 parts, so only 32, 36 or 40 can remain. With
            // one layer it costs 2, leaving 10, 12 or 14.
            EXPECT_EQ(extra % perPetal, 0) << extra;
            EXPECT_GE(extra / perPetal, kind.chaliceLayers == 2 ? 8 : 5);
            EXPECT_LE(extra / perPetal, kind.chaliceLayers == 2 ? 10 : 7);
        }
        // Strips first, their outlines after all of them.
        EXPECT_EQ(mesh->Part(0).Kind, kPartStrip);
        // This holds because every row of the table has outlines; for a kind without them the last
        // petal part would be a strip.
        EXPECT_EQ(mesh->Part(petalParts - 1).Kind, kPartEdgePair);
        // A strip's row follows one curve, so its length comes from the u steps and not from the v
        // steps.
        EXPECT_EQ(mesh->Part(0).RowA.size(), static_cast<std::size_t>(flower->USteps() + 1));

        // Fitted into the unit sphere before any scaling, and nothing breaks on the way.
        const TMeshCheck check = CheckMesh(*mesh);
        EXPECT_EQ(check.NonFinite, 0);
        // The fixture has set GeoTransform to the identity, so these are the flower's own
        // coordinates. The small margin admits rounding, and the lower bound below catches a
        // flower that has collapsed towards the origin.
        EXPECT_LE(check.Farthest, 1 + 1e-9);
        EXPECT_GT(check.Farthest, 0.5);
    }
}

// Nine kinds in two modes give 18 tests, each of which runs through four seeds.
INSTANTIATE_TEST_SUITE_P(Kinds,
                         FlowerKindTest,
                         ::testing::Combine(::testing::ValuesIn(kKinds), ::testing::Bool()),
                         [](const auto& info) {
                             // The test framework wants unique names of letters, digits and
                             // underscores, which is why the table's names have no spaces. A
                             // result reads RoseFast or RoseNormal.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "Fast" : "Normal");
                         });

class FlowerTest : public GardenTest {};

TEST_F(FlowerTest, BuildsUnderTheCurrentTransform) {
    // Seeding again before the second rose repeats its random draws, so the two meshes can differ
    // only by the transform.
    RandSeed(5);
    TRose rose;
    RandSeed(5);
    TRose same;
    const std::unique_ptr<TCompiledObj> plain = rose.Build();
    // The scale acts first and the shift second: x becomes 2 * x + 10. In the opposite order it
    // would become 2 * x + 20.
    GeoTransform = MatrixProduct(TranslateMatrix({10, 0, 0}), ScaleMatrix(2, 2, 2));
    const std::unique_ptr<TCompiledObj> placed = same.Build();
    // Build reads the global transform but must leave it as it was, or the next object would be
    // placed wrongly.
    EXPECT_EQ(GeoTransform, MatrixProduct(TranslateMatrix({10, 0, 0}), ScaleMatrix(2, 2, 2)));
    ASSERT_EQ(plain->PartCount(), placed->PartCount());
    for (int i = 0; i < plain->PartCount(); i += 7) {
        const TPoint3D a = plain->Part(i).RowA[1], b = placed->Part(i).RowA[1];
        // Only x carries the shift; z shows the scale alone.
        EXPECT_NEAR(b.x, 10 + 2 * a.x, 1e-9);
        EXPECT_NEAR(b.z, 2 * a.z, 1e-9);
    }
}

TEST_F(FlowerTest, NormalizeLeavesAnAllZeroFlowerAndFitsOthersIntoTheUnitSphere) {
    // After Init with 2 layers, 3 petals, 1 v step and 4 u steps the points are still zero.
    // Dividing by a largest distance of zero would give NaN, which the exact comparison below
    // would expose.
    TCommonFlower zero;
    zero.Init(2, 3, 1, 4);
    zero.Normalize();
    for (const auto& layer : zero.Points())
        for (const TPolyPoint& curve : layer)
            for (const TPoint3D& p : curve)
                EXPECT_EQ(p, (TPoint3D{0, 0, 0}));
    const std::unique_ptr<TCompiledObj> mesh = zero.Build();
    // The base flower adds no outlines, stamens or chalice, so only the six strips are there.
    EXPECT_EQ(mesh->PartCount(), 2 * 3 * 1);
    EXPECT_EQ(CheckMesh(*mesh).NonFinite, 0);

    TPink pink;
    pink.Normalize();
    double farthest = 0;
    for (const auto& layer : pink.Points())
        for (const TPolyPoint& curve : layer)
            for (const TPoint3D& p : curve)
                farthest = std::max(farthest, VectorLength(p));
    // The farthest petal point must reach the sphere, not merely stay inside it. This is stricter
    // than the mesh check above, which accepts anything beyond 0.5.
    EXPECT_NEAR(farthest, 1, 1e-12);
}

TEST_F(FlowerTest, HeartCentreIsScaledByOneHundredthSoNoStripShrinksToAPoint) {
    THeart heart;
    for (int l = 0; l < heart.Layers(); ++l) {
        std::vector<TPoint3D> centre;
        // The samples lie on both sides of the petal's middle at 0.5.
        for (double c : {0.1, 0.25, 0.4, 0.6, 0.75, 0.9}) {
            const TPoint3D at0 = heart.Shape(l, c, 0);
            const TPoint3D at001 = heart.Shape(l, c, 0.01);
            // Near the centre the shape no longer depends on its last argument: 0 and 0.01 give
            // the same point up to rounding.
            EXPECT_NEAR(PointDistance(at0, at001), 0, 1e-15);
            centre.push_back(at0);
        }
        // The inner ends of different curves must stay apart. If they met in one point, a strip
        // would have no width there and its normal could not be computed.
        for (std::size_t i = 1; i < centre.size(); ++i)
            EXPECT_GT(PointDistance(centre[i], centre[0]), 1e-4);
    }
}

TEST_F(FlowerTest, RandomFlowerPicksEverySolitaryKindAndNeverAChalice) {
    // The fixture's fixed seed makes the 300 draws repeatable, so this cannot fail by chance on
    // some runs only.
    std::set<std::type_index> seen;
    for (int i = 0; i < 300; ++i) {
        const std::unique_ptr<TCommonFlower> f = RandomFlower();
        // typeid of the dereferenced pointer gives the real class of the flower, not
        // TCommonFlower.
        seen.insert(typeid(*f));
        // The cast would also find a class derived from the chalice, which comparing type indexes
        // would miss.
        EXPECT_EQ(dynamic_cast<TChalice*>(f.get()), nullptr);
        EXPECT_EQ(dynamic_cast<TChalice2*>(f.get()), nullptr);
    }
    // Seven is the table above without its two chalices.
    EXPECT_EQ(seen.size(), 7u);
}

TEST_F(FlowerTest, SidedAndRimmedOutlinesRunAcrossTheCurves) {
    FastMode = true;
    TLotus lotus;
    const std::unique_ptr<TCompiledObj> petals = lotus.Build();
    // Four layers of five petals with 16 strips each make 320 strips, so part 320 is the first
    // outline.
    const int strips = 4 * 5 * 16;
    // Sided: one outline per petal along the first points of all 17 curves.
    EXPECT_EQ(petals->Part(strips).Kind, kPartEdgePair);
    EXPECT_EQ(petals->Part(strips).RowA.size(), 17u);
    THeart heart;
    const std::unique_ptr<TCompiledObj> rims = heart.Build();
    // A fast heart has 30 strips per petal, so its outlines begin at part 600.
    const TCompiledPart& rim = rims->Part(4 * 5 * 30);
    EXPECT_EQ(rim.Kind, kPartEdgePair);
    // 31 is the number of curves. An outline running along one curve would have 21 points in fast
    // mode.
    EXPECT_EQ(rim.RowA.size(), 31u);
    EXPECT_EQ(rim.RowA, rim.RowB);  // the rim is given as both rows
}

TEST_F(FlowerTest, StamensAndLeavesFollowTheSpeedMode) {
    for (bool fast : {true, false}) {
        FastMode = fast;
        TFilament filament;
        const std::unique_ptr<TCompiledObj> stamens = filament.Build();
        EXPECT_EQ(stamens->PartCount(), fast ? 20 : 30);
        EXPECT_EQ(stamens->Part(0).RowA.size(), 31u);
        // The first stamen is the shortest (0.3), the last nearly full length.
        EXPECT_NEAR(stamens->Part(0).RowA.front().x, -0.3, 1e-12);
        // A stamen's first point lies at its full length from the origin, so its distance measures
        // the stamen.
        EXPECT_GT(VectorLength(stamens->Part(stamens->PartCount() - 1).RowA.front()), 0.95);

        TLeaf2 leaf;
        // Each row is one band across the leaf, and a band's edge has one point more than there
        // are columns.
        const int rows = fast ? 11 : 21, columns = fast ? 16 : 32;
        const std::unique_ptr<TCompiledObj> mesh = leaf.Build();
        ASSERT_EQ(mesh->PartCount(), rows + 1);
        EXPECT_EQ(mesh->Part(0).RowA.size(), static_cast<std::size_t>(columns + 1));
        // Odd bands are veins, 0.9 of the leaf's colours; the last part outlines the leaf.
        for (int i = 0; i < rows; ++i) {
            // With 11 bands the veins are 1, 3, 5, 7 and 9. The number of bands is odd, so both
            // outermost bands keep the full colour.
            const float k = i % 2 == 1 ? 0.9f : 1.0f;
            EXPECT_FLOAT_EQ(mesh->Part(i).Material.Diffuse[1], leaf.FMaterial.Diffuse[1] * k);
            EXPECT_FLOAT_EQ(mesh->Part(i).Material.Ambient[0], leaf.FMaterial.Ambient[0] * k);
        }
        EXPECT_EQ(mesh->Part(rows).Kind, kPartEdgePair);
        // The leaf runs along the diagonal of the x-z plane from the stalk to the tip.
        const TPoint3D stalk = mesh->Part(0).RowA.front(), tip = mesh->Part(0).RowA.back();
        // The stalk end need not be exactly at the origin; about a hundredth of the leaf's length
        // is allowed.
        EXPECT_LT(VectorLength(stalk), 0.011);
        // The mean ignores an offset across the diagonal, +d in x and -d in z. The tolerance is
        // tight enough to demand the rounded 0.7071 rather than the exact 1 / sqrt(2).
        EXPECT_NEAR((tip.x + tip.z) / 2, 0.7071, 1e-9);
    }
}

}  // namespace
}  // namespace tavorin
