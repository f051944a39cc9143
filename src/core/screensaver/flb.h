// TFLB: the common base of every buildable garden part (flowers, stamens, branches, leaves).
#pragma once

#include <memory>

#include "geo/compiledobj.h"

namespace tavorin {

class TFLB {
  public:
    virtual ~TFLB() = default;
    // A new mesh built under the current GeoTransform; the caller owns it.
    virtual std::unique_ptr<TCompiledObj> Build() = 0;
};

}  // namespace tavorin
