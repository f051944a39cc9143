// A graphic of none of the file classes: pixels made in memory (the picture block stores it as a bitmap).
#include "pictures/rastergraphic.h"

#include "base/errors.h"
#include "pictures/bmpcodec.h"

namespace tavorin {

void TRasterGraphic::LoadFromBytes(std::span<const std::uint8_t>) {
    throw ECodecError("This graphic cannot be read from data");
}

std::vector<std::uint8_t> TRasterGraphic::SaveToBytes() const {
    return EncodeBmp(FImage, 32);
}

}  // namespace tavorin
