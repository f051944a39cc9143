// Tests of the PNG codec on the PNG test suite and libpng's damaged files, and of PNG writing.
#include "pictures/pngcodec.h"

#include <zlib.h>

#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "base/errors.h"
#include "pictures/limits.h"
#include "testdata.h"

namespace tavorin {
namespace {

using test::ListTestFiles;
using test::ReadTestFile;

// Decodes the PNG suite and checks the results in three ways: the header against the file name,
// the pixels against stored hashes, and interlaced files against their plain twins. Fnv1a reduces
// the pixels to the 64-bit values of the table, so its steps can't change without new hashes.
// Later tests feed damaged, cut and forged files, which must end in ECodecError, and read back
// what EncodePng writes.
std::uint64_t Fnv1a(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const std::uint8_t b : bytes) {
        h ^= b;
        // The product wraps modulo 2^64, which is well defined for unsigned values and part of the
        // hash.
        h *= 0x100000001b3ull;
    }
    return h;
}

// RGBA of every basic suite picture. For the files without a gamma chunk the 8-bit values agree with an
// independent decoder; the others equal their interlaced twins, which have no gamma chunk.
const std::map<std::string, std::uint64_t> kSuiteHashes = {
    {"basn0g01.png", 0xf76ab9c2cc275b5dull},  {"basn0g02.png", 0x100bbcf53d1fd325ull},
    {"basn0g04.png", 0xca83a263da76ab25ull},  {"basn0g08.png", 0x11ed8979ce4d7b4dull},
    {"basn0g16.png", 0x785e25109704327cull},  {"basn2c08.png", 0x6d0a594462868f25ull},
    {"basn2c16.png", 0x14fba4b7a7c90773ull},  {"basn3p01.png", 0x83e9607069333725ull},
    {"basn3p02.png", 0xe1b97808c557cb25ull},  {"basn3p04.png", 0x817fff880b5d72c5ull},
    {"basn3p08.png", 0x3733a8885d80db25ull},  {"basn4a08.png", 0x4b4e70fc7720494dull},
    {"basn4a16.png", 0x3fd7053b16ac1f45ull},  {"basn6a08.png", 0xf9ed41b6375b125dull},
    {"basn6a16.png", 0x0fc79b1d0c1759f1ull},  {"ftbbn0g01.png", 0x375832c5d544f7a1ull},
    {"ftbbn0g02.png", 0xa515a0f40cc67686ull}, {"ftbbn0g04.png", 0x39883b6d2d852264ull},
    {"ftbbn2c16.png", 0x1e1f86e420f8ad04ull}, {"ftbbn3p08.png", 0x6cdff609c65aac37ull},
    {"ftbgn2c16.png", 0x1e1f86e420f8ad04ull}, {"ftbgn3p08.png", 0x6cdff609c65aac37ull},
    {"ftbrn2c08.png", 0x1e1f86e420f8ad04ull}, {"ftbwn0g16.png", 0xe92f2104ef56df4dull},
    {"ftbwn3p08.png", 0x6cdff609c65aac37ull}, {"ftbyn3p08.png", 0x6cdff609c65aac37ull},
    {"ftp0n0g08.png", 0x162fa510b7ff822eull}, {"ftp0n2c08.png", 0xcca7d2a511030be9ull},
    {"ftp0n3p08.png", 0xfd1fa2a0c996ef7full}, {"ftp1n3p08.png", 0x6cdff609c65aac37ull},
};

// Returns paths that ReadTestFile accepts, the plain files first and then the interlaced ones. The
// listings give bare names, so the folder is put in front.
std::vector<std::string> SuiteFiles() {
    std::vector<std::string> files;
    for (const std::string& name : ListTestFiles("pictures/pngsuite", ".png"))
        files.push_back("pictures/pngsuite/" + name);
    for (const std::string& name : ListTestFiles("pictures/pngsuite/interlaced", ".png"))
        files.push_back("pictures/pngsuite/interlaced/" + name);
    return files;
}

std::string BaseName(const std::string& path) {
    // Without a slash, rfind gives npos; adding 1 wraps to 0 and the whole string is returned.
    return path.substr(path.rfind('/') + 1);
}

TEST(PngSuite, EveryFileDecodesWithTheHeaderItsNameGives) {
    const auto files = SuiteFiles();
    // An empty list would let the loop pass without testing anything.
    ASSERT_FALSE(files.empty()) << "test pictures not found";
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        const std::string name = BaseName(path);
        const TDecodedPng png = DecodePng(ReadTestFile(path));
        // The name carries the header after its 'n': colour type, a letter, then two digits of bit
        // depth. For basn6a08.png the 'n' is at 3, so the type is 6 and the depth is read from
        // position 6 as 08.
        const std::size_t n = name.find('n', 1);
        EXPECT_EQ(png.Header.ColorType, name[n + 1] - '0');
        EXPECT_EQ(png.Header.BitDepth, std::stoi(name.substr(n + 3, 2)));
        EXPECT_EQ(png.Image.Width, 32);
        EXPECT_EQ(png.Image.Height, 32);
        EXPECT_EQ(png.Image.Pixels.size(), 32u * 32 * 4);
        // Only names in the table have a hash. The interlaced files are not listed; the next test
        // ties them to their twins.
        if (const auto known = kSuiteHashes.find(name); known != kSuiteHashes.end())
            EXPECT_EQ(Fnv1a(png.Image.Pixels), known->second);
    }
}

