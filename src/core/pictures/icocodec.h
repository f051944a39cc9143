// Icon files: the directory, the choice of one picture and its decoding (bitmap with mask, or PNG).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "pictures/rgbaimage.h"

namespace tavorin {

struct TIconEntry {
    std::int32_t Width = 0;  // as the directory gives it (256 for 0)
    std::int32_t Height = 0;
    std::uint16_t BitCount = 0;
    std::uint32_t Size = 0;
    std::uint32_t Offset = 0;
};

struct TDecodedIcon {
    std::vector<TIconEntry> Entries;
    // The picture shown: the one nearest the standard 32 x 32 icon size, the deepest colours among equals.
    std::size_t Chosen = 0;
    TRGBAImage Image;
    std::vector<std::uint32_t> Palette;  // 0x00RRGGBB of a paletted picture
};

// True when the bytes start like an icon file.
bool IsIcoSignature(std::span<const std::uint8_t> bytes);

// Throws ECodecError on damaged files and unsupported pictures.
TDecodedIcon DecodeIco(std::span<const std::uint8_t> bytes);

}  // namespace tavorin
