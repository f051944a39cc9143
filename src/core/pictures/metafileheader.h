// Headers of enhanced metafiles and placeable Windows metafiles: the kind and the picture size.
#pragma once

#include <cstdint>
#include <span>

namespace tavorin {

// Logical pixels per inch at which a metafile's physical size becomes pixels.
constexpr int kMetafilePixelsPerInch = 96;

struct TMetafileHeader {
    bool Enhanced = false;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    // Placeable files only: the bounding box in metafile units and the units per inch.
    std::int16_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    std::uint16_t UnitsPerInch = 0;
};

constexpr std::size_t kPlaceableHeaderSize = 22;

bool IsEnhancedMetafile(std::span<const std::uint8_t> bytes);
bool IsPlaceableMetafile(std::span<const std::uint8_t> bytes);

// Throws ECodecError for anything but an enhanced metafile or a placeable Windows metafile (a bare Windows
// metafile carries no size).
TMetafileHeader ParseMetafileHeader(std::span<const std::uint8_t> bytes);

}  // namespace tavorin
