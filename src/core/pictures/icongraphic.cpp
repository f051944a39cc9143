// An icon graphic: the icon file as read (written back unchanged) and the pixels of the picture it shows.
#include "pictures/icongraphic.h"

namespace tavorin {

void TIconGraphic::LoadFromBytes(std::span<const std::uint8_t> bytes) {
    TDecodedIcon decoded = DecodeIco(bytes);
    FBytes.assign(bytes.begin(), bytes.end());
    FDecoded = std::move(decoded);
}

std::span<const std::uint8_t> TIconGraphic::ChosenPicture() const {
    if (FDecoded.Entries.empty())
        return {};
    const TIconEntry& entry = FDecoded.Entries[FDecoded.Chosen];
    return std::span<const std::uint8_t>(FBytes).subspan(entry.Offset, entry.Size);
}

}  // namespace tavorin
