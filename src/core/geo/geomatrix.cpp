// Matrix products, bases, rotations and the point and direction rules of the mesh builders.
#include "geo/geomatrix.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace tavorin {

// Builds 4 x 4 transforms, chains them and applies them to points and directions. Matrices act on
// column vectors, so the rightmost factor of a product reaches the point first. Apart from
// TransformScale, which reads GeoTransform, the functions work on their arguments alone. Constant
// initialisation makes GeoTransform the identity before static constructors elsewhere can use it.
constinit TGeoMatrix GeoTransform = IdentityMatrix();

TGeoMatrix ScaleMatrix(double sx, double sy, double sz) {
    TGeoMatrix m = IdentityMatrix();
    m[0] = sx;
    m[5] = sy;
    m[10] = sz;
    return m;
}

TGeoMatrix TranslateMatrix(const TPoint3D& offset) {
    TGeoMatrix m = IdentityMatrix();
    m[3] = offset.x;
    m[7] = offset.y;
    m[11] = offset.z;
    return m;
}

TGeoMatrix RotateMatrix(const TPoint3D& axis, double degrees) {
    const double len = VectorLength(axis);
    // An axis without length has no direction to turn about, and dividing by it would give NaN.
    if (len <= 0)
        return IdentityMatrix();
    const double x = axis.x / len, y = axis.y / len, z = axis.z / len;
    const double a = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(a), s = std::sin(a), t = 1 - c;
    // About z by 90 degrees c = 0 and s = 1, so (1, 0, 0) goes to (0, 1, 0).
    return {t * x * x + c,
            t * x * y - s * z,
            t * x * z + s * y,
            0,  //
            t * x * y + s * z,
            t * y * y + c,
            t * y * z - s * x,
            0,  //
            t * x * z - s * y,
            t * y * z + s * x,
            t * z * z + c,
            0,  //
            0,
            0,
            0,
            1};
}

TGeoMatrix MatrixProduct(const TGeoMatrix& a, const TGeoMatrix& b) {
    TGeoMatrix r{};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a[row * 4 + k] * b[k * 4 + col];
            r[row * 4 + col] = sum;
        }
    return r;
}

namespace {

// Halving keeps the rounding of long chains balanced instead of accumulating from one end.
TGeoMatrix ProductOfRange(std::span<const TGeoMatrix> list, int first, int last) {
    if (first > last)
        return IdentityMatrix();
    if (first == last)
        return list[first];
    // The factors keep their left-to-right order, as matrix products do not commute: 0..3 becomes
    // (0·1)·(2·3).
    const int middle = first + (last - first) / 2;
    return MatrixProduct(ProductOfRange(list, first, middle), ProductOfRange(list, middle + 1, last));
}

}  // namespace

TGeoMatrix MultiplyMatrices(std::span<const TGeoMatrix> list, int lastIndex) {
    // Compared as signed ints, so that -1 for an empty list passes and yields the identity.
    if (lastIndex >= static_cast<int>(list.size()))
        throw std::out_of_range("MultiplyMatrices: last index beyond the list");
    return ProductOfRange(list, 0, lastIndex);
}

TGeoMatrix MultiplyMatrices(std::initializer_list<TGeoMatrix> list) {
    return MultiplyMatrices(std::span<const TGeoMatrix>(list.begin(), list.size()), static_cast<int>(list.size()) - 1);
}

TGeoMatrix BasisMatrix(const TPoint3D& u, const TPoint3D& v, const TPoint3D& w) {
    auto normalised = [](const TPoint3D& p) {
        const double len = VectorLength(p);
        // Shorter vectors stay as they are instead of being divided by almost nothing.
        return len > 1e-6 ? p * (1 / len) : p;
    };
    const TPoint3D a = normalised(u), b = normalised(v), c = normalised(w);
    return {a.x, a.y, a.z, 0, b.x, b.y, b.z, 0, c.x, c.y, c.z, 0, 0, 0, 0, 1};
}

TPoint3D TransformPoint(const TGeoMatrix& m, const TPoint3D& p) {
    const double x = m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3];
    const double y = m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7];
    const double z = m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11];
    const double w = m[12] * p.x + m[13] * p.y + m[14] * p.z + m[15];
    return {x / w, y / w, z / w};
}

TPoint3D TransformDirection(const TGeoMatrix& m, const TPoint3D& d) {
    // Subtracting the image of the origin cancels the translation: under a move by (5, 0, 0),
    // direction (0, 0, 1) gives (5, 0, 1) - (5, 0, 0) = (0, 0, 1).
    return TransformPoint(m, d) - TransformPoint(m, {0, 0, 0});
}

double TransformScale() {
    // Scaling along x and y does not count: ScaleMatrix(3, 3, 2) gives 2.
    return PointDistance(TransformPoint(GeoTransform, {0, 0, 1}), TransformPoint(GeoTransform, {0, 0, 0}));
}

}  // namespace tavorin
