// Mesh builders: stored rows, the normal rules of strips, edge pairs and loops, surfaces and copies.
#include <gtest/gtest.h>

#include <numbers>

#include "geo/compiledobj.h"

namespace tavorin {
namespace {

void ExpectPointNear(const TPoint3D& actual, const TPoint3D& expected, double tolerance = 1e-12) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TPoint3D Unit(const TPoint3D& p) {
    return p * (1 / VectorLength(p));
}

class CompiledObjTest : public ::testing::Test {
  protected:
    void SetUp() override {
        obj.SetPartCount(1);
        material.Shininess = 7;
    }
    TCompiledObj obj;
    TGLMaterial material;
};

TEST_F(CompiledObjTest, StripNormalsAreTheTriangleCrossProducts) {
    // A bent strip, so that every triangle has its own normal.
    const TPolyPoint a = {{0, 0, 0}, {1, 0, 0.5}, {2, 0, 0}, {3, 0, 1}};
    const TPolyPoint b = {{0, 1, 0}, {1, 1.5, 0}, {2, 1, 0.25}, {3, 1, 0}};
    obj.AddStrip(0, material, a, b);
    const TCompiledPart& p = obj.Part(0);
    EXPECT_EQ(p.Kind, kPartStrip);
    EXPECT_EQ(p.Material.Shininess, 7);
    ASSERT_EQ(p.NormalsA.size(), 4u);
    ASSERT_EQ(p.NormalsB.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        ExpectPointNear(p.NormalsA[i], CrossProduct(b[i] - a[i], a[i + 1] - a[i]));
        ExpectPointNear(p.NormalsB[i], CrossProduct(b[i + 1] - b[i], a[i + 1] - b[i + 1]));
    }
    ExpectPointNear(p.NormalsA[3], p.NormalsA[2]);
    ExpectPointNear(p.NormalsB[3], p.NormalsB[2]);
    // A flat strip running along +x with B above A faces -z (the triangle A0, B0, A1 turns clockwise seen from +z).
    obj.AddStrip(0, material, {{0, 0, 0}, {1, 0, 0}}, {{0, 1, 0}, {1, 1, 0}});
    ExpectPointNear(Unit(obj.Part(0).NormalsA[0]), {0, 0, -1});
}

TEST_F(CompiledObjTest, DegenerateStripNormalsBorrowTheirNeighbours) {
    // A fan closing at a pole on the first pair, pinched in the middle and closing again at the end.
    const TPolyPoint a = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
    const TPolyPoint b = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}};
    obj.AddStrip(0, material, a, b);
    const TCompiledPart& p = obj.Part(0);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_GT(VectorLength(p.NormalsA[i]), 1e-6) << i;
        EXPECT_GT(VectorLength(p.NormalsB[i]), 1e-6) << i;
        // The strip is flat in z = 0, so every borrowed normal is still along z.
        ExpectPointNear(Unit(p.NormalsA[i]), {0, 0, -1});
        ExpectPointNear(Unit(p.NormalsB[i]), {0, 0, -1});
    }
    // The degenerate first normal took normal B[0], the one computed for the same triangle pair.
    ExpectPointNear(p.NormalsA[0], CrossProduct(b[1] - b[0], a[1] - b[1]));
    // Normal A[2] (zero width at x = 2) took the last good one, normal B[1].
    ExpectPointNear(p.NormalsA[2], p.NormalsB[1]);
}

TEST_F(CompiledObjTest, FlatDegenerateStripKeepsZeroNormals) {
    const TPolyPoint line = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    obj.AddStrip(0, material, line, line);
    for (const TPoint3D& n : obj.Part(0).NormalsA)
        EXPECT_EQ(n, (TPoint3D{0, 0, 0}));
    for (const TPoint3D& n : obj.Part(0).NormalsB)
        EXPECT_EQ(n, (TPoint3D{0, 0, 0}));
}

