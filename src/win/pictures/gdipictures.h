// GDI helpers for pictures: 32-bit DIB sections from decoded pixels, metafile handles and metafile rendering.
#pragma once
#include <windows.h>
#include <cstdint>
#include "handles.h"
#include "pictures/metafilegraphic.h"
#include "pictures/rgbaimage.h"

namespace tavorin::win {

struct EnhMetafileTraits {
    static HENHMETAFILE Invalid() { return nullptr; }
    static void Close(HENHMETAFILE h) { ::DeleteEnhMetaFile(h); }
};
using UniqueEnhMetafile = UniqueHandle<EnhMetafileTraits>;

struct PaletteTraits {
    static HPALETTE Invalid() { return nullptr; }
    static void Close(HPALETTE h) { ::DeleteObject(h); }
};
using UniquePalette = UniqueHandle<PaletteTraits>;

// A top-down 32-bit DIB section of the picture's size; bits points at its first row (blue, green, red, alpha).
UniqueBitmap CreateDibSection32(std::int32_t width, std::int32_t height, std::uint8_t** bits);

// The picture as a DIB section: premultiplied with its alpha for AlphaBlend, or opaque with 0 in the fourth byte.
UniqueBitmap BitmapFromImage(const TRGBAImage& image, bool premultiply);

// Reads a 32-bit DIB section back as pixels; every alpha becomes 255 (GDI drawing leaves it undefined).
TRGBAImage ImageFromDibSection(const std::uint8_t* bits, std::int32_t width, std::int32_t height);

// The metafile as an enhanced metafile handle (placeable Windows metafiles are converted); throws ECodecError.
UniqueEnhMetafile EnhMetafileOf(const TMetafileGraphic& metafile);

// A palette of the colours given (0x00RRGGBB).
UniquePalette CreatePaletteOf(const std::vector<std::uint32_t>& colors);

// Lets the portable code draw metafiles to pixels (outline detection, cropping, the picture block). Call once at
// start-up.
void InstallGdiPictureSupport();

}  // namespace tavorin::win
