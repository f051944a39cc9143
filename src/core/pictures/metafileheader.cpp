// Headers of enhanced metafiles and placeable Windows metafiles: the kind and the picture size.
#include "pictures/metafileheader.h"

#include "base/errors.h"
#include "base/rounding.h"
#include "pictures/limits.h"

namespace tavorin {

namespace {

// Recognises the two metafile kinds by their leading bytes and turns their physical size into
// pixels at 96 per inch. ParseMetafileHeader repeats the recognition tests itself, so it can be
// called on unchecked bytes. Each test checks the length before it reads, because U32 and I16 do
// no bounds checks. Both kinds end in ToPixels, which enforces the side limit.
constexpr std::uint32_t kEmfHeaderRecord = 1;
constexpr std::uint32_t kEmfSignature = 0x464D4520;  // " EMF"
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::size_t kEmfMinimumHeader = 88;

std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// The cast restores the sign: bytes FF FF give -1, as a bounding box may start left of or above
// the origin.
std::int16_t I16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::int16_t>(b[at] | (b[at + 1] << 8));
}

std::int32_t ToPixels(double value) {
    // The range is checked on 64 bits before narrowing. Zero passes, so a frame without width or
    // height still loads, while clearly swapped edges give a negative size and throw.
    const std::int64_t pixels = RoundHalfEven(value);
    if (pixels < 0 || pixels > kMaxPictureSide)
        throw ECodecError("Metafile size is out of range");
    return static_cast<std::int32_t>(pixels);
}

}  // namespace

bool IsEnhancedMetafile(std::span<const std::uint8_t> bytes) {
    // The minimum length also covers the frame at bytes 24 to 39, which ParseMetafileHeader reads
    // without another check.
    return bytes.size() >= kEmfMinimumHeader && U32(bytes, 0) == kEmfHeaderRecord && U32(bytes, 40) == kEmfSignature;
}

bool IsPlaceableMetafile(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= kPlaceableHeaderSize && U32(bytes, 0) == kPlaceableKey;
}

TMetafileHeader ParseMetafileHeader(std::span<const std::uint8_t> bytes) {
    TMetafileHeader header;
    if (IsEnhancedMetafile(bytes)) {
        header.Enhanced = true;
        // The frame is in hundredths of a millimetre, edges included.
        const auto left = static_cast<std::int32_t>(U32(bytes, 24)), top = static_cast<std::int32_t>(U32(bytes, 28));
        const auto right = static_cast<std::int32_t>(U32(bytes, 32)),
                   bottom = static_cast<std::int32_t>(U32(bytes, 36));
        // An inch is 2540 hundredths of a millimetre, so a frame 5080 wide becomes 5080 * 96 /
        // 2540 = 192 pixels.
        const double toPixels = kMetafilePixelsPerInch / 2540.0;
        // Widening to double before subtracting avoids 32-bit overflow when the edges lie far
        // apart.
        header.Width = ToPixels((static_cast<double>(right) - left) * toPixels);
        header.Height = ToPixels((static_cast<double>(bottom) - top) * toPixels);
        return header;
    }
    if (IsPlaceableMetafile(bytes)) {
        // A Windows metafile header (9 words, type 1 or 2) follows the placeable header.
        if (bytes.size() < kPlaceableHeaderSize + 18)
            throw ECodecError("Metafile is truncated");
        header.Left = I16(bytes, 6);
        header.Top = I16(bytes, 8);
        header.Right = I16(bytes, 10);
        header.Bottom = I16(bytes, 12);
        header.UnitsPerInch = static_cast<std::uint16_t>(bytes[14] | (bytes[15] << 8));
        // Must come before the division below.
        if (header.UnitsPerInch == 0)
            throw ECodecError("Metafile has no scale");
        // The cast prevents integer division, which would give 0 for 96 / 1440. At 1440 units per
        // inch a box 2880 wide becomes 192 pixels.
        const double toPixels = static_cast<double>(kMetafilePixelsPerInch) / header.UnitsPerInch;
        header.Width = ToPixels((static_cast<double>(header.Right) - header.Left) * toPixels);
        header.Height = ToPixels((static_cast<double>(header.Bottom) - header.Top) * toPixels);
        return header;
    }
    throw ECodecError("Not a valid metafile");
}

}  // namespace tavorin
