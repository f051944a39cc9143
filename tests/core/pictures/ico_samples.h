// Small icon files made in memory: paletted pictures with masks, 32-bit pictures with alpha, PNG pictures.
#pragma once

#include <cstdint>
#include <vector>

#include "pictures/pngcodec.h"
#include "pictures/rgbaimage.h"

namespace tavorin::test {

struct TIconPicture {
    std::vector<std::uint8_t> Bytes;  // as stored in the file
    TRGBAImage Expected;              // straight alpha; masked pixels transparent black
    int BitCount = 0;
};

namespace icodetail {

inline void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

inline std::vector<std::uint8_t> DibHeader(int size, int bits, int colors) {
    std::vector<std::uint8_t> h;
    Put(h, 40, 4);
    Put(h, size, 4);
    Put(h, 2 * size, 4);  // colour rows and mask rows
    Put(h, 1, 2);
    Put(h, bits, 2);
    Put(h, 0, 4);
    Put(h, 0, 4);
    Put(h, 0, 4);
    Put(h, 0, 4);
    Put(h, colors, 4);
    Put(h, 0, 4);
    return h;
}

inline bool Masked(int x, int y, int size) {
    return x < size / 4 || (x + y) % 7 == 0;
}

}  // namespace icodetail

// A 4-bit picture whose mask hides its left quarter and a diagonal pattern; hidden pixels are colour 0, black,
// as icon editors store them (a colour there would be XORed onto the screen).
inline TIconPicture PalettedIconPicture(int size) {
    using namespace icodetail;
    TIconPicture p{DibHeader(size, 4, 16), TRGBAImage::Create(size, size), 4};
    std::uint32_t palette[16];
    for (int i = 0; i < 16; ++i) {
        palette[i] = i == 0 ? 0 : (static_cast<std::uint32_t>(i * 16) << 16) | ((255 - i * 8) << 8) | (i * 5 + 30);
        Put(p.Bytes, palette[i], 4);
    }
    const int colorStride = (size * 4 + 31) / 32 * 4, maskStride = (size + 31) / 32 * 4;
    std::vector<std::uint8_t> colors(colorStride * size, 0), mask(maskStride * size, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int row = size - 1 - y, index = (x / 2 + y) % 15 + 1;
            std::uint8_t* px = p.Expected.At(x, y);
            if (Masked(x, y, size)) {
                mask[row * maskStride + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
                continue;
            }
            colors[row * colorStride + x / 2] |= static_cast<std::uint8_t>(index << (x % 2 ? 0 : 4));
            px[0] = static_cast<std::uint8_t>(palette[index] >> 16);
            px[1] = static_cast<std::uint8_t>(palette[index] >> 8);
            px[2] = static_cast<std::uint8_t>(palette[index]);
            px[3] = 255;
        }
    p.Bytes.insert(p.Bytes.end(), colors.begin(), colors.end());
    p.Bytes.insert(p.Bytes.end(), mask.begin(), mask.end());
    return p;
}

// A 32-bit picture with a soft alpha ramp (its mask is all clear).
inline TIconPicture AlphaIconPicture(int size) {
    using namespace icodetail;
    TIconPicture p{DibHeader(size, 32, 0), TRGBAImage::Create(size, size), 32};
    for (int row = 0; row < size; ++row)
        for (int x = 0; x < size; ++x) {
            const int y = size - 1 - row;
            const std::uint8_t alpha = static_cast<std::uint8_t>((x * 255) / (size - 1));
            const std::uint8_t r = static_cast<std::uint8_t>(y * 7), g = static_cast<std::uint8_t>(x * 5), b = 90;
            p.Bytes.insert(p.Bytes.end(), {b, g, r, alpha});
            std::uint8_t* px = p.Expected.At(x, y);
            px[0] = r, px[1] = g, px[2] = b, px[3] = alpha;
        }
    p.Bytes.resize(p.Bytes.size() + (size + 31) / 32 * 4 * size, 0);
    return p;
}

inline TIconPicture PngIconPicture(int size) {
    TIconPicture p{{}, TRGBAImage::Create(size, size), 32};
    for (std::size_t i = 0; i < p.Expected.Pixels.size(); ++i)
        p.Expected.Pixels[i] = static_cast<std::uint8_t>(i % 4 == 3 ? 200 : i * 13);
    p.Bytes = EncodePng(p.Expected);
    return p;
}

// An icon file of the pictures in order; sizes are taken from each picture.
inline std::vector<std::uint8_t> MakeIcon(const std::vector<TIconPicture>& pictures) {
    using namespace icodetail;
    std::vector<std::uint8_t> out;
    Put(out, 0, 2);
    Put(out, 1, 2);
    Put(out, static_cast<std::uint32_t>(pictures.size()), 2);
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * pictures.size());
    for (const TIconPicture& p : pictures) {
        const int size = p.Expected.Width;
        out.push_back(static_cast<std::uint8_t>(size == 256 ? 0 : size));
        out.push_back(static_cast<std::uint8_t>(size == 256 ? 0 : size));
        out.push_back(p.BitCount == 4 ? 16 : 0);
        out.push_back(0);
        Put(out, 1, 2);
        Put(out, p.BitCount, 2);
        Put(out, static_cast<std::uint32_t>(p.Bytes.size()), 4);
        Put(out, offset, 4);
        offset += static_cast<std::uint32_t>(p.Bytes.size());
    }
    for (const TIconPicture& p : pictures)
        out.insert(out.end(), p.Bytes.begin(), p.Bytes.end());
    return out;
}

}  // namespace tavorin::test
