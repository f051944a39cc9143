// Tests of the bitmap codec: every header, palette and compression kind GDI reads, damaged files, writing.
#include "pictures/bmpcodec.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "pictures/limits.h"
#include "bmp_samples.h"
#include "testdata.h"

namespace tavorin {
namespace {

// Runs DecodeBmp over the shared samples and a real picture, then over files damaged in one way
// each, and finally reads back what EncodeBmp writes. Damage is made by cutting a good sample or
// overwriting one header field, so each case fails for the reason its name gives. Damaged files
// must end in ECodecError. Run-length codes that leave the picture are the exception: they are
// clipped and the file still decodes.
TEST(BmpDecode, EveryKindDecodesToItsPixels) {
    for (const test::TBmpSample& sample : test::BmpSamples()) {
        SCOPED_TRACE(sample.Name);
        const TDecodedBmp bmp = DecodeBmp(sample.Bytes);
        ASSERT_EQ(bmp.Image.Width, sample.Expected.Width);
        ASSERT_EQ(bmp.Image.Height, sample.Expected.Height);
        EXPECT_EQ(bmp.Image.Pixels, sample.Expected.Pixels);
    }
}

TEST(BmpDecode, PalettesAreKeptForPaletteDisplays) {
    const auto samples = test::BmpSamples();
    // Samples 2, 3 and 11 are the 4-bit file with 11 colours, the full 8-bit file and the plain
    // 24-bit file, which has no palette.
    EXPECT_EQ(DecodeBmp(samples[2].Bytes).Info.Palette.size(), 11u);  // the colours used, not all sixteen
    EXPECT_EQ(DecodeBmp(samples[3].Bytes).Info.Palette.size(), 256u);
    EXPECT_TRUE(DecodeBmp(samples[11].Bytes).Info.Palette.empty());
}

TEST(BmpDecode, RealTwentyFourBitFileReadsRowsBottomUp) {
    const auto bytes = test::ReadTestFile("pictures/bmp/nightshot_iso_100.bmp");
    const TDecodedBmp bmp = DecodeBmp(bytes);
    ASSERT_EQ(bmp.Image.Width, 192);
    ASSERT_EQ(bmp.Image.Height, 144);
    // The first stored row is the bottom one; each pixel is blue, green, red.
    const std::size_t offBits = bytes[10] | (bytes[11] << 8);
    const std::uint8_t* bottomLeft = bmp.Image.At(0, 143);
    EXPECT_EQ(bottomLeft[0], bytes[offBits + 2]);
    EXPECT_EQ(bottomLeft[1], bytes[offBits + 1]);
    EXPECT_EQ(bottomLeft[2], bytes[offBits]);
    const std::uint8_t* topRight = bmp.Image.At(191, 0);
    // A row is 192 * 3 = 576 bytes, already a multiple of four, so no padding enters the sum. The
    // last stored row is the top one, and this offset is the blue byte of its last pixel.
    const std::size_t last = offBits + 143 * 192 * 3 + 191 * 3;
    EXPECT_EQ(topRight[2], bytes[last]);
}

// Offsets count from the start of the file: 14 is the header size, 18 the width, 22 the height and
// 30 the compression.
void Patch32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

TEST(BmpDecode, DamagedAndUnsupportedFilesFailWithTheCodecError) {
    const auto samples = test::BmpSamples();
    const auto& eightBit = samples[3].Bytes;
    const auto& direct = samples[11].Bytes;
    struct TCase {
        const char* Name;
        std::vector<std::uint8_t> Bytes;
    };
    std::vector<TCase> cases;
    // Takes the bytes by value, so the shared sample stays whole for the cases that follow.
    auto patched = [](std::vector<std::uint8_t> bytes, std::size_t at, std::uint32_t value) {
        Patch32(bytes, at, value);
        return bytes;
    };
    cases.push_back({"not a bitmap", {'B', 'X', 0, 0}});
    cases.push_back({"header cut", std::vector<std::uint8_t>(direct.begin(), direct.begin() + 30)});
    // A row ends in one padding byte, so cutting three bytes also takes two from the last pixel.
    cases.push_back({"pixels cut", std::vector<std::uint8_t>(direct.begin(), direct.end() - 3)});
    // The table runs from byte 54 to 1078, so a cut at 600 falls inside it.
    cases.push_back({"colour table cut", std::vector<std::uint8_t>(eightBit.begin(), eightBit.begin() + 600)});
    cases.push_back({"unknown header size", patched(direct, 14, 41)});
    cases.push_back({"zero width", patched(direct, 18, 0)});
    cases.push_back({"negative width", patched(direct, 18, 0xFFFFFFFB)});
    cases.push_back({"zero height", patched(direct, 22, 0)});
    cases.push_back({"huge width", patched(direct, 18, kMaxPictureSide + 1)});
    // The header claims 48000 * 16000 = 768,000,000 bytes of pixels, while the file holds 48.
    cases.push_back({"huge size with a few bytes", patched(patched(direct, 18, 16000), 22, 16000)});
    cases.push_back({"JPEG inside", patched(direct, 30, 4)});
    cases.push_back({"unknown compression", patched(direct, 30, 9)});
    auto badDepth = direct;
    // Byte 28 is the low byte of the 16-bit depth field, so a four-byte patch would also change
    // the compression.
    badDepth[28] = 7;
    cases.push_back({"seven bits per pixel", badDepth});
    auto runLengthTopDown = samples[7].Bytes;
    // Run-length data is defined only for rows stored bottom-up, so a negative height makes the
    // file invalid.
    Patch32(runLengthTopDown, 22, static_cast<std::uint32_t>(-3));
    cases.push_back({"run-length rows top-down", runLengthTopDown});
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_THROW(DecodeBmp(c.Bytes), ECodecError);
    }
}

TEST(BmpDecode, RunLengthDataThatOverrunsItsRowsIsClippedNotWrittenBeyond) {
    auto bytes = test::BmpSamples()[7].Bytes;
    // A run of 200 pixels and a delta far outside, then data that ends without its end code.
    const std::size_t data = bytes[10] | (bytes[11] << 8);
    // Keeps the headers and the colour table and drops the codes. The size field in the header
    // still says 24, though only eight bytes are added.
    bytes.resize(data);
    for (std::uint8_t b : {200, 3, 0, 2, 255, 255, 4, 9})
        bytes.push_back(b);
    const TDecodedBmp bmp = DecodeBmp(bytes);
    const std::uint32_t color = test::bmpdetail::PaletteColor(3);
    // The run of 200 covers the five pixels of the bottom row, and the rest of it must not spill
    // into the next row.
    EXPECT_EQ(bmp.Image.At(4, 2)[0], color >> 16) << "the run fills the bottom row to its end";
    EXPECT_EQ(bmp.Image.At(0, 0)[0], 0) << "the rows above stay black";
}

TEST(BmpEncode, TwentyFourAndThirtyTwoBitFilesReadBack) {
    TRGBAImage image = TRGBAImage::Create(3, 2);
    // Gives neighbouring bytes different values, so swapped channels or shifted rows would be
    // noticed.
    for (std::size_t i = 0; i < image.Pixels.size(); ++i)
        image.Pixels[i] = static_cast<std::uint8_t>(i * 21 + 3);
    const TDecodedBmp wide = DecodeBmp(EncodeBmp(image, 32));
    EXPECT_EQ(wide.Info.BitCount, 32);
    const TDecodedBmp narrow = DecodeBmp(EncodeBmp(image, 24));
    EXPECT_EQ(narrow.Info.BitCount, 24);
    for (std::size_t i = 0; i < image.Pixels.size(); ++i) {
        if (i % 4 == 3) {
            // A 24-bit file stores no alpha, so it reads back as opaque whatever the source held.
            EXPECT_EQ(narrow.Image.Pixels[i], 255);
            continue;
        }
        EXPECT_EQ(wide.Image.Pixels[i], image.Pixels[i]);
        EXPECT_EQ(narrow.Image.Pixels[i], image.Pixels[i]);
    }
    // The layout GDI expects: a 40-byte header, rows bottom-up, each padded to four bytes.
    const auto bytes = EncodeBmp(image, 24);
    // Three pixels take 9 bytes, padded to 12, so two rows give 14 + 40 + 24 = 78 bytes.
    EXPECT_EQ(bytes.size(), 14u + 40 + 2 * 12);
    EXPECT_EQ(bytes[10], 54);
    // The pixels start at byte 54 with the blue value of the bottom left pixel.
    EXPECT_EQ(bytes[54], image.At(0, 1)[2]);
    EXPECT_THROW(EncodeBmp(image, 16), ECodecError);
}

}  // namespace
}  // namespace tavorin
