// 3-D points and directions in double precision, with the few vector operations the mesh builders need.
#pragma once

#include <cmath>
#include <vector>

namespace tavorin {

struct TPoint3D {
    double x = 0;
    double y = 0;
    double z = 0;
};

// A polyline or one row of mesh vertices.
using TPolyPoint = std::vector<TPoint3D>;

inline TPoint3D operator+(const TPoint3D& a, const TPoint3D& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline TPoint3D operator-(const TPoint3D& a, const TPoint3D& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline TPoint3D operator*(const TPoint3D& a, double k) {
    return {a.x * k, a.y * k, a.z * k};
}
inline bool operator==(const TPoint3D& a, const TPoint3D& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

inline TPoint3D CrossProduct(const TPoint3D& a, const TPoint3D& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double DotProduct(const TPoint3D& a, const TPoint3D& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline double VectorLength(const TPoint3D& a) {
    return std::sqrt(DotProduct(a, a));
}

inline TPoint3D SubtractPoints(const TPoint3D& a, const TPoint3D& b) {
    return a - b;
}
inline double PointDistance(const TPoint3D& a, const TPoint3D& b) {
    return VectorLength(a - b);
}

}  // namespace tavorin
