// GDI helpers for pictures: 32-bit DIB sections from decoded pixels, metafile handles and metafile rendering.
#include "pictures/gdipictures.h"
#include <cstring>
#include <vector>
#include "base/errors.h"
#include "pictures/graphicrender.h"

namespace tavorin::win {

// Turns decoded pixels, metafiles and colour lists into GDI objects, and metafiles back into
// pixels. CreateDibSection32 is the base for both directions: its negative height makes the rows
// top-down, and 32-bit rows need no padding, so the loops run through the pixels in one go.
// BitmapFromImage fills such a section, while RenderMetafile plays into one and
// ImageFromDibSection reads it back. GdiFlush separates GDI's batched drawing from direct access
// to the memory. That memory belongs to the bitmap, so bits must not be used after the handle is
// gone.
UniqueBitmap CreateDibSection32(std::int32_t width, std::int32_t height, std::uint8_t** bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    UniqueBitmap bitmap(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
    if (!bitmap || !pixels)
        throw ECodecError("Cannot create a bitmap for the picture");
    *bits = static_cast<std::uint8_t*>(pixels);
    return bitmap;
}

UniqueBitmap BitmapFromImage(const TRGBAImage& image, bool premultiply) {
    std::uint8_t* bits = nullptr;
    UniqueBitmap bitmap = CreateDibSection32(image.Width, image.Height, &bits);
    const std::size_t count = static_cast<std::size_t>(image.Width) * image.Height;
    const std::uint8_t* src = image.Pixels.data();
    for (std::size_t i = 0; i < count; ++i, src += 4, bits += 4) {
        const unsigned a = src[3];
        // Computes c * a / 255, rounded, without dividing. For c 200 and a 128, t is 25728; adding
        // t >> 8, which is 100, gives 25828, and the last shift yields 100. Full alpha, or no
        // premultiplying, passes c through.
        auto scale = [&](unsigned c) {
            if (!premultiply || a == 255)
                return static_cast<std::uint8_t>(c);
            const unsigned t = c * a + 128;
            return static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
        };
        // Source pixels are red, green, blue, alpha; the section wants blue first.
        bits[0] = scale(src[2]);
        bits[1] = scale(src[1]);
        bits[2] = scale(src[0]);
        // Opaque bitmaps keep 0 in the fourth byte as GDI's own do: colour-key blits compare all four bytes.
        bits[3] = premultiply ? static_cast<std::uint8_t>(a) : 0;
    }
    ::GdiFlush();
    return bitmap;
}

// The caller must keep the bitmap alive and pass the size it was created with, since nothing here
// can check the pointer's extent.
TRGBAImage ImageFromDibSection(const std::uint8_t* bits, std::int32_t width, std::int32_t height) {
    ::GdiFlush();
    TRGBAImage image = TRGBAImage::Create(width, height);
    std::uint8_t* out = image.Pixels.data();
    const std::size_t count = static_cast<std::size_t>(width) * height;
    for (std::size_t i = 0; i < count; ++i, bits += 4, out += 4) {
        out[0] = bits[2];
        out[1] = bits[1];
        out[2] = bits[0];
        out[3] = 255;
    }
    return image;
}

UniqueEnhMetafile EnhMetafileOf(const TMetafileGraphic& metafile) {
    const std::vector<std::uint8_t>& bytes = metafile.Bytes();
    UniqueEnhMetafile handle;
    const TMetafileHeader& header = metafile.Header();
    // Enhanced data goes to the system whole, while older data goes without its placeable header.
    // Data no longer than that header leaves the handle null and ends in the exception below.
    if (header.Enhanced) {
        handle.reset(::SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data()));
    } else if (bytes.size() > kPlaceableHeaderSize) {
        // The placeable header gives the picture's physical size, in hundredths of a millimetre here.
        METAFILEPICT picture{};
        picture.mm = MM_ANISOTROPIC;
        // Units divided by units per inch give inches, and an inch is 2540 hundredths of a
        // millimetre: 720 units at 1440 per inch become 1270.
        picture.xExt = MulDiv(header.Right - header.Left, 2540, header.UnitsPerInch);
        picture.yExt = MulDiv(header.Bottom - header.Top, 2540, header.UnitsPerInch);
        handle.reset(::SetWinMetaFileBits(static_cast<UINT>(bytes.size() - kPlaceableHeaderSize),
                                          bytes.data() + kPlaceableHeaderSize, nullptr, &picture));
    }
    if (!handle)
        throw ECodecError("Invalid metafile");
    return handle;
}

UniquePalette CreatePaletteOf(const std::vector<std::uint32_t>& colors) {
    // Colours past the 256th are dropped.
    const std::size_t count = colors.size() < 256 ? colors.size() : 256;
    // LOGPALETTE already contains one entry, so the storage is one entry larger than needed and
    // stays valid for an empty list.
    std::vector<std::uint8_t> storage(sizeof(LOGPALETTE) + count * sizeof(PALETTEENTRY));
    auto* palette = reinterpret_cast<LOGPALETTE*>(storage.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = static_cast<WORD>(count);
    for (std::size_t i = 0; i < count; ++i) {
        PALETTEENTRY& e = palette->palPalEntry[i];
        // The cast keeps the low byte, which strips the higher channels left by the shift.
        e.peRed = static_cast<BYTE>(colors[i] >> 16);
        e.peGreen = static_cast<BYTE>(colors[i] >> 8);
        e.peBlue = static_cast<BYTE>(colors[i]);
        e.peFlags = 0;
    }
    return UniquePalette(::CreatePalette(palette));
}

namespace {

TRGBAImage RenderMetafile(const TMetafileGraphic& metafile) {
    const std::int32_t width = metafile.Width(), height = metafile.Height();
    if (width <= 0 || height <= 0)
        throw ECodecError("The metafile has no size");
    UniqueEnhMetafile handle = EnhMetafileOf(metafile);
    std::uint8_t* bits = nullptr;
    UniqueBitmap bitmap = CreateDibSection32(width, height, &bits);
    // Parts the metafile does not paint stay black, and reading back makes them opaque.
    std::memset(bits, 0, static_cast<std::size_t>(width) * height * 4);
    UniqueMemoryDc dc(::CreateCompatibleDC(nullptr));
    {
        // The inner block ends the selection before the pixels are read back.
        SelectGuard select(dc.get(), bitmap.get());
        const RECT frame{0, 0, width, height};
        ::PlayEnhMetaFile(dc.get(), handle.get(), &frame);
    }
    return ImageFromDibSection(bits, width, height);
}

}  // namespace

void InstallGdiPictureSupport() {
    // RenderMetafile is local to this unit; the portable code gets at it through this
    // registration.
    SetMetafileRenderer(RenderMetafile);
}

}  // namespace tavorin::win
