// Small bitmap files of every kind GDI reads, each with the pixels it must decode to (shared with the GDI tests).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pictures/rgbaimage.h"

namespace tavorin::test {

// Builds complete bitmap files in memory together with the pixels a decoder must produce from
// them. BmpSamples calls Paletted, Direct and RunLength, which write the pixel data and the
// expected image side by side from the same values. They then join header, colour table or masks,
// and pixels through File. The expected pixels are computed without the codec, so an error in the
// decoder cannot hide in the samples.
struct TBmpSample {
    std::string Name;
    std::vector<std::uint8_t> Bytes;
    TRGBAImage Expected;
};

namespace bmpdetail {

constexpr int kWidth = 5;  // odd, so rows need padding
constexpr int kHeight = 3;

// Writes the lowest byte first, as bitmap files store numbers: the value 0x1234 in two bytes gives
// 34 12.
inline void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// File header, then the header bytes given, the masks/table, then the pixel data.
inline std::vector<std::uint8_t> File(const std::vector<std::uint8_t>& header,
                                      const std::vector<std::uint8_t>& table,
                                      const std::vector<std::uint8_t>& pixels) {
    std::vector<std::uint8_t> out{'B', 'M'};
    // The file header is 14 bytes: the two letters, the file size, four reserved zero bytes and
    // the offset of the pixels. A 40-byte header with 256 four-byte colours puts the pixels at 14
    // + 40 + 1024 = 1078.
    Put(out, static_cast<std::uint32_t>(14 + header.size() + table.size() + pixels.size()), 4);
    Put(out, 0, 4);
    Put(out, static_cast<std::uint32_t>(14 + header.size() + table.size()), 4);
    out.insert(out.end(), header.begin(), header.end());
    out.insert(out.end(), table.begin(), table.end());
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

inline std::vector<std::uint8_t> InfoHeader(std::uint32_t size,
                                            std::int32_t width,
                                            std::int32_t height,
                                            int bits,
                                            std::uint32_t compression,
                                            std::uint32_t colorsUsed,
                                            const std::vector<std::uint32_t>& masks = {}) {
    std::vector<std::uint8_t> h;
    Put(h, size, 4);
    // The casts keep the bit pattern of negative numbers, so a height of -3 is stored as FD FF FF
    // FF, which marks rows stored top-down.
    Put(h, static_cast<std::uint32_t>(width), 4);
    Put(h, static_cast<std::uint32_t>(height), 4);
    Put(h, 1, 2);
    Put(h, bits, 2);
    Put(h, compression, 4);
    // The image size may be zero for uncompressed pixels. RunLength overwrites this field, which
    // starts at byte 20.
    Put(h, 0, 4);
    Put(h, 2835, 4);
    Put(h, 2835, 4);
    Put(h, colorsUsed, 4);
    Put(h, 0, 4);
    // The fields so far fill 40 bytes, so the masks land at offset 40, where the V4 and V5 headers
    // keep them. With a size of 40 the resize below would cut them off, so such files pass their
    // masks to File as the table.
    for (std::uint32_t m : masks)
        Put(h, m, 4);
    h.resize(size, 0);
    if (size >= 108) {
        // Colour space "sRGB".
        h[56] = 0x42;
        // These writes must come after the resize, because without it the vector may hold only 40
        // bytes.
        h[57] = 0x47;
        h[58] = 0x52;
        h[59] = 0x73;
    }
    return h;
}

// Returns red in the high byte, then green, then blue: index 3 gives 179, 40 and 37. The
// multipliers are odd, so no two indexes below 256 share a value in any channel, and a wrong index
// always shows up as a wrong colour.
inline std::uint32_t PaletteColor(int i) {
    return (static_cast<std::uint32_t>((i * 53 + 20) & 255) << 16) | (((i * 97 + 5) & 255) << 8) |
           ((i * 31 + 200) & 255);
}

inline std::vector<std::uint8_t> Table(int count, int entryBytes) {
    std::vector<std::uint8_t> t;
    for (int i = 0; i < count; ++i) {
        const std::uint32_t c = PaletteColor(i);
        // Table entries are stored blue, green, red. The fourth byte is reserved and is left out
        // in the three-byte entries of the core header.
        t.push_back(static_cast<std::uint8_t>(c));
        t.push_back(static_cast<std::uint8_t>(c >> 8));
        t.push_back(static_cast<std::uint8_t>(c >> 16));
        if (entryBytes == 4)
            t.push_back(0);
    }
    return t;
}

inline void SetColor(TRGBAImage& image, int x, int y, std::uint32_t rgb, std::uint8_t alpha = 255) {
    std::uint8_t* p = image.At(x, y);
    p[0] = static_cast<std::uint8_t>(rgb >> 16);
    p[1] = static_cast<std::uint8_t>(rgb >> 8);
    p[2] = static_cast<std::uint8_t>(rgb);
    p[3] = alpha;
}

// Index of the palette colour at (x, y), below count.
inline int IndexAt(int x, int y, int count) {
    // The largest value before the remainder is 27, at (4, 2); with 11 colours that becomes index
    // 5.
    return (x * 3 + y * 7 + 1) % count;
}

inline TBmpSample Paletted(const std::string& name, int bits, int used, int headerSize) {
    // As in the file format, a used count of zero means a full palette of 1 << bits colours.
    const int count = used ? used : 1 << bits;
    TBmpSample s{name, {}, TRGBAImage::Create(kWidth, kHeight)};
    // Rows are rounded up to whole groups of four bytes. Five pixels of 8 bits need 40 bits, so
    // (40 + 31) / 32 * 4 gives 8 bytes.
    const int stride = (kWidth * bits + 31) / 32 * 4;
    std::vector<std::uint8_t> pixels(stride * kHeight, 0);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const int index = IndexAt(x, y, count);
            SetColor(s.Expected, x, y, PaletteColor(index));
            const int row = kHeight - 1 - y, bit = x * bits;
            // The leftmost pixel takes the highest bits of its byte. At 4 bits, x = 0 is shifted
            // by 4 and x = 1 by 0, so both share byte 0. The |= relies on the buffer starting as
            // zeros.
            pixels[row * stride + bit / 8] |= static_cast<std::uint8_t>(index << (8 - bits - bit % 8));
        }
    std::vector<std::uint8_t> header;
    // The core header has 16-bit sizes and no field for the number of colours, so used must be 0
    // here and the table holds all of them.
    if (headerSize == 12) {
        Put(header, 12, 4);
        Put(header, kWidth, 2);
        Put(header, kHeight, 2);
        Put(header, 1, 2);
        Put(header, bits, 2);
    } else {
        header = InfoHeader(headerSize, kWidth, kHeight, bits, 0, used);
    }
    s.Bytes = File(header, Table(count, headerSize == 12 ? 3 : 4), pixels);
    return s;
}

// Repeats the bits of v until at least eight are filled, then keeps the top eight. For 5 bits, 16
// becomes 1000010000, and shifting right by 2 gives 132. Zero stays 0 and 31 becomes 255, so the
// full range is reached.
inline std::uint8_t Widen(std::uint32_t v, int bits) {
    std::uint32_t wide = 0;
    for (int filled = 0; filled < 8; filled += bits)
        wide = (wide << bits) | v;
    const int total = (8 + bits - 1) / bits * bits;
    return static_cast<std::uint8_t>(wide >> (total - 8));
}

// Direct colours: 16, 24 or 32 bits, plain or with masks, bottom-up or top-down.
inline TBmpSample Direct(const std::string& name,
                         int bits,
                         bool topDown,
                         std::uint32_t compression,
                         std::uint32_t headerSize,
                         std::vector<std::uint32_t> masks,
                         bool maskAfterHeader) {
    TBmpSample s{name, {}, TRGBAImage::Create(kWidth, kHeight)};
    // Five pixels give 12-byte rows at 16 bits, 16 at 24 bits and 20 at 32 bits; only the last has
    // no padding.
    const int stride = (kWidth * bits + 31) / 32 * 4;
    std::vector<std::uint8_t> pixels(stride * kHeight, 0);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Unsigned arithmetic wraps, so the values spread over all 32 bits and are the same on
            // every run.
            const std::uint32_t seed = static_cast<std::uint32_t>(x * 2654435761u + y * 40503u + 12345u);
            std::uint8_t* out = pixels.data() + (topDown ? y : kHeight - 1 - y) * stride + x * bits / 8;
            if (bits == 24) {
                const std::uint32_t rgb = seed & 0xFFFFFF;
                out[0] = static_cast<std::uint8_t>(rgb), out[1] = static_cast<std::uint8_t>(rgb >> 8),
                out[2] = static_cast<std::uint8_t>(rgb >> 16);
                SetColor(s.Expected, x, y, rgb);
            } else if (bits == 32) {
                const std::uint32_t v = seed;
                for (int i = 0; i < 4; ++i)
                    out[i] = static_cast<std::uint8_t>(v >> (8 * i));
                // Only a fourth, non-zero mask makes the top byte count as alpha. In the plain
                // 32-bit sample, pixel (0, 0) has the value 12345 with a top byte of 0 and must
                // still come out opaque.
                const bool alpha = masks.size() == 4 && masks[3] != 0;
                SetColor(s.Expected, x, y, v & 0xFFFFFF, alpha ? static_cast<std::uint8_t>(v >> 24) : 255);
            } else {
                const std::uint16_t v = static_cast<std::uint16_t>(seed);
                out[0] = static_cast<std::uint8_t>(v), out[1] = static_cast<std::uint8_t>(v >> 8);
                // The compression test comes first because masks is empty in the plain 5-5-5
                // sample. There the top bit of each pixel is ignored.
                const bool six = compression == 3 && masks[1] == 0x07E0;
                const std::uint8_t r = six ? Widen(v >> 11, 5) : Widen((v >> 10) & 31, 5);
                const std::uint8_t g = six ? Widen((v >> 5) & 63, 6) : Widen((v >> 5) & 31, 5);
                const std::uint8_t b = Widen(v & 31, 5);
                SetColor(s.Expected, x, y, (std::uint32_t(r) << 16) | (g << 8) | b);
            }
        }
    std::vector<std::uint8_t> table;
    // The masks go to one place only. After a 40-byte header they take the place of the colour
    // table and so move the pixel offset to 14 + 40 + 12 = 66.
    std::vector<std::uint32_t> inHeader = maskAfterHeader ? std::vector<std::uint32_t>{} : masks;
    if (maskAfterHeader)
        for (std::uint32_t m : masks)
            Put(table, m, 4);
    s.Bytes = File(InfoHeader(headerSize, kWidth, topDown ? -kHeight : kHeight, bits, compression, 0, inHeader), table,
                   pixels);
    return s;
}

// Run-length pictures: bottom row first; pixels the codes skip stay black.
inline TBmpSample RunLength(bool four) {
    TBmpSample s{four ? "RLE4" : "RLE8", {}, TRGBAImage::Create(kWidth, kHeight)};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            SetColor(s.Expected, x, y, 0);
    // Rows are counted from the bottom, as in the data, and turned over here for the image, whose
    // row 0 is the top.
    auto expect = [&](int row, std::vector<int> indexes, int from = 0) {
        for (std::size_t i = 0; i < indexes.size(); ++i)
            SetColor(s.Expected, from + static_cast<int>(i), kHeight - 1 - row, PaletteColor(indexes[i]));
    };
    std::vector<std::uint8_t> data;
    if (!four) {
        // A pair is a count and an index. A zero first means a code: 0 0 ends the row, 0 1 ends
        // the picture, 0 2 moves by the next two bytes, and 0 3 is followed by three literal
        // indexes and a padding byte that keeps the length even.
        data = {3, 1, 2, 2, 0, 0,                          // row 0: 1 1 1 2 2
                0, 3, 3, 4, 5, 0, 0, 2, 1, 0, 1, 6, 0, 0,  // row 1: 3 4 5, skip one, 6
                2, 7, 0, 1};                               // row 2: 7 7, then the end
        expect(0, {1, 1, 1, 2, 2});
        expect(1, {3, 4, 5});
        expect(1, {6}, 4);
        expect(2, {7, 7});
    } else {
        // Each byte holds two indexes that a run uses in turn, so 3, 0x12 gives 1 2 1. The four
        // literal pixels fill two bytes and need no padding. The last pixel of row 1 is never
        // written and stays black.
        data = {3, 0x12, 2,    0x34, 0, 0,  // row 0: 1 2 1 3 4
                0, 4,    0x56, 0x78, 0, 0,  // row 1: 5 6 7 8
                5, 0x9A, 0,    1};          // row 2: 9 10 9 10 9
        expect(0, {1, 2, 1, 3, 4});
        expect(1, {5, 6, 7, 8});
        expect(2, {9, 10, 9, 10, 9});
    }
    auto header = InfoHeader(40, kWidth, kHeight, four ? 4 : 8, four ? 2 : 1, 0);
    // Compressed data must give its size.
    for (int i = 0; i < 4; ++i)
        header[20 + i] = static_cast<std::uint8_t>(data.size() >> (8 * i));
    s.Bytes = File(header, Table(four ? 16 : 256, 4), data);
    return s;
}

}  // namespace bmpdetail

