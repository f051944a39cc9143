// 4 x 4 matrices (row-major, acting on column vectors) and the process-wide transform of the mesh builders.
#pragma once

#include <array>
#include <initializer_list>
#include <span>

#include "geo/point3d.h"

namespace tavorin {

// Element (row, column) is at index row * 4 + column.
using TGeoMatrix = std::array<double, 16>;

constexpr TGeoMatrix IdentityMatrix() {
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

// The transform every mesh builder applies to the points it stores. Builders that change it restore it.
extern TGeoMatrix GeoTransform;

// Saves GeoTransform and puts it back when the scope ends, also on an exception.
class TGeoTransformSaver {
  public:
    TGeoTransformSaver() : FSaved(GeoTransform) {}
    ~TGeoTransformSaver() { GeoTransform = FSaved; }
    TGeoTransformSaver(const TGeoTransformSaver&) = delete;
    TGeoTransformSaver& operator=(const TGeoTransformSaver&) = delete;
    const TGeoMatrix& Saved() const { return FSaved; }

  private:
    TGeoMatrix FSaved;
};

TGeoMatrix ScaleMatrix(double sx, double sy, double sz);
TGeoMatrix TranslateMatrix(const TPoint3D& offset);
// Right-handed rotation about an axis (normalised here) by an angle in degrees.
TGeoMatrix RotateMatrix(const TPoint3D& axis, double degrees);
TGeoMatrix MatrixProduct(const TGeoMatrix& a, const TGeoMatrix& b);
// The product list[0] · list[1] · ... · list[lastIndex]; identity when lastIndex < 0.
TGeoMatrix MultiplyMatrices(std::span<const TGeoMatrix> list, int lastIndex);
TGeoMatrix MultiplyMatrices(std::initializer_list<TGeoMatrix> list);
// Rows u, v, w (each normalised when longer than 1e-6) and (0, 0, 0, 1).
TGeoMatrix BasisMatrix(const TPoint3D& u, const TPoint3D& v, const TPoint3D& w);

// p' = (r0·p~, r1·p~, r2·p~) / (r3·p~) with p~ = (x, y, z, 1).
TPoint3D TransformPoint(const TGeoMatrix& m, const TPoint3D& p);
// T(d) − T(0): how a normal or other direction is carried along.
TPoint3D TransformDirection(const TGeoMatrix& m, const TPoint3D& d);
// The length that one unit along z gets under GeoTransform.
double TransformScale();

}  // namespace tavorin