TEST(PngSuite, InterlacedFilesDecodeToTheSamePixelsAsTheirTwins) {
    int pairs = 0;
    for (const std::string& path : SuiteFiles()) {
        const std::string name = BaseName(path);
        if (name[0] != 'i')
            continue;
        const TDecodedPng interlaced = DecodePng(ReadTestFile(path));
        // Dropping the leading 'i' gives the twin's name: ibasn0g01.png is compared with
        // basn0g01.png.
        const TDecodedPng plain = DecodePng(ReadTestFile("pictures/pngsuite/" + name.substr(1)));
        SCOPED_TRACE(name);
        // Counts files whose header really says interlaced, so the check after the loop fails if
        // the folder exercises no interlaced decoding.
        if (interlaced.Header.Interlaced)
            ++pairs;
        EXPECT_FALSE(plain.Header.Interlaced);
        EXPECT_EQ(interlaced.Image.Pixels, plain.Image.Pixels);
    }
    EXPECT_GT(pairs, 0);
}

TEST(PngSuite, AlphaChannelsAndTransparencyChunksAreKept) {
    for (const char* name :
         {"basn4a08.png", "basn4a16.png", "basn6a08.png", "basn6a16.png", "ftbbn3p08.png", "ftbwn0g16.png"}) {
        SCOPED_TRACE(name);
        const TDecodedPng png = DecodePng(ReadTestFile(std::string("pictures/pngsuite/") + name));
        std::set<std::uint8_t> alphas;
        for (std::size_t i = 3; i < png.Image.Pixels.size(); i += 4)
            alphas.insert(png.Image.Pixels[i]);
        // A decoder that dropped alpha would give one value for all pixels, so at least two are
        // required.
        EXPECT_GT(alphas.size(), 1u) << "alpha lost";
        EXPECT_TRUE(alphas.count(0) || alphas.count(255));
    }
    // Without alpha or a transparency chunk every pixel is opaque.
    const TDecodedPng opaque = DecodePng(ReadTestFile("pictures/pngsuite/basn2c16.png"));
    for (std::size_t i = 3; i < opaque.Image.Pixels.size(); i += 4)
        ASSERT_EQ(opaque.Image.Pixels[i], 255);
}

