// TCommonFlower: petals sampled from a shape function per layer, and the four ways of turning them into a mesh.
#pragma once

#include <vector>

#include "screensaver/flb.h"
#include "geo/geomatrix.h"
#include "geo/point3d.h"

namespace tavorin {

class TCommonFlower : public TFLB {
  public:
    // The plain flower builds its petals as strips only.
    std::unique_ptr<TCompiledObj> Build() override;

    // Point of layer l at curve fraction c (across the petal) and point fraction t (along it, 0 at the axis).
    virtual TPoint3D Shape(int layer, double c, double t);

    // Stores the counts and samples Shape at c = i / curves, t = k / segments for every layer.
    void Init(int layers, int petals, int curves, int segments);
    // Scales all points so that the farthest lies at distance 1 (left alone when all lie at the origin).
    void Normalize();

    int USteps() const { return FUSteps; }
    int VSteps() const { return FVSteps; }
    int Petals() const { return FPetals; }
    int Layers() const { return FLayers; }
    const std::vector<std::vector<TPolyPoint>>& Points() const { return FPoints; }

  protected:
    // The mesh builders share the loops: per layer a material (diffuse, then ambient drawn), per petal a turn
    // about z. Strips between neighbouring curves come first in the part order, the outlines after them.
    std::unique_ptr<TCompiledObj> BuildPetals();
    // Outlines along the first and the last curve of each petal.
    std::unique_ptr<TCompiledObj> BuildPetalsEdged();
    // Outlines along the first points and along the last points of all curves (a petal rolled across its curves).
    std::unique_ptr<TCompiledObj> BuildPetalsSided();
    // One outline through point Round(segments * fraction) of every curve.
    std::unique_ptr<TCompiledObj> BuildPetalsRimmed(double fraction);

    // The shape's matrix of one layer, made once per layer while Init samples the layers in order.
    template <class TMake>
    const TGeoMatrix& LayerMatrix(int layer, TMake make) {
        if (layer != FMatrixLayer) {
            FLayerMatrix = make();
            FMatrixLayer = layer;
        }
        return FLayerMatrix;
    }

    int FUSteps = 0;
    int FVSteps = 0;
    int FPetals = 0;
    int FLayers = 0;
    // [layer][curve 0 .. FVSteps][point 0 .. FUSteps]
    std::vector<std::vector<TPolyPoint>> FPoints;

  private:
    int FMatrixLayer = -1;
    TGeoMatrix FLayerMatrix{};

    enum class TOutline { None, Edged, Sided, Rimmed };
    std::unique_ptr<TCompiledObj> BuildPetalMesh(TOutline outline, double fraction);
};

}  // namespace tavorin
