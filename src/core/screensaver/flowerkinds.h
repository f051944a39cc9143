// The nine flower kinds: their petal shapes, counts, mesh builders and attached stamens and chalices.
#pragma once

#include <array>

#include "screensaver/flower.h"

namespace tavorin {

// Four layer phases (degrees), drawn at construction before the petal count.
using TFlowerPhase = std::array<double, 4>;

class TChrysanthemum : public TCommonFlower {
  public:
    TChrysanthemum();
    std::unique_ptr<TCompiledObj> Build() override;
    TPoint3D Shape(int layer, double c, double t) override;
    TFlowerPhase FPhase{};
};

class TRose : public TCommonFlower {
  public:
    TRose();
    std::unique_ptr<TCompiledObj> Build() override;
    TPoint3D Shape(int layer, double c, double t) override;
    TFlowerPhase FPhase{};
};

class TPink : public TCommonFlower {
  public:
    TPink();
    std::unique_ptr<TCompiledObj> Build() override;
    TPoint3D Shape(int layer, double c, double t) override;
    TFlowerPhase FPhase{};
};

class TSunFlower : public TCommonFlower {
  public:
    TSunFlower();
    std::unique_ptr<TCompiledObj> Build() override;
    TPoint3D Shape(int layer, double c, double t) override;
    TFlowerPhase FPhase{};
};

// Sepals (layer 1) round a cup that hangs below the flower (layer 0).
class TChalice : public TCommonFlower {
  public:
    TChalice();
    std::unique_ptr<TCompiledObj> Build() override;
    TPoint3D Shape(int layer, double c, double t) override;
};

// Sepals only.
class TChalice2 : public TCommonFlower {
  public:
    TChalice2();
    std::unique_ptr<TCompiledObj> Build() override;
    TPoint3D Shape(int layer, double c, double t) override;
};

class TBud : public TCommonFlower {
  public:
    TBud();
    std::unique_ptr<TCompiledObj> Build() override;
    TPoint3D Shape(int layer, double c, double t) override;
};

// Here c runs up the petal and t across it.
class TLotus : public TCommonFlower {
  public:
    TLotus();
    std::unique_ptr<TCompiledObj> Build() override;
    TPoint3D Shape(int layer, double c, double t) override;
};

// Here c runs round a heart-shaped outline and t from the centre outwards.
class THeart : public TCommonFlower {
  public:
    THeart();
    std::unique_ptr<TCompiledObj> Build() override;
    TPoint3D Shape(int layer, double c, double t) override;
};

// One of the seven kinds that grow alone (never a chalice): Random(7) picks it.
std::unique_ptr<TCommonFlower> RandomFlower();

}  // namespace tavorin
