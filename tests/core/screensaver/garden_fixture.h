// Shared set-up of the garden tests: a seeded generator and the numbers of a 4:3 view, restored afterwards.
#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include "base/random.h"
#include "geo/compiledobj.h"
#include "screensaver/garden.h"

namespace tavorin {

class GardenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RandSeed(1234);
        FastMode = true;
        FlowerMaterial = BlankMaterial;
        GeoTransform = IdentityMatrix();
        ApplyGardenView(ComputeGardenView(640, 480));
    }
    void TearDown() override {
        FastMode = true;
        GeoTransform = IdentityMatrix();
        ApplyGardenView(ComputeGardenView(640, 480));
    }
};

inline bool IsFinite(const TPoint3D& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Counts vertices and normals that are not finite, and reports the largest distance of a vertex from the origin.
struct TMeshCheck {
    int NonFinite = 0;
    double Farthest = 0;
    long Vertices = 0;
};

inline TMeshCheck CheckMesh(const TCompiledObj& mesh) {
    TMeshCheck check;
    for (int i = 0; i < mesh.PartCount(); ++i) {
        const TCompiledPart& part = mesh.Part(i);
        for (const TPolyPoint* row : {&part.RowA, &part.RowB})
            for (const TPoint3D& p : *row) {
                check.NonFinite += IsFinite(p) ? 0 : 1;
                check.Farthest = std::max(check.Farthest, VectorLength(p));
                ++check.Vertices;
            }
        for (const TPolyPoint* normals : {&part.NormalsA, &part.NormalsB})
            for (const TPoint3D& n : *normals)
                check.NonFinite += IsFinite(n) ? 0 : 1;
    }
    return check;
}

}  // namespace tavorin
