// Drawing graphics on a device context, each class the way GDI shows it, inside the graphic's own palette.
#include "pictures/gdicanvas.h"
#include <vector>
#include "base/errors.h"
#include "pictures/bitmapgraphic.h"
#include "pictures/gdipictures.h"
#include "pictures/icongraphic.h"
#include "pictures/metafilegraphic.h"

namespace tavorin::win {

namespace {

// A copy of the graphic's palette selected as the foreground palette and realised for the drawing; the previous
// palette goes back and the copy is deleted afterwards.
class TPaletteScope {
  public:
    // With no colours, or when the palette cannot be created, the device context stays untouched:
    // previous_ remains null and the destructor selects nothing back.
    TPaletteScope(HDC dc, const std::vector<std::uint32_t>& colors) : dc_(dc) {
        if (colors.empty())
            return;
        palette_ = CreatePaletteOf(colors);
        if (!palette_)
            return;
        previous_ = ::SelectPalette(dc_, palette_.get(), FALSE);
        ::RealizePalette(dc_);
    }
    // This body runs before the members are destroyed, so the old palette is back in the device
    // context before palette_ deletes the copy. GDI palettes must not be deleted while selected.
    ~TPaletteScope() {
        if (previous_)
            ::SelectPalette(dc_, previous_, FALSE);
    }
    TPaletteScope(const TPaletteScope&) = delete;
    TPaletteScope& operator=(const TPaletteScope&) = delete;

  private:
    HDC dc_;
    UniquePalette palette_;
    HPALETTE previous_ = nullptr;
};

// The mode picks both the blit call and the fourth byte that BitmapFromImage writes, so the two
// have to agree.
enum class TPixelMode { Opaque, Blend, Keyed };

void DrawPixels(HDC dc, const TRGBAImage& image, int x, int y, TPixelMode mode, COLORREF key = 0) {
    if (image.Empty())
        return;
    UniqueBitmap bitmap = BitmapFromImage(image, mode == TPixelMode::Blend);
    // Locals are destroyed in reverse order: the guard, then the memory context, then the bitmap.
    // Keep this order, because GDI does not delete a bitmap that is still selected.
    UniqueMemoryDc source(::CreateCompatibleDC(dc));
    SelectGuard select(source.get(), bitmap.get());
    switch (mode) {
        case TPixelMode::Opaque:
            ::BitBlt(dc, x, y, image.Width, image.Height, source.get(), 0, 0, SRCCOPY);
            break;
        case TPixelMode::Blend: {
            // AC_SRC_ALPHA expects colours already multiplied by their alpha, which is why only
            // this mode asks BitmapFromImage to premultiply. The constant 255 adds no further
            // fading.
            const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
            ::AlphaBlend(dc, x, y, image.Width, image.Height, source.get(), 0, 0, image.Width, image.Height, blend);
            break;
        }
        case TPixelMode::Keyed:
            ::TransparentBlt(dc, x, y, image.Width, image.Height, source.get(), 0, 0, image.Width, image.Height, key);
            break;
    }
}

void DrawIcon(HDC dc, const TIconGraphic& icon, int x, int y) {
    // The icon's own bytes go to the system first; if it makes no icon of them, the decoded pixels
    // are blended instead.
    auto picture = icon.ChosenPicture();
    UniqueIcon handle(::CreateIconFromResourceEx(const_cast<PBYTE>(picture.data()), static_cast<DWORD>(picture.size()),
                                                 TRUE, 0x00030000, icon.Width(), icon.Height(), LR_DEFAULTCOLOR));
    if (handle)
        ::DrawIconEx(dc, x, y, handle.get(), icon.Width(), icon.Height(), 0, nullptr, DI_NORMAL);
    else
        DrawPixels(dc, *icon.Pixels(), x, y, TPixelMode::Blend);
}

// A metafile's palette lives in its records; the system reads it out.
std::vector<std::uint32_t> MetafilePalette(HENHMETAFILE metafile) {
    // With a null buffer the call only reports the number of entries. No palette and a failed call
    // both give an empty list, which makes TPaletteScope do nothing.
    const UINT count = ::GetEnhMetaFilePaletteEntries(metafile, 0, nullptr);
    if (count == 0 || count == GDI_ERROR)
        return {};
    std::vector<PALETTEENTRY> entries(count);
    ::GetEnhMetaFilePaletteEntries(metafile, count, entries.data());
    std::vector<std::uint32_t> colors;
    // Packs each entry as 0x00RRGGBB, the form CreatePaletteOf takes apart again: red 255, green
    // 128, blue 0 becomes 0xFF8000.
    for (const PALETTEENTRY& e : entries)
        colors.push_back((static_cast<std::uint32_t>(e.peRed) << 16) | (e.peGreen << 8) | e.peBlue);
    return colors;
}

void DrawMetafile(HDC dc, const TMetafileGraphic& metafile, int x, int y) {
    // Throws on an unusable metafile before the device context is changed.
    UniqueEnhMetafile handle = EnhMetafileOf(metafile);
    TPaletteScope palette(dc, MetafilePalette(handle.get()));
    // Playback scales the picture to this frame: at x 10 with width 100 it spans 10 to 110.
    const RECT frame{x, y, x + metafile.Width(), y + metafile.Height()};
    ::PlayEnhMetaFile(dc, handle.get(), &frame);
}

}  // namespace

void THdcCanvas::DrawGraphic(const tavorin::TGraphic& graphic, std::int32_t x, std::int32_t y) {
    // Metafiles select their own palette once their handle exists.
    TPaletteScope palette(dc_, graphic.PaletteColors());
    // Kind() must match the object's real class, as the static_casts below are unchecked.
    switch (graphic.Kind()) {
        case TGraphicKind::Bitmap: {
            const auto& bitmap = static_cast<const TBitmapGraphic&>(graphic);
            if (bitmap.Transparent()) {
                const std::uint32_t key = bitmap.TransparentColor();
                // The key is 0x00RRGGBB but a COLORREF keeps red in the low byte, so the channels
                // are taken apart and reordered: 0x112233 becomes 0x332211.
                DrawPixels(dc_, *bitmap.Pixels(), x, y, TPixelMode::Keyed, RGB(key >> 16, (key >> 8) & 255, key & 255));
            } else {
                DrawPixels(dc_, *bitmap.Pixels(), x, y, TPixelMode::Opaque);
            }
            break;
        }
        case TGraphicKind::Jpeg:
            DrawPixels(dc_, *graphic.Pixels(), x, y, TPixelMode::Opaque);
            break;
        case TGraphicKind::Png:
        case TGraphicKind::Other:
            DrawPixels(dc_, *graphic.Pixels(), x, y, TPixelMode::Blend);
            break;
        case TGraphicKind::Icon:
            DrawIcon(dc_, static_cast<const TIconGraphic&>(graphic), x, y);
            break;
        case TGraphicKind::Metafile:
            DrawMetafile(dc_, static_cast<const TMetafileGraphic&>(graphic), x, y);
            break;
    }
}

}  // namespace tavorin::win
