// Device-independent bitmaps as GDI reads them: header variants, palettes, bit fields and run-length data.
#include "pictures/dib.h"

#include <bit>

#include "base/errors.h"
#include "pictures/limits.h"

namespace tavorin {

namespace {

// Turns a bitmap's header, colour table and pixel data into an RGBA image. ParseDibHeader must run
// first: it validates the header and fills the TDibInfo whose size, masks, palette and PixelOffset
// tell the caller and DecodeDibPixels how to read the rest. Run-length data then goes through
// DecodeRunLength, and other data goes row by row through DecodeRow, with one TChannel per mask.
// U16 and U32 read little-endian values without checking bounds, so their callers test the size
// beforehand.
std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// One channel of a bit-field pixel widened (or narrowed) to 8 bits by repeating its bits, as GDI does.
struct TChannel {
    std::uint32_t Mask = 0;
    int Shift = 0;
    int Bits = 0;

    explicit TChannel(std::uint32_t mask) : Mask(mask) {
        // A zero mask leaves Bits at 0, which marks the channel as absent; it must not reach the
        // shift below, whose count would be 32. For mask 0x03E0, Shift is 5 and Bits is 5.
        if (mask != 0) {
            Shift = std::countr_zero(mask);
            Bits = std::bit_width(mask >> Shift);
        }
    }
    std::uint8_t Get(std::uint32_t pixel) const {
        if (Bits == 0)
            return 0;
        const std::uint32_t v = (pixel & Mask) >> Shift;
        // Wide channels keep their top eight bits: a 10-bit 1023 is shifted right by 2 and gives
        // 255.
        if (Bits >= 8)
            return static_cast<std::uint8_t>(v >> (Bits - 8));
        std::uint32_t wide = 0;
        for (int filled = 0; filled < 8; filled += Bits)
            wide = (wide << Bits) | v;
        // The loop appended whole copies, so total is Bits rounded up to a multiple that reaches
        // 8. For the 5-bit value 22, two copies make the 10-bit 726, and dropping 2 bits gives
        // 181. Full scale 31 becomes 255 and 0 stays 0.
        const int total = (8 + Bits - 1) / Bits * Bits;
        return static_cast<std::uint8_t>(wide >> (total - 8));
    }
};

void PutColor(std::uint8_t* p, std::uint32_t rgb) {
    p[0] = static_cast<std::uint8_t>(rgb >> 16);
    p[1] = static_cast<std::uint8_t>(rgb >> 8);
    p[2] = static_cast<std::uint8_t>(rgb);
    p[3] = 255;
}

std::uint32_t PaletteColor(const TDibInfo& info, unsigned index) {
    // A table may be shorter than the bit depth allows, so an index past its end gives black
    // instead of reading outside it.
    return index < info.Palette.size() ? info.Palette[index] : 0;
}

void DecodeRow(const TDibInfo& info, const std::uint8_t* src, std::uint8_t* out, const TChannel* channels) {
    const std::int32_t width = info.Width;
    switch (info.BitCount) {
        case 1:
        case 4:
        case 8: {
            const int bits = info.BitCount;
            const unsigned mask = (1u << bits) - 1;
            for (std::int32_t x = 0; x < width; ++x) {
                const std::uint64_t bit = static_cast<std::uint64_t>(x) * bits;
                // The leftmost pixel sits in the highest bits of a byte. At 4 bits, x = 2 starts
                // at bit 8 and takes the high half of byte 1; x = 3 starts at bit 12 and takes the
                // low half.
                const unsigned index = (src[bit / 8] >> (8 - bits - bit % 8)) & mask;
                PutColor(out + 4 * x, PaletteColor(info, index));
            }
            break;
        }
        case 24:
            for (std::int32_t x = 0; x < width; ++x, src += 3, out += 4) {
                out[0] = src[2];
                out[1] = src[1];
                out[2] = src[0];
                out[3] = 255;
            }
            break;
        case 16:
        case 32: {
            const int bytes = info.BitCount / 8;
            for (std::int32_t x = 0; x < width; ++x, src += bytes, out += 4) {
                // Both depths are read as one little-endian number and split by masks; this also
                // serves pictures without bit fields, because ParseDibHeader fills in default
                // masks for them.
                const std::uint32_t v = bytes == 2 ? static_cast<std::uint32_t>(src[0] | (src[1] << 8))
                                                   : static_cast<std::uint32_t>(src[0]) | (src[1] << 8) |
                                                         (src[2] << 16) | (static_cast<std::uint32_t>(src[3]) << 24);
                out[0] = channels[0].Get(v);
                out[1] = channels[1].Get(v);
                out[2] = channels[2].Get(v);
                // Without an alpha mask the pixel is opaque.
                out[3] = channels[3].Bits ? channels[3].Get(v) : 255;
            }
            break;
        }
    }
}

// Run-length data: rows from the bottom; runs that reach past a row's end are clipped, and data that ends
// without its end-of-bitmap code simply stops.
void DecodeRunLength(const TDibInfo& info, std::span<const std::uint8_t> data, TRGBAImage& image) {
    const bool four = info.Compression == dcRLE4;
    std::int64_t x = 0, row = 0;
    std::size_t i = 0;
    auto put = [&](unsigned index) {
        // Rows count up from the bottom, so row 0 lands on image row Height - 1. The position
        // advances even when the pixel is clipped, which keeps later codes in step.
        if (x >= 0 && x < info.Width && row >= 0 && row < info.Height)
            PutColor(image.At(static_cast<std::int32_t>(x), static_cast<std::int32_t>(info.Height - 1 - row)),
                     PaletteColor(info, index));
        ++x;
    };
    while (i + 1 < data.size() && row < info.Height) {
        const unsigned count = data[i], value = data[i + 1];
        i += 2;
        if (count > 0) {
            // A run starting past the row's end draws nothing, so the position is moved in one
            // step.
            if (x >= info.Width) {
                x += count;
                continue;
            }
            // In 4-bit data the value holds two alternating indexes: count 5 with value 0x12 draws
            // 1, 2, 1, 2, 1.
            for (unsigned k = 0; k < count; ++k)
                put(four ? ((k % 2 == 0) ? value >> 4 : value & 15) : value);
            continue;
        }
        // A zero count makes the second byte a code: 0 ends the row, 1 ends the bitmap, 2 moves
        // the position, and 3 or more announces that many literal pixels.
        if (value == 0) {
            x = 0;
            ++row;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            if (i + 1 >= data.size())
                break;
            // The two bytes move the position right and up; the pixels skipped keep what
            // DecodeDibPixels put there beforehand.
            x += data[i];
            row += data[i + 1];
            i += 2;
        } else {
            const std::size_t bytes = four ? (value + 1) / 2 : value;
            // Literal pixels fill an even number of bytes: five 4-bit pixels take 3 bytes and
            // occupy 4. The check below asks only for the bytes used, so a final run without its
            // padding byte is still drawn, and the loop condition then ends the decoding.
            const std::size_t padded = (bytes + 1) / 2 * 2;
            if (i + bytes > data.size())
                break;
            for (unsigned k = 0; k < value; ++k) {
                const unsigned byte = data[i + (four ? k / 2 : k)];
                put(four ? ((k % 2 == 0) ? byte >> 4 : byte & 15) : byte);
            }
            i += padded;
        }
    }
}

}  // namespace

TDibInfo ParseDibHeader(std::span<const std::uint8_t> dib, std::int32_t heightOverride) {
    if (dib.size() < 12)
        throw ECodecError("Bitmap header is truncated");
    TDibInfo info;
    info.HeaderSize = U32(dib, 0);
    std::int64_t width = 0, height = 0;
    std::uint64_t paletteCount = 0;
    unsigned entryBytes = 4;
    std::size_t tableOffset = info.HeaderSize;
    // The 12-byte header has unsigned 16-bit sizes, three-byte table entries and no colour count,
    // so its table is taken as full: 4 bits per pixel means 16 entries, or 48 bytes.
    if (info.HeaderSize == 12) {
        width = U16(dib, 4);
        height = U16(dib, 6);
        info.BitCount = U16(dib, 10);
        if (info.BitCount != 1 && info.BitCount != 4 && info.BitCount != 8 && info.BitCount != 24)
            throw ECodecError("Unsupported bitmap colour depth");
        entryBytes = 3;
        paletteCount = info.BitCount <= 8 ? (1u << info.BitCount) : 0;
    } else if (info.HeaderSize == 40 || info.HeaderSize == 52 || info.HeaderSize == 56 || info.HeaderSize == 108 ||
               info.HeaderSize == 124) {
        if (dib.size() < info.HeaderSize)
            throw ECodecError("Bitmap header is truncated");
        width = static_cast<std::int32_t>(U32(dib, 4));
        // The cast to a signed type comes before widening, so that a top-down picture's negative
        // height stays negative.
        height = static_cast<std::int32_t>(U32(dib, 8));
        info.BitCount = U16(dib, 14);
        info.Compression = U32(dib, 16);
        const std::uint32_t colorsUsed = U32(dib, 32);
        switch (info.BitCount) {
            case 1:
            case 4:
            case 8:
            case 16:
            case 24:
            case 32:
                break;
            default:
                throw ECodecError("Unsupported bitmap colour depth");
        }
        const bool fields = info.Compression == dcBitFields || info.Compression == dcAlphaBitFields;
        const bool supported = info.Compression == dcRGB || (info.Compression == dcRLE8 && info.BitCount == 8) ||
                               (info.Compression == dcRLE4 && info.BitCount == 4) ||
                               (fields && (info.BitCount == 16 || info.BitCount == 32));
        if (!supported)
            throw ECodecError("Unsupported bitmap compression");
        // This looks at the header's own height, before any override; DecodeRunLength places rows
        // from the bottom only.
        if (height < 0 && (info.Compression == dcRLE8 || info.Compression == dcRLE4))
            throw ECodecError("Unsupported bitmap compression");
        if (fields) {
            const unsigned maskCount = info.Compression == dcAlphaBitFields ? 4 : 3;
            // The colour masks start at offset 40 whatever the header size. After a 40-byte header
            // they are extra data and push the table back, with three masks to offset 52; a larger
            // header already includes them in its size.
            std::size_t at = 40;
            if (info.HeaderSize == 40)
                tableOffset += 4 * maskCount;
            if (dib.size() < at + 4 * maskCount)
                throw ECodecError("Bitmap header is truncated");
            for (unsigned m = 0; m < maskCount; ++m, at += 4)
                info.Masks[m] = U32(dib, at);
            // Plain bit fields read just three masks above, so the alpha mask of the larger
            // headers is fetched here.
            if (info.HeaderSize >= 56)
                info.Masks[3] = U32(dib, 52);
        } else if (info.BitCount == 16) {
            // Without explicit masks a 16-bit pixel has five bits per colour and its top bit is
            // ignored: 0x7FFF is white.
            info.Masks[0] = 0x7C00;
            info.Masks[1] = 0x03E0;
            info.Masks[2] = 0x001F;
        } else if (info.BitCount == 32) {
            info.Masks[0] = 0xFF0000;
            info.Masks[1] = 0x00FF00;
            info.Masks[2] = 0x0000FF;
        }
        if (info.BitCount <= 8) {
            // A count of zero or one above the depth's limit means a full table: at 8 bits, 0 and
            // 300 both give 256 entries, while 16 stays 16.
            const std::uint64_t most = 1u << info.BitCount;
            paletteCount = (colorsUsed == 0 || colorsUsed > most) ? most : colorsUsed;
        } else {
            // An optional table of colours for palette devices sits between header and pixels; skip it.
            tableOffset += 4 * static_cast<std::uint64_t>(colorsUsed);
        }
    } else {
        throw ECodecError("Unsupported bitmap header");
    }
    // Zero keeps the header's height. An override is applied before the sign test, so its sign
    // decides the row order too.
    if (heightOverride != 0)
        height = heightOverride;
    if (height < 0) {
        info.TopDown = true;
        // The height is held in 64 bits, so negating even the lowest 32-bit value does not
        // overflow.
        height = -height;
    }
    CheckPictureSize(width, height);
    info.Width = static_cast<std::int32_t>(width);
    info.Height = static_cast<std::int32_t>(height);
    // The table's size was checked against the bytes present before anything is allocated for it.
    if (tableOffset > dib.size() || paletteCount * entryBytes > dib.size() - tableOffset)
        throw ECodecError("Bitmap colour table is truncated");
    info.Palette.resize(paletteCount);
    for (std::uint64_t k = 0; k < paletteCount; ++k) {
        const std::size_t at = tableOffset + k * entryBytes;
        // Entries are stored blue, green, red and become 0x00RRGGBB; the fourth byte of a
        // four-byte entry is ignored.
        info.Palette[k] = (static_cast<std::uint32_t>(dib[at + 2]) << 16) | (dib[at + 1] << 8) | dib[at];
    }
    // Counted from the start of this header, not of the file: a 40-byte header with 256 four-byte
    // entries gives 1064.
    info.PixelOffset = tableOffset + paletteCount * entryBytes;
    return info;
}

TRGBAImage DecodeDibPixels(const TDibInfo& info, std::span<const std::uint8_t> data) {
    if (info.Compression == dcRLE8 || info.Compression == dcRLE4) {
        TRGBAImage image = TRGBAImage::Create(info.Width, info.Height);
        // Run-length data may skip pixels or stop early, so alpha is made opaque first for those
        // that are never drawn.
        for (std::size_t i = 3; i < image.Pixels.size(); i += 4)
            image.Pixels[i] = 255;
        DecodeRunLength(info, data, image);
        return image;
    }
    // Checked before the pixels are allocated: the size comes from the file.
    const std::uint64_t stride = info.Stride();
    if (stride * static_cast<std::uint64_t>(info.Height) > data.size())
        throw ECodecError("Bitmap data is truncated");
    TRGBAImage image = TRGBAImage::Create(info.Width, info.Height);
    const TChannel channels[4] = {TChannel(info.Masks[0]), TChannel(info.Masks[1]), TChannel(info.Masks[2]),
                                  TChannel(info.Masks[3])};
    for (std::int32_t r = 0; r < info.Height; ++r) {
        // In a bottom-up picture of height 3, stored row 0 becomes image row 2.
        const std::int32_t y = info.TopDown ? r : info.Height - 1 - r;
        DecodeRow(info, data.data() + stride * r, image.Row(y), channels);
    }
    return image;
}

}  // namespace tavorin
