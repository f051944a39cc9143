// Windows bitmap files: reading every kind GDI reads, writing 24- and 32-bit ones.
#include "pictures/bmpcodec.h"

#include <algorithm>

#include "base/errors.h"

namespace tavorin {

namespace {

// Wraps and unwraps the 14-byte file header around a device-independent bitmap. DecodeBmp checks
// the signature, has ParseDibHeader read the inner header, settles where the pixels start and
// hands the rest to DecodeDibPixels. EncodeBmp builds the whole file in one buffer, using Put16
// and Put32 for the little-endian header fields, which expect the buffer to be large enough
// already.
constexpr std::size_t kFileHeaderSize = 14;

void Put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    out[at] = static_cast<std::uint8_t>(v);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

bool IsBmpSignature(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
}

TDecodedBmp DecodeBmp(std::span<const std::uint8_t> bytes) {
    // The minimum covers the file header and the smallest inner header, so the offset bytes 10 to
    // 13 read below are present.
    if (!IsBmpSignature(bytes) || bytes.size() < kFileHeaderSize + 12)
        throw ECodecError("Not a bitmap file");
    const auto dib = bytes.subspan(kFileHeaderSize);
    TDecodedBmp decoded;
    decoded.Info = ParseDibHeader(dib);
    // The file header's offset to the pixels wins when it points past the colour table; writers that leave it
    // zero or wrong get the pixels right after the table, where a packed bitmap keeps them.
    const std::uint32_t offBits = static_cast<std::uint32_t>(bytes[10]) | (bytes[11] << 8) | (bytes[12] << 16) |
                                  (static_cast<std::uint32_t>(bytes[13]) << 24);
    // PixelOffset counts from the inner header, offBits from the start of the file, hence the
    // added 14. With a 40-byte header and no table this is 54: an offBits of 0 leaves 54, and 70
    // is taken if the file is longer than that.
    std::size_t pixels = kFileHeaderSize + decoded.Info.PixelOffset;
    if (offBits >= pixels && offBits < bytes.size())
        pixels = offBits;
    decoded.Image = DecodeDibPixels(decoded.Info, bytes.subspan(std::min(pixels, bytes.size())));
    return decoded;
}

std::vector<std::uint8_t> EncodeBmp(const TRGBAImage& image, int bitCount) {
    if (image.Empty() || (bitCount != 24 && bitCount != 32))
        throw ECodecError("Cannot encode this picture as a bitmap");
    // Rows are padded to whole 32-bit units: 3 pixels at 24 bits are 72 bits, which round up to 3
    // units or 12 bytes.
    const std::size_t stride = (static_cast<std::size_t>(image.Width) * bitCount + 31) / 32 * 4;
    const std::size_t dataSize = stride * image.Height;
    const std::size_t offset = kFileHeaderSize + 40;
    // The zero fill supplies the row padding and each header field not written below, among them
    // the compression field, where 0 means uncompressed.
    std::vector<std::uint8_t> out(offset + dataSize, 0);
    out[0] = 'B';
    out[1] = 'M';
    Put32(out, 2, static_cast<std::uint32_t>(out.size()));
    Put32(out, 10, static_cast<std::uint32_t>(offset));
    Put32(out, 14, 40);
    Put32(out, 18, static_cast<std::uint32_t>(image.Width));
    Put32(out, 22, static_cast<std::uint32_t>(image.Height));
    Put16(out, 26, 1);
    Put16(out, 28, static_cast<std::uint32_t>(bitCount));
    Put32(out, 34, static_cast<std::uint32_t>(dataSize));
    const int bytes = bitCount / 8;
    for (std::int32_t y = 0; y < image.Height; ++y) {
        // The positive height in the header means bottom-up rows, so the picture's top row is
        // written last.
        std::uint8_t* dst = out.data() + offset + stride * (image.Height - 1 - y);
        const std::uint8_t* src = image.Row(y);
        for (std::int32_t x = 0; x < image.Width; ++x, src += 4, dst += bytes) {
            // The file stores blue first, while the image holds red first.
            dst[0] = src[2];
            dst[1] = src[1];
            dst[2] = src[0];
            if (bytes == 4)
                dst[3] = src[3];
        }
    }
    return out;
}

}  // namespace tavorin