// The order matters: bmp_test.cpp picks samples 2, 3, 7 and 11 by position, so a new sample
// belongs at the end.
inline std::vector<TBmpSample> BmpSamples() {
    using namespace bmpdetail;
    // Masks are listed red, green, blue and then alpha, the order in which the header stores them.
    const std::vector<std::uint32_t> rgb565{0xF800, 0x07E0, 0x001F};
    const std::vector<std::uint32_t> bgra{0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
    return {
        Paletted("1-bit", 1, 0, 40),
        Paletted("4-bit", 4, 0, 40),
        Paletted("4-bit, 11 colours", 4, 11, 40),
        Paletted("8-bit", 8, 0, 40),
        Paletted("8-bit, 23 colours", 8, 23, 40),
        Paletted("8-bit OS/2 core header", 8, 0, 12),
        Paletted("4-bit V5 header", 4, 0, 124),
        RunLength(false),
        RunLength(true),
        Direct("16-bit 5-5-5", 16, false, 0, 40, {}, false),
        Direct("16-bit 5-6-5 bit fields", 16, false, 3, 40, rgb565, true),
        Direct("24-bit", 24, false, 0, 40, {}, false),
        Direct("24-bit top-down", 24, true, 0, 40, {}, false),
        Direct("24-bit V4 header", 24, false, 0, 108, {}, false),
        Direct("32-bit", 32, false, 0, 40, {}, false),
        Direct("32-bit V5 bit fields with alpha", 32, false, 3, 124, bgra, false),
    };
}

}  // namespace tavorin::test
