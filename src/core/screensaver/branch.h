// TBranch: one stem of the bush (a gently S-curved tube of eight twisted strands) with four leaves and a flower.
#pragma once

#include <array>

#include "screensaver/flb.h"
#include "geo/point3d.h"

namespace tavorin {

class TBranch : public TFLB {
  public:
    // Built in a local frame where the stem runs from (0, 0, 0) to about (0, 0, 1); the current GeoTransform
    // (which puts that frame in place) sets the stem's thickness.
    TBranch();
    // Leaf, first quarter of the stem, leaf, second quarter, ... last quarter, then the flower.
    std::unique_ptr<TCompiledObj> Build() override;

    const TPolyPoint& Axis() const { return FAxis; }
    const std::array<TPolyPoint, 8>& Strands() const { return FStrands; }
    const TPoint3D& TipDir() const { return FTipDir; }

  private:
    TPolyPoint FAxis;
    std::array<TPolyPoint, 8> FStrands;
    TPoint3D FTipDir;
};

// The flower's size on a branch of length k (scene units) before the random 0.9 .. 1 factor.
double FlowerScaleFor(double branchLength);

}  // namespace tavorin
