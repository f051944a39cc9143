// The clock style: window size, pivot, hand length, hand colours, background picture and window outline.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "base/errors.h"
#include "base/stream.h"
#include "geo/glcolor4.h"
#include "clock/polypolygon.h"
#include "pictures/limits.h"
#include "pictures/pictureman.h"

namespace tavorin {

constexpr std::int32_t kDefaultClockSize = 301;
constexpr std::int32_t kDefaultNeedleSize = 110;
constexpr TGLColor4 kDefaultHourMinColor{1.0f, 1.0f, 0.2f, 1.0f};
constexpr TGLColor4 kDefaultSecondColor{1.0f, 0.0f, 0.0f, 1.0f};
constexpr TGLColor4 kDefaultCenterColor{0.0f, 1.0f, 0.5f, 1.0f};
// Largest width and height a style may give the clock window: the side the picture decoders allow.
constexpr std::int32_t kMaxClockSide = kMaxPictureSide;
// The first bytes of every style stream.
constexpr char kStyleHeader[] = "CLOCK STYLE";
constexpr std::size_t kStyleHeaderSize = 11;

// Which part of a style stream made it unusable, so a message can blame the file for what is wrong with it.
enum class TStyleFault { Incomplete, Size, Picture, Outline, OutlineOutside };

// Every refusal of LoadStyleFromStream; the message keeps the reader's or the decoder's own words.
class EStyleError : public EStreamError {
  public:
    EStyleError(TStyleFault fault, std::u16string message) : EStreamError(std::move(message)), FFault(fault) {}
    TStyleFault Fault() const noexcept { return FFault; }

  private:
    TStyleFault FFault;
};

// What is wrong, for a user: "the picture cannot be read".
std::u16string StyleFaultText(TStyleFault fault);
// "<file>", a line break, "is not a clock style: " and the fault, then that the style in use stays.
std::u16string RefusedStyleText(std::u16string_view file, TStyleFault fault);

// The clock control owns one and follows it through the events, which fire as values are applied.
class TClockStyle {
  public:
    TClockStyle();
    TClockStyle(const TClockStyle&) = delete;
    TClockStyle& operator=(const TClockStyle&) = delete;

    std::int32_t Width() const { return FWidth; }
    std::int32_t Height() const { return FHeight; }
    // Fires OnResize when the size changes.
    void SetSize(std::int32_t width, std::int32_t height);

    std::int32_t NeedleSize() const { return FNeedleSize; }
    // Values <= 0 and the current value are ignored; otherwise fires OnGeometryChanged.
    void SetNeedleSize(std::int32_t value);
    std::int32_t CenterX() const { return FCenterX; }
    std::int32_t CenterY() const { return FCenterY; }
    // Ignored when a coordinate is negative or the point is the pivot already; otherwise fires OnGeometryChanged.
    void SetCenter(TPoint pivot);
    void SetCenterX(std::int32_t x) { SetCenter({x, FCenterY}); }
    void SetCenterY(std::int32_t y) { SetCenter({FCenterX, y}); }

    const TGLColor4& HourMinColor() const { return FHourMinColor; }
    const TGLColor4& SecondColor() const { return FSecondColor; }
    const TGLColor4& CenterColor() const { return FCenterColor; }
    // Each stores the colour and fires OnColorsChanged.
    void SetHourMinColor(const TGLColor4& color);
    void SetSecondColor(const TGLColor4& color);
    void SetCenterColor(const TGLColor4& color);

    // The background picture; its OnPictureChange belongs to the style's owner.
    TPictureMan& Picture() { return FPicture; }
    const TPictureMan& Picture() const { return FPicture; }

    const TPolyPolygonRgn& Outline() const { return FOutline; }
    // Stores the outline and fires OnOutlineChanged.
    void SetOutline(TPolyPolygonRgn outline);
    // The nine-lobed outline for the current size.
    void SetDefaultOutline();

    // The style stream: header, five integers, three colours, the picture block as a sized block, the outline.
    void SaveStyleToStream(TStream& stream) const;
    // Reads the whole style, then applies it; a failure applies nothing and throws EStyleError, which names the
    // part at fault. Counts are checked against the bytes that remain before anything is allocated; a width or height
    // outside 1 .. kMaxClockSide and a vertex more than kMaxClockSide beyond the window are refused.
    void LoadStyleFromStream(TStream& stream);
    // The built-in default style with the given PNG as its picture.
    void LoadDefaultStyle(std::span<const std::uint8_t> defaultPicture);

    // Cuts the picture and the window to the outline's bounding box.
    void CropToOutline();
    // Resizes to the picture and takes the outline from the picture's opaque areas.
    void DetectOutlineFromPicture(int threshold = 127);

    // Fires OnSkinChanged, for operations outside the style that change it as a whole (an outline file).
    void NotifySkinChanged() { Fire(OnSkinChanged, *this); }

    std::function<void(TClockStyle& sender)> OnResize;
    std::function<void(TClockStyle& sender)> OnGeometryChanged;
    std::function<void(TClockStyle& sender)> OnColorsChanged;
    std::function<void(TClockStyle& sender)> OnOutlineChanged;
    std::function<void(TClockStyle& sender)> OnSkinChanged;

  private:
    static void Fire(const std::function<void(TClockStyle&)>& event, TClockStyle& sender) {
        if (event)
            event(sender);
    }

    std::int32_t FWidth = kDefaultClockSize;
    std::int32_t FHeight = kDefaultClockSize;
    std::int32_t FNeedleSize = kDefaultNeedleSize;
    std::int32_t FCenterX = kDefaultClockSize / 2;
    std::int32_t FCenterY = kDefaultClockSize / 2;
    TGLColor4 FHourMinColor = kDefaultHourMinColor;
    TGLColor4 FSecondColor = kDefaultSecondColor;
    TGLColor4 FCenterColor = kDefaultCenterColor;
    TPictureMan FPicture;
    TPolyPolygonRgn FOutline;
};

}  // namespace tavorin
