// Creating graphics: by picture-block kind, or by recognising a file's content.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "pictures/graphic.h"

namespace tavorin {

// The picture-block kind of a graphic's class: 1 bitmap, 2 icon, 3 metafile, 4 JPEG, 5 PNG, 0 any other class.
std::uint8_t PictureKindOf(TGraphicKind kind);

// An empty graphic of the class for a picture-block kind; kinds 1 to 4 select their class and every other
// non-zero kind is PNG.
std::unique_ptr<TGraphic> CreateGraphicForKind(std::uint8_t kind);

// Recognises PNG, JPEG, bitmap, icon and metafile data by its first bytes and loads it.
// Throws ECodecError for data of no known format or that fails to decode.
std::unique_ptr<TGraphic> LoadGraphicFromBytes(std::span<const std::uint8_t> bytes);

}  // namespace tavorin