TEST_F(CompiledObjTest, RowsAreCutToTheShorterAndShortRowsGiveNoGeometry) {
    obj.AddStrip(0, material, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {{0, 1, 0}, {1, 1, 0}});
    EXPECT_EQ(obj.Part(0).RowA.size(), 2u);
    EXPECT_EQ(obj.Part(0).RowB.size(), 2u);
    material.Shininess = 9;
    obj.AddEdgePair(0, material, {{0, 0, 0}, {1, 0, 0}}, {{0, 1, 0}});
    const TCompiledPart& p = obj.Part(0);
    EXPECT_EQ(p.Kind, kPartEdgePair);
    EXPECT_EQ(p.Material.Shininess, 9);
    EXPECT_TRUE(p.RowA.empty());
    EXPECT_TRUE(p.RowB.empty());
    EXPECT_TRUE(p.NormalsA.empty());
    obj.AddLoop(0, material, {{0, 0, 0}});
    EXPECT_EQ(obj.Part(0).Kind, kPartLoop);
    EXPECT_TRUE(obj.Part(0).RowA.empty());
}

TEST_F(CompiledObjTest, BuildersStoreRowsThroughGeoTransform) {
    {
        TGeoTransformSaver saver;
        GeoTransform = TranslateMatrix({10, 0, 0});
        obj.AddStrip(0, material, {{0, 0, 0}, {1, 0, 0}}, {{0, 1, 0}, {1, 1, 0}});
    }
    ExpectPointNear(obj.Part(0).RowA[1], {11, 0, 0});
    ExpectPointNear(obj.Part(0).RowB[0], {10, 1, 0});
}

TEST_F(CompiledObjTest, EdgePairNormalsLieInThePlaneAndPointAwayFromTheOtherEdge) {
    struct Case {
        const char* name;
        TGeoMatrix transform;
        TPoint3D awayFromB, awayFromA;
    };
    const Case cases[] = {
        {"identity", IdentityMatrix(), {0, -1, 0}, {0, 1, 0}},
        {"turned a quarter about z", RotateMatrix({0, 0, 1}, 90), {1, 0, 0}, {-1, 0, 0}},
        {"moved and stretched",
         MultiplyMatrices({TranslateMatrix({3, 3, 3}), ScaleMatrix(2, 5, 1)}),
         {0, -1, 0},
         {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            TGeoTransformSaver saver;
            GeoTransform = c.transform;
            // Edge A along x at y = 0, edge B along x at y = 1; a little bend in A.
            obj.AddEdgePair(0, material, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {{0, 1, 0}, {1, 1, 0}, {2, 1, 0}});
        }
        const TCompiledPart& p = obj.Part(0);
        for (std::size_t i = 0; i < 3; ++i) {
            ExpectPointNear(Unit(p.NormalsA[i]), c.awayFromB);
            ExpectPointNear(Unit(p.NormalsB[i]), c.awayFromA);
        }
    }
}

TEST_F(CompiledObjTest, LoopNormalsPointOutwardsInTheLoopPlane) {
    struct Case {
        const char* name;
        TGeoMatrix transform;
    };
    const Case cases[] = {
        {"identity", IdentityMatrix()},
        {"turned about x", RotateMatrix({1, 0, 0}, 90)},
        {"moved", TranslateMatrix({5, -2, 1})},
    };
    // A square around the origin, counter-clockwise seen from +z.
    const TPolyPoint square = {{1, -1, 0}, {1, 1, 0}, {-1, 1, 0}, {-1, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            TGeoTransformSaver saver;
            GeoTransform = c.transform;
            obj.AddLoop(0, material, square);
        }
        const TCompiledPart& p = obj.Part(0);
        EXPECT_TRUE(p.RowB.empty());
        ASSERT_EQ(p.NormalsA.size(), 4u);
        // Each normal belongs to the segment that starts at its point and faces away from the centre.
        const TPoint3D outward[] = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}};
        for (std::size_t i = 0; i < 4; ++i)
            ExpectPointNear(Unit(p.NormalsA[i]), TransformDirection(c.transform, outward[i]));
    }
}

