// Saving the clock face as a PNG with alpha.
#include "faceexport.h"

#include "clock/filereplace.h"
#include "editor/clockface.h"

namespace tavorin::win {

// Writes a clock style's picture as a PNG whose visible part is set by a region. The region comes
// either from a window's current shape or from a circle round the pivot, and a null region means
// no masking. Copying needs an existing region to copy into, hence the empty one created first.
UniqueRegion CopyWindowRegion(HWND window) {
    UniqueRegion region(::CreateRectRgn(0, 0, 0, 0));
    if (!window || ::GetWindowRgn(window, region.get()) == ERROR)
        return {};
    return region;
}

UniqueRegion NeedleCircleRegion(const tavorin::TClockStyle& style) {
    const int cx = style.CenterX(), cy = style.CenterY(), n = style.NeedleSize();
    return UniqueRegion(::CreateEllipticRgn(cx - n, cy - n, cx + n, cy + n));
}

void SaveClockFacePng(const tavorin::TClockStyle& style, HRGN mask, const std::wstring& path) {
    const std::int32_t width = style.Width(), height = style.Height();
    if (width <= 0 || height <= 0)
        return;
    tavorin::TRGBAMap map = tavorin::ComposeClockFace(style.Picture(), width, height);
    if (mask)
        tavorin::MaskClockFace(map, [mask](std::int32_t x, std::int32_t y) { return ::PtInRegion(mask, x, y) != 0; });
    const auto png = map.Crop(0, 0, width - 1, height - 1);
    // Encoded fully in memory first, so a failure while encoding never touches the file.
    const std::vector<std::uint8_t> bytes = png->SaveToBytes();
    WriteFileReplacing(path, [&bytes](tavorin::TStream& stream) { stream.WriteBuffer(bytes.data(), bytes.size()); });
}

}  // namespace tavorin::win
