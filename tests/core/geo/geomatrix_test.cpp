// Matrix products, bases, the point and direction rules, and LobeWave.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "geo/geomatrix.h"
#include "geo/lobewave.h"

namespace tavorin {
namespace {

constexpr double kPi = std::numbers::pi;

// Each axis is compared on its own, so a failure names the coordinate. The margin is absolute,
// because a quarter turn leaves a cosine near 6e-17 where the exact answer is 0.
void ExpectPointNear(const TPoint3D& actual, const TPoint3D& expected, double tolerance = 1e-12) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(GeoMatrix, MultiplyMatricesAppliesTheLastMatrixFirst) {
    // The two orders give different points, which pins the order down: scaling (1,1,1) first gives
    // (2,2,2) and then (3,4,5), while moving first gives (2,3,4) and then (4,6,8).
    const TGeoMatrix t = TranslateMatrix({1, 2, 3});
    const TGeoMatrix s = ScaleMatrix(2, 2, 2);
    // T · S: scale, then translate.
    ExpectPointNear(TransformPoint(MultiplyMatrices({t, s}), {1, 1, 1}), {3, 4, 5});
    ExpectPointNear(TransformPoint(MultiplyMatrices({s, t}), {1, 1, 1}), {4, 6, 8});
}

TEST(GeoMatrix, MultiplyMatricesOfAListMatchesTheChainedProduct) {
    const std::vector<TGeoMatrix> list = {RotateMatrix({0, 0, 1}, 30), TranslateMatrix({1, -2, 0.5}),
                                          ScaleMatrix(1, 2, 3), RotateMatrix({1, 1, 0}, 45),
                                          TranslateMatrix({0, 0, 4})};
    // The second argument is an inclusive index, so the loop covers products of one to five
    // matrices, odd and even counts alike. The factors don't commute, so a product that swapped
    // neighbours would differ from the chained one.
    for (int last = 0; last < static_cast<int>(list.size()); ++last) {
        TGeoMatrix chained = IdentityMatrix();
        for (int i = 0; i <= last; ++i)
            chained = MatrixProduct(chained, list[i]);
        const TGeoMatrix halved = MultiplyMatrices(list, last);
        for (int k = 0; k < 16; ++k)
            EXPECT_NEAR(halved[k], chained[k], 1e-12) << "last " << last << " element " << k;
    }
    // An index of -1 means an empty product, hence the identity, while 5 is one past the last
    // valid index and must throw.
    EXPECT_EQ(MultiplyMatrices(list, -1), IdentityMatrix());
    EXPECT_THROW(MultiplyMatrices(list, 5), std::out_of_range);
}

TEST(GeoMatrix, RotationIsRightHandedInDegrees) {
    ExpectPointNear(TransformPoint(RotateMatrix({0, 0, 1}, 90), {1, 0, 0}), {0, 1, 0});
    // An axis of length 5 must turn exactly like a unit axis, without scaling the point.
    ExpectPointNear(TransformPoint(RotateMatrix({0, 0, 5}, 90), {0, 1, 0}), {-1, 0, 0});
    ExpectPointNear(TransformPoint(RotateMatrix({1, 0, 0}, 90), {0, 1, 0}), {0, 0, 1});
}

TEST(GeoMatrix, BasisMatrixHasNormalisedRows) {
    const TGeoMatrix m = BasisMatrix({2, 0, 0}, {0, 0, 3}, {0, -4, 0});
    const TGeoMatrix expected = {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1};
    EXPECT_EQ(m, expected);
    // Read column by column (as OpenGL does), the matrix maps local x, y, z onto u, v, w.
    TGeoMatrix columnRead{};
    // This transposes m, because TransformPoint reads its matrix row by row.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            columnRead[r * 4 + c] = m[c * 4 + r];
    ExpectPointNear(TransformPoint(columnRead, {1, 0, 0}), {1, 0, 0});
    ExpectPointNear(TransformPoint(columnRead, {0, 1, 0}), {0, 0, 1});
    ExpectPointNear(TransformPoint(columnRead, {0, 0, 1}), {0, -1, 0});
    // A vector no longer than 1e-6 is kept as it is.
    EXPECT_EQ(BasisMatrix({1e-7, 0, 0}, {0, 1, 0}, {0, 0, 1})[0], 1e-7);
}

TEST(GeoMatrix, PointsDivideByTheFourthRowAndDirectionsIgnoreTranslation) {
    // The move gives (6,8,10), and dividing by the 2 in the last element gives (3,4,5).
    TGeoMatrix m = TranslateMatrix({5, 6, 7});
    m[15] = 2;  // w = 2 halves every coordinate
    ExpectPointNear(TransformPoint(m, {1, 2, 3}), {3, 4, 5});
    ExpectPointNear(TransformDirection(TranslateMatrix({5, 6, 7}), {1, 2, 3}), {1, 2, 3});
    ExpectPointNear(TransformDirection(ScaleMatrix(2, 3, 4), {1, 1, 1}), {2, 3, 4});
}

TEST(GeoMatrix, TransformScaleFollowsGeoTransform) {
    {
        // The inner block ends the saver's life before the identity check below. GeoTransform is
        // shared, so a value left behind would reach later tests.
        TGeoTransformSaver saver;
        GeoTransform = MultiplyMatrices({TranslateMatrix({9, 9, 9}), ScaleMatrix(1, 1, 3)});
        EXPECT_NEAR(TransformScale(), 3, 1e-12);
    }
    EXPECT_EQ(GeoTransform, IdentityMatrix());
    EXPECT_NEAR(TransformScale(), 1, 1e-12);
    EXPECT_NEAR(PointDistance({1, 2, 3}, {4, 6, 3}), 5, 1e-12);
}

TEST(LobeWave, RisesFromZeroToOneAndBack) {
    struct Case {
        double t, expected;
    };
    // The quarter points fix the shape: at π/4 the value is about 0.354, where a plain raised
    // cosine would give about 0.146.
    const Case cases[] = {
        {0, 0},
        {kPi / 4, std::sin(kPi / 4) / 2},
        {kPi / 2, 0.5},
        {3 * kPi / 4, 1 - std::sin(kPi / 4) / 2},
        {kPi, 1},
        {3 * kPi / 2, 0.5},
        {7 * kPi / 4, std::sin(kPi / 4) / 2},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(LobeWave(c.t), c.expected, 1e-12) << c.t;
        // Periodic in both directions.
        EXPECT_NEAR(LobeWave(c.t + 6 * kPi), c.expected, 1e-9) << c.t;
        // Shifting by whole periods rounds the argument, hence the wider margin. The shift back
        // also makes every argument negative.
        EXPECT_NEAR(LobeWave(c.t - 4 * kPi), c.expected, 1e-9) << c.t;
    }
    EXPECT_NEAR(LobeWave(-kPi), 1, 1e-12);
}

}  // namespace
}  // namespace tavorin
