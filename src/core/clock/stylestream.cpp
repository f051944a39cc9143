// The style stream of TClockStyle and the built-in default style.
#include "base/errors.h"
#include "base/memorystream.h"
#include "base/streamio.h"
#include "clock/clockstyle.h"
#include "pictures/graphic.h"
#include "pictures/pnggraphic.h"

namespace tavorin {

namespace {

void WriteColor(TStream& stream, const TGLColor4& color) {
    WriteFloat32(stream, color[0]);
    WriteFloat32(stream, color[1]);
    WriteFloat32(stream, color[2]);
    WriteFloat32(stream, color[3]);
}

TGLColor4 ReadColor(TStream& stream) {
    TGLColor4 color;
    color[0] = ReadFloat32(stream);
    color[1] = ReadFloat32(stream);
    color[2] = ReadFloat32(stream);
    color[3] = ReadFloat32(stream);
    return color;
}

// A count read from a file, checked against the bytes that remain before anything is sized by it.
std::int32_t ReadCount(TStream& stream, std::int64_t bytesEach, const char* what) {
    const std::int32_t count = ReadInt32(stream);
    if (count < 0 || count > stream.Remaining() / bytesEach)
        throw EStreamError(what);
    return count;
}

}  // namespace

void TClockStyle::SaveStyleToStream(TStream& stream) const {
    stream.WriteBuffer(kStyleHeader, kStyleHeaderSize);
    WriteInt32(stream, FWidth);
    WriteInt32(stream, FHeight);
    WriteInt32(stream, FNeedleSize);
    WriteInt32(stream, FCenterX);
    WriteInt32(stream, FCenterY);
    WriteColor(stream, FHourMinColor);
    WriteColor(stream, FSecondColor);
    WriteColor(stream, FCenterColor);
    TMemoryStream block;
    FPicture.WriteToStream(block);
    WriteSizedBlock(stream, block);
    WriteInt32(stream, static_cast<std::int32_t>(FOutline.Counts.size()));
    for (const std::int32_t count : FOutline.Counts)
        WriteInt32(stream, count);
    WriteInt32(stream, static_cast<std::int32_t>(FOutline.Points.size()));
    for (const TPoint& p : FOutline.Points) {
        WriteInt32(stream, p.X);
        WriteInt32(stream, p.Y);
    }
}

void TClockStyle::LoadStyleFromStream(TStream& stream) {
    // Everything is read and checked before anything is applied, so a refused style leaves the current one whole
    // (a settings file that is refused must not leave a half style behind to be saved at exit).
    // The header is skipped unread: older writers put other text there.
    char header[kStyleHeaderSize];
    stream.ReadBuffer(header, sizeof(header));
    const std::int32_t width = ReadInt32(stream);
    const std::int32_t height = ReadInt32(stream);
    // The window, its GL surface and its background buffers all take this size.
    if (width < 1 || height < 1 || width > kMaxClockSide || height > kMaxClockSide)
        throw EStreamError("Invalid clock size in style");
    const std::int32_t needleSize = ReadInt32(stream);
    const std::int32_t centerX = ReadInt32(stream);
    const std::int32_t centerY = ReadInt32(stream);

    const TGLColor4 hourMin = ReadColor(stream);
    const TGLColor4 second = ReadColor(stream);
    const TGLColor4 center = ReadColor(stream);

    TMemoryStream block;
    ReadSizedBlock(block, stream);
    std::unique_ptr<TGraphic> picture = TPictureMan::ReadGraphic(block);

    TPolyPolygonRgn outline;
    const std::int32_t polygons = ReadCount(stream, 4, "Invalid polygon count in style");
    outline.Counts.resize(polygons);
    for (std::int32_t& count : outline.Counts)
        count = ReadInt32(stream);
    const std::int32_t vertices = ReadCount(stream, 8, "Invalid vertex count in style");
    outline.Points.resize(vertices);
    for (TPoint& p : outline.Points) {
        p.X = ReadInt32(stream);
        p.Y = ReadInt32(stream);
        // Vertices this far off make the system's region empty: the clock would not show at all.
        if (p.X < -kMaxClockSide || p.X > 2 * kMaxClockSide || p.Y < -kMaxClockSide || p.Y > 2 * kMaxClockSide)
            throw EStreamError("Outline vertex beyond the window in style");
    }

    SetSize(width, height);
    FNeedleSize = needleSize;
    FCenterX = centerX;
    FCenterY = centerY;
    FHourMinColor = hourMin;
    FSecondColor = second;
    FCenterColor = center;
    Fire(OnColorsChanged, *this);
    FPicture.SetGraphic(std::move(picture));
    FOutline = std::move(outline);

    Fire(OnGeometryChanged, *this);
    Fire(OnOutlineChanged, *this);
    Fire(OnSkinChanged, *this);
}

void TClockStyle::LoadDefaultStyle(std::span<const std::uint8_t> defaultPicture) {
    SetSize(kDefaultClockSize, kDefaultClockSize);
    FNeedleSize = kDefaultNeedleSize;
    FCenterX = FWidth / 2;
    FCenterY = FHeight / 2;
    FHourMinColor = kDefaultHourMinColor;
    FSecondColor = kDefaultSecondColor;
    FCenterColor = kDefaultCenterColor;
    Fire(OnColorsChanged, *this);

    auto picture = std::make_unique<TPngGraphic>();
    picture->LoadFromBytes(defaultPicture);
    FPicture.Picture().SetGraphic(std::move(picture));
    Fire(OnSkinChanged, *this);

    SetDefaultOutline();

    Fire(OnGeometryChanged, *this);
    Fire(OnOutlineChanged, *this);
    Fire(OnSkinChanged, *this);
}

}  // namespace tavorin