// What libpng's own reader (its simplified interface, run once on these files) says of each damaged file: only
// the one with empty ancillary chunks is readable. The others carry bad checksums or chunk lengths far beyond
// their data, which must fail quickly and without a matching allocation.
TEST(PngCrashers, DamagedFilesDecodeOrFailCleanlyAsLibpngSays) {
    const auto files = ListTestFiles("pictures/pngcrashers", ".png");
    ASSERT_FALSE(files.empty());
    for (const std::string& name : files) {
        SCOPED_TRACE(name);
        const auto bytes = ReadTestFile("pictures/pngcrashers/" + name);
        if (name == "empty_ancillary_chunks.png") {
            EXPECT_EQ(DecodePng(bytes).Image.Width, 1);
            continue;
        }
        // Written out instead of EXPECT_THROW because the message is examined too. An exception of
        // another type is not caught here and fails the test.
        try {
            DecodePng(bytes);
            ADD_FAILURE() << "decoded";
        } catch (const ECodecError& e) {
            EXPECT_STRNE(e.what(), "");
        }
    }
}

TEST(PngDecode, TruncatedAndForeignDataFailWithTheCodecError) {
    const auto bytes = ReadTestFile("pictures/pngsuite/basn6a08.png");
    // The signature takes 8 bytes and the header chunk ends at 33, so the cuts fall inside the
    // signature, right after it, inside the header and before any image data. The end chunk takes
    // 12 bytes; cutting 13 also removes the last checksum byte of the chunk before it.
    for (std::size_t cut : {std::size_t{0}, std::size_t{7}, std::size_t{8}, std::size_t{20}, std::size_t{33},
                            bytes.size() / 2, bytes.size() - 13}) {
        SCOPED_TRACE(cut);
        EXPECT_THROW(DecodePng(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + cut)), ECodecError);
    }
    EXPECT_THROW(DecodePng(ReadTestFile("pictures/jpeg/testorig.jpg")), ECodecError);
}

TEST(PngDecode, PicturesBeyondTheSizeBoundAreRefusedBeforeDecoding) {
    const auto bytes = EncodePng(TRGBAImage::Create(2, 2));
    // The size patched into the header, with the header's checksum made to match.
    auto patch = [&](std::uint32_t width, std::uint32_t height) {
        auto forged = bytes;
        for (int i = 0; i < 4; ++i) {
            // PNG stores numbers with the high byte first: width at 16, height at 20.
            forged[16 + i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
            forged[20 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
        }
        // The checksum covers the chunk's type and its 13 data bytes, 17 bytes from offset 12, and
        // is stored right after them at 29. A stale one would make the decoder fail for the wrong
        // reason.
        const std::uint32_t crc = static_cast<std::uint32_t>(crc32(0, forged.data() + 12, 17));
        for (int i = 0; i < 4; ++i)
            forged[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
        return forged;
    };
    // Patching in the true size must still decode; this shows that the refusals below come from
    // the sizes and not from the patching.
    EXPECT_NO_THROW(DecodePng(patch(2, 2)));
    EXPECT_THROW(DecodePng(patch(kMaxPictureSide + 1, 1)), ECodecError);
    EXPECT_THROW(DecodePng(patch(1, kMaxPictureSide + 1)), ECodecError);
    // Within the bounds, but far more pixels than a few bytes of data can inflate to.
    EXPECT_THROW(DecodePng(patch(kMaxPictureSide, kMaxPictureSide)), ECodecError);
}

TEST(PngEncode, WritesRgbAlphaEightBitsThatReadsBackExactly) {
    TRGBAImage image = TRGBAImage::Create(7, 3);
    // The bytes start 11, 48, 85, 122, so alpha varies as well. Exact equality then shows that
    // colours are stored straight, not multiplied by alpha.
    for (std::size_t i = 0; i < image.Pixels.size(); ++i)
        image.Pixels[i] = static_cast<std::uint8_t>(i * 37 + 11);
    const TDecodedPng back = DecodePng(EncodePng(image));
    EXPECT_EQ(back.Header.ColorType, pctRGBAlpha);
    EXPECT_EQ(back.Header.BitDepth, 8);
    EXPECT_FALSE(back.Header.Interlaced);
    EXPECT_EQ(back.Image.Width, 7);
    EXPECT_EQ(back.Image.Height, 3);
    EXPECT_EQ(back.Image.Pixels, image.Pixels);
    // A picture without pixels can't be written as a PNG and is refused.
    EXPECT_THROW(EncodePng(TRGBAImage()), ECodecError);
}

}  // namespace
}  // namespace tavorin
