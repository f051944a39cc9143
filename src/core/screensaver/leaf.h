// Leaves: a surface of long bands along the midrib, every other band darker like a vein, with an outline.
#pragma once

#include "screensaver/flb.h"
#include "geo/material.h"
#include "geo/point3d.h"

namespace tavorin {

class TCommonLeaf : public TFLB {
  public:
    // Diffuse, then ambient drawn as leaf greens; the grid follows FastMode.
    TCommonLeaf();
    std::unique_ptr<TCompiledObj> Build() override;

    // u runs along the leaf from the stalk (0) to the tip (1), v across it.
    virtual TPoint3D Surface(double u, double v) const = 0;

    TGLMaterial FMaterial;
    int FRows = 0;
    int FColumns = 0;
};

// A broad leaf, pointed at both ends.
class TLeaf : public TCommonLeaf {
  public:
    TPoint3D Surface(double u, double v) const override;
};

// A slim leaf that widens slowly and ends in a rounded tip.
class TLeaf2 : public TCommonLeaf {
  public:
    TPoint3D Surface(double u, double v) const override;
};

}  // namespace tavorin
