// Icon files: the directory, the choice of one picture and its decoding (bitmap with mask, or PNG).
#include "pictures/icocodec.h"

#include <cstdlib>

#include "base/errors.h"
#include "pictures/dib.h"
#include "pictures/pngcodec.h"

namespace tavorin {

namespace {

// Reads the icon directory, picks the entry closest to this size and decodes that one alone.
// DecodeIco checks the bounds of every entry first, so the later steps can slice the file by
// offset and size. The chosen bytes then go to the PNG decoder or to DecodeMaskedDib, which takes
// transparency from the pixels' alpha or, failing that, from the 1-bit mask behind them.
constexpr std::int32_t kStandardIconSize = 32;

std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// Needs at least one entry, which IsIcoSignature ensures by refusing a zero count.
std::size_t ChooseEntry(const std::vector<TIconEntry>& entries) {
    std::size_t best = 0;
    auto distance = [](const TIconEntry& e) {
        return std::abs(e.Width - kStandardIconSize) + std::abs(e.Height - kStandardIconSize);
    };
    for (std::size_t i = 1; i < entries.size(); ++i) {
        const int d = distance(entries[i]), bestD = distance(entries[best]);
        // 16 x 16 and 48 x 48 are both at distance 32, so the higher bit count decides; on a full
        // tie the earlier entry stays.
        if (d < bestD || (d == bestD && entries[i].BitCount > entries[best].BitCount))
            best = i;
    }
    return best;
}

void DecodeMaskedDib(std::span<const std::uint8_t> entry, TDecodedIcon& icon) {
    if (entry.size() < 40)
        throw ECodecError("Icon picture is truncated");
    // The stored height counts the colour rows and the mask rows.
    const auto stored = static_cast<std::int32_t>(U32(entry, 8));
    // A stored height of 1 would halve to 0, which ParseDibHeader takes as no override.
    if (stored <= 1)
        throw ECodecError("Icon picture has no pixels");
    TDibInfo info = ParseDibHeader(entry, stored / 2);
    if (info.TopDown || info.Compression == dcRLE8 || info.Compression == dcRLE4)
        throw ECodecError("Unsupported icon picture");
    // Plain 32-bit pixels declare no alpha mask, and without one the decoder would return 255 for
    // every alpha and hide the fourth byte.
    if (info.BitCount == 32 && info.Compression == dcRGB)
        info.Masks[3] = 0xFF000000;
    const std::uint64_t colorBytes = info.Stride() * info.Height;
    // Mask rows hold one bit per pixel, padded to four bytes: width 48 gives 79 / 32 = 2 units, so
    // 8 bytes.
    const std::uint64_t maskStride = (static_cast<std::uint64_t>(info.Width) + 31) / 32 * 4;
    // The offset is tested first so that the subtraction cannot wrap.
    if (info.PixelOffset > entry.size() || colorBytes + maskStride * info.Height > entry.size() - info.PixelOffset)
        throw ECodecError("Icon picture is truncated");
    TRGBAImage image = DecodeDibPixels(info, entry.subspan(info.PixelOffset));
    bool anyAlpha = false;
    if (info.Masks[3] != 0)
        for (std::size_t i = 3; i < image.Pixels.size() && !anyAlpha; i += 4)
            anyAlpha = image.Pixels[i] != 0;
    // A single non-zero alpha makes the alpha channel count and the mask is ignored; if all are
    // zero, the mask decides.
    if (!anyAlpha) {
        const std::uint8_t* mask = entry.data() + info.PixelOffset + colorBytes;
        for (std::int32_t r = 0; r < info.Height; ++r) {
            // Mask rows are stored bottom-up, so mask row 0 belongs to the last image row.
            std::uint8_t* row = image.Row(info.Height - 1 - r);
            for (std::int32_t x = 0; x < info.Width; ++x) {
                // The leftmost pixel is the highest bit: x = 10 reads byte 1, shifted right by 5.
                const bool transparent = (mask[maskStride * r + x / 8] >> (7 - x % 8)) & 1;
                std::uint8_t* p = row + 4 * x;
                if (transparent)
                    p[0] = p[1] = p[2] = p[3] = 0;
                else
                    p[3] = 255;
            }
        }
    }
    icon.Image = std::move(image);
    icon.Palette = std::move(info.Palette);
}

}  // namespace

bool IsIcoSignature(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 6 && bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 1 && bytes[3] == 0 &&
           (bytes[4] | bytes[5]) != 0;
}

TDecodedIcon DecodeIco(std::span<const std::uint8_t> bytes) {
    if (!IsIcoSignature(bytes))
        throw ECodecError("Not an icon file");
    const std::size_t count = bytes[4] | (bytes[5] << 8);
    if (6 + 16 * count > bytes.size())
        throw ECodecError("Icon directory is truncated");
    TDecodedIcon icon;
    icon.Entries.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 6 + 16 * i;
        TIconEntry& e = icon.Entries[i];
        e.Width = bytes[at] ? bytes[at] : 256;
        e.Height = bytes[at + 1] ? bytes[at + 1] : 256;
        e.BitCount = static_cast<std::uint16_t>(bytes[at + 6] | (bytes[at + 7] << 8));
        e.Size = U32(bytes, at + 8);
        e.Offset = U32(bytes, at + 12);
        // Subtracting avoids the 32-bit wrap that Offset + Size could have. One bad entry rejects
        // the whole file, even if it would not be chosen.
        if (e.Offset > bytes.size() || e.Size > bytes.size() - e.Offset)
            throw ECodecError("Icon data is truncated");
    }
    icon.Chosen = ChooseEntry(icon.Entries);
    const TIconEntry& chosen = icon.Entries[icon.Chosen];
    const auto entry = bytes.subspan(chosen.Offset, chosen.Size);
    if (IsPngSignature(entry))
        icon.Image = DecodePng(entry).Image;
    else
        DecodeMaskedDib(entry, icon);
    return icon;
}

}  // namespace tavorin
