// TFilament: the stamens, thin arcs spiralling round the flower's centre and drawn as smooth lines.
#pragma once

#include "screensaver/flb.h"
#include "geo/point3d.h"

namespace tavorin {

class TFilament : public TFLB {
  public:
    TFilament();
    std::unique_ptr<TCompiledObj> Build() override;

    int Count() const { return FCount; }

  private:
    int FCount = 0;
    int FTurns = 0;
    TPolyPoint FEdge1;
    TPolyPoint FEdge2;
};

}  // namespace tavorin