TEST(CompiledObj, SurfaceOf48RowsAnd32ColumnsMakes48StripsOf33Pairs) {
    TCompiledObj obj;
    obj.SetPartCount(49);
    TGLMaterial material;
    material.Shininess = 64;
    // The surface reports where it is evaluated, so the rows can be checked point by point.
    obj.AddSurface(
        0, 48,
        [](double u, double v) {
            return TPoint3D{u, v, u * v};
        },
        material, 32);
    for (int r = 0; r < 48; ++r) {
        const TCompiledPart& p = obj.Part(r);
        ASSERT_EQ(p.Kind, kPartStrip);
        ASSERT_EQ(p.RowA.size(), 33u);
        ASSERT_EQ(p.RowB.size(), 33u);
        ASSERT_EQ(p.NormalsA.size(), 33u);
        EXPECT_EQ(p.Material.Shininess, 64);
        for (int i = 0; i <= 32; ++i) {
            EXPECT_DOUBLE_EQ(p.RowA[i].x, i / 32.0);
            EXPECT_DOUBLE_EQ(p.RowA[i].y, r / 48.0);
            EXPECT_DOUBLE_EQ(p.RowB[i].y, (r + 1) / 48.0);
        }
    }
    EXPECT_EQ(obj.Part(48).Kind, 0u);
    EXPECT_TRUE(obj.Part(48).RowA.empty());
}

TEST(CompiledObj, IndexesBeyondThePartCountAreRefused) {
    TCompiledObj obj;
    obj.SetPartCount(2);
    EXPECT_THROW(obj.AddStrip(2, BlankMaterial, {}, {}), std::out_of_range);
    EXPECT_THROW(obj.AddLoop(-1, BlankMaterial, {}), std::out_of_range);
    EXPECT_THROW(obj.Part(2), std::out_of_range);
}

TEST(CompiledObj, AppendAssignAndTransformsCopyEveryPart) {
    TCompiledObj a;
    a.SetPartCount(2);
    a.AddStrip(0, BlankMaterial, {{0, 0, 0}, {1, 0, 0}}, {{0, 1, 0}, {1, 1, 0}});
    a.AddLoop(1, BlankMaterial, {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}});

    TCompiledObj b;
    b.Append(a);
    b.Append(b);  // appending itself doubles it
    ASSERT_EQ(b.PartCount(), 4);
    EXPECT_EQ(b.Part(3).Kind, kPartLoop);
    EXPECT_EQ(b.Part(2).RowA[1], (TPoint3D{1, 0, 0}));

    TCompiledObj c;
    c.SetPartCount(7);
    c.Assign(a);
    ASSERT_EQ(c.PartCount(), 2);
    EXPECT_EQ(c.Part(1).RowA, a.Part(1).RowA);

    GeoTransform = ScaleMatrix(3, 3, 3);
    c.AppendTransformed(a, TranslateMatrix({0, 0, 5}));
    EXPECT_EQ(GeoTransform, ScaleMatrix(3, 3, 3));  // restored, not reset
    GeoTransform = IdentityMatrix();
    ASSERT_EQ(c.PartCount(), 4);
    ExpectPointNear(c.Part(2).RowB[1], {1, 1, 5});
    // Normals are directions: a translation leaves them alone.
    ExpectPointNear(c.Part(2).NormalsA[0], a.Part(0).NormalsA[0]);

    c.Transform(RotateMatrix({0, 0, 1}, 180));
    ExpectPointNear(c.Part(0).RowA[1], {-1, 0, 0});
    ExpectPointNear(c.Part(3).NormalsA[0], TransformDirection(RotateMatrix({0, 0, 1}, 180), a.Part(1).NormalsA[0]));
    EXPECT_EQ(GeoTransform, IdentityMatrix());

    c.SetPartCount(1);
    EXPECT_EQ(c.PartCount(), 1);
    c.SetPartCount(3);
    EXPECT_TRUE(c.Part(2).RowA.empty());
}

}  // namespace
}  // namespace tavorin
