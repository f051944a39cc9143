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

// Runs one part of the reading; whatever it refuses is that part's fault.
template <class Read>
auto ReadPart(TStyleFault fault, Read read) {
    try {
        return read();
    } catch (const EStyleError&) {
        throw;
    } catch (const EError& e) {
        throw EStyleError(fault, e.Message());
    }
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
    struct {
        std::int32_t width, height, needleSize, centerX, centerY;
        TGLColor4 hourMin, second, center;
    } v{};
    ReadPart(TStyleFault::Incomplete, [&] {
        // The header is skipped unread: older writers put other text there.
        char header[kStyleHeaderSize];
        stream.ReadBuffer(header, sizeof(header));
        v.width = ReadInt32(stream);
        v.height = ReadInt32(stream);
        // The window, its GL surface and its background buffers all take this size.
        if (v.width < 1 || v.height < 1 || v.width > kMaxClockSide || v.height > kMaxClockSide)
            throw EStyleError(TStyleFault::Size, u"Invalid clock size in style");
        v.needleSize = ReadInt32(stream);
        v.centerX = ReadInt32(stream);
        v.centerY = ReadInt32(stream);
        v.hourMin = ReadColor(stream);
        v.second = ReadColor(stream);
        v.center = ReadColor(stream);
    });

    std::unique_ptr<TGraphic> picture = ReadPart(TStyleFault::Picture, [&] {
        TMemoryStream block;
        ReadSizedBlock(block, stream);
        return TPictureMan::ReadGraphic(block);
    });

    TPolyPolygonRgn outline = ReadPart(TStyleFault::Outline, [&] {
        TPolyPolygonRgn read;
        const std::int32_t polygons = ReadCount(stream, 4, "Invalid polygon count in style");
        read.Counts.resize(polygons);
        for (std::int32_t& count : read.Counts)
            count = ReadInt32(stream);
        const std::int32_t vertices = ReadCount(stream, 8, "Invalid vertex count in style");
        read.Points.resize(vertices);
        for (TPoint& p : read.Points) {
            p.X = ReadInt32(stream);
            p.Y = ReadInt32(stream);
            // Vertices this far off make the system's region empty: the clock would not show at all.
            if (p.X < -kMaxClockSide || p.X > 2 * kMaxClockSide || p.Y < -kMaxClockSide || p.Y > 2 * kMaxClockSide)
                throw EStyleError(TStyleFault::OutlineOutside, u"Outline vertex beyond the window in style");
        }
        return read;
    });

    SetSize(v.width, v.height);
    FNeedleSize = v.needleSize;
    FCenterX = v.centerX;
    FCenterY = v.centerY;
    FHourMinColor = v.hourMin;
    FSecondColor = v.second;
    FCenterColor = v.center;
    Fire(OnColorsChanged, *this);
    FPicture.SetGraphic(std::move(picture));
    FOutline = std::move(outline);

    Fire(OnGeometryChanged, *this);
    Fire(OnOutlineChanged, *this);
    Fire(OnSkinChanged, *this);
}

std::u16string StyleFaultText(TStyleFault fault) {
    switch (fault) {
        case TStyleFault::Incomplete:
            return u"the file ends before the style does";
        case TStyleFault::Size:
            return u"its size is not one a clock can take";
        case TStyleFault::Picture:
            return u"the picture cannot be read";
        case TStyleFault::Outline:
            return u"the outline cannot be read";
        case TStyleFault::OutlineOutside:
            return u"its outline lies far outside its window";
    }
    return u"it cannot be read";
}

std::u16string RefusedStyleText(std::u16string_view file, TStyleFault fault) {
    return std::u16string(file) + u"\r\nis not a clock style: " + StyleFaultText(fault) +
           u".\r\n\r\nThe clock keeps the style it has.";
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
