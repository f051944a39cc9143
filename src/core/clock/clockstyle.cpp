// The clock style: window size, pivot, hand length, hand colours, background picture and window outline.
#include "clock/clockstyle.h"

#include <limits>

#include "clock/outlinedetect.h"
#include "clock/outlines.h"
#include "clock/rgbamap.h"

namespace tavorin {

// Applies changes to a clock style and tells its owner through events. Setters store first and
// fire afterwards, so a handler reads the new value; size, needle and pivot stay silent when
// nothing changes, while colours and outline fire on every call. Cropping and detection combine
// these setters to keep window, picture, pivot and outline in one coordinate system.
TClockStyle::TClockStyle() = default;

void TClockStyle::SetSize(std::int32_t width, std::int32_t height) {
    if (width == FWidth && height == FHeight)
        return;
    FWidth = width;
    FHeight = height;
    Fire(OnResize, *this);
}

void TClockStyle::SetNeedleSize(std::int32_t value) {
    if (value <= 0 || value == FNeedleSize)
        return;
    FNeedleSize = value;
    Fire(OnGeometryChanged, *this);
}

void TClockStyle::SetCenter(TPoint pivot) {
    if (pivot.X < 0 || pivot.Y < 0 || (pivot.X == FCenterX && pivot.Y == FCenterY))
        return;
    FCenterX = pivot.X;
    FCenterY = pivot.Y;
    Fire(OnGeometryChanged, *this);
}

void TClockStyle::SetHourMinColor(const TGLColor4& color) {
    FHourMinColor = color;
    Fire(OnColorsChanged, *this);
}

void TClockStyle::SetSecondColor(const TGLColor4& color) {
    FSecondColor = color;
    Fire(OnColorsChanged, *this);
}

void TClockStyle::SetCenterColor(const TGLColor4& color) {
    FCenterColor = color;
    Fire(OnColorsChanged, *this);
}

void TClockStyle::SetOutline(TPolyPolygonRgn outline) {
    FOutline = std::move(outline);
    Fire(OnOutlineChanged, *this);
}

// Uses the current size, so a resize has to come before this call.
void TClockStyle::SetDefaultOutline() {
    SetOutline(DefaultOutline(FWidth, FHeight));
}

void TClockStyle::CropToOutline() {
    const TOutlineBounds box = OutlineBounds(FOutline);
    if (!box.Valid || box.MinX >= box.MaxX || box.MinY >= box.MaxY)
        return;
    // Both bounds are inclusive, hence the + 1: 10 to 290 is 281 pixels. The difference of two
    // 32-bit values may not fit 32 bits, so it is taken in 64.
    const std::int64_t newWidth = static_cast<std::int64_t>(box.MaxX) - box.MinX + 1;
    const std::int64_t newHeight = static_cast<std::int64_t>(box.MaxY) - box.MinY + 1;
    if (newWidth > std::numeric_limits<std::int32_t>::max() || newHeight > std::numeric_limits<std::int32_t>::max())
        return;
    // The picture is anchored at the window's bottom-left corner. It is cut first, so a picture that cannot be
    // cut leaves the style untouched.
    std::unique_ptr<TPngGraphic> cropped;
    if (!FPicture.IsEmpty()) {
        TRGBAMap map;
        map.LoadFromGraphic(*FPicture.Picture().Graphic());
        // Turns a window row into a picture row: a picture 320 high in a window 301 high has shift
        // 19, so window row 0 is picture row 19.
        const std::int64_t shift = static_cast<std::int64_t>(FPicture.Height()) - FHeight;
        cropped = map.Crop(box.MinX, box.MinY + shift, box.MaxX, box.MaxY + shift);
    }
    TPolyPolygonRgn moved = FOutline;
    for (TPoint& p : moved.Points)
        p = {static_cast<std::int32_t>(static_cast<std::int64_t>(p.X) - box.MinX),
             static_cast<std::int32_t>(static_cast<std::int64_t>(p.Y) - box.MinY)};
    // Assigned directly rather than through SetOutline, so OnOutlineChanged waits until pivot,
    // picture and size have followed.
    FOutline = std::move(moved);
    // The pivot moves by the same offset as the vertices, 150 becoming 140 for MinX 10, so the
    // hands stay on the same spot of the picture.
    const std::int64_t pivotX = static_cast<std::int64_t>(FCenterX) - box.MinX;
    const std::int64_t pivotY = static_cast<std::int64_t>(FCenterY) - box.MinY;
    if (pivotX <= std::numeric_limits<std::int32_t>::max() && pivotY <= std::numeric_limits<std::int32_t>::max())
        SetCenter({static_cast<std::int32_t>(pivotX), static_cast<std::int32_t>(pivotY)});
    if (cropped)
        FPicture.Picture().SetGraphic(std::move(cropped));
    SetSize(static_cast<std::int32_t>(newWidth), static_cast<std::int32_t>(newHeight));
    Fire(OnOutlineChanged, *this);
}

void TClockStyle::DetectOutlineFromPicture(int threshold) {
    if (FPicture.IsEmpty())
        return;
    // The traced vertices are picture pixels, so the window takes the picture's size first.
    // OnResize handlers still see the former outline.
    SetSize(FPicture.Width(), FPicture.Height());
    TPolyPolygonRgn outline;
    DetectOutline(*FPicture.Picture().Graphic(), threshold, outline);
    SetOutline(std::move(outline));
}

}  // namespace tavorin
