// Where a label goes beside the control it names.
#pragma once

#include <cstdint>

#include "controls/kitgeometry.h"

namespace tavorin {

enum TZorvoLabPos { elpLeft, elpTop, elpRight, elpBottom };
enum TZorvoLabAlignment { elaLeftorTop, elaCenterorMiddle, elaRightorBottom };

// The label's new top-left corner; its size stays.
TIntPoint LabelPlacement(TIntSize label,
                         const TIntRect& focusControl,
                         TZorvoLabPos position,
                         TZorvoLabAlignment alignment,
                         std::int32_t spacing);

}  // namespace tavorin
