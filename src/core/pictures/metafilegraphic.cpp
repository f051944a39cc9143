// A metafile graphic: enhanced or placeable Windows metafile bytes, kept as read and drawn by the platform.
#include "pictures/metafilegraphic.h"

namespace tavorin {

void TMetafileGraphic::LoadFromBytes(std::span<const std::uint8_t> bytes) {
    const TMetafileHeader header = ParseMetafileHeader(bytes);
    FBytes.assign(bytes.begin(), bytes.end());
    FHeader = header;
}

}  // namespace tavorin
