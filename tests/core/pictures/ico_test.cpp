// Tests of the icon codec: the choice among pictures, masks and alpha, PNG pictures, damaged directories.
#include "pictures/icocodec.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "ico_samples.h"

namespace tavorin {
namespace {

using namespace test;

// Builds icon files in memory with MakeIcon, decodes them, and compares the result with the
// Expected pixels that each sample carries. The decoder must report every directory entry but
// decode one picture: nearest to 32 pixels first, more colours second. The damage cases start from
// one valid file and change a byte or its length.
TEST(IcoDecode, ShowsThePictureNearestThirtyTwoPixelsWithTheDeepestColours) {
    struct TCase {
        const char* Name;
        std::vector<TIconPicture> Pictures;
        std::size_t Chosen;
    };
    // Size comes before depth: 24 is 8 pixels away from 32 and 64 is 32 away, so the 4-bit picture
    // beats the PNG one.
    const TCase cases[] = {
        {"exact size wins", {PalettedIconPicture(16), AlphaIconPicture(32), PngIconPicture(48)}, 1},
        {"deeper colours win a tie", {PalettedIconPicture(32), AlphaIconPicture(32)}, 1},
        {"nearest size wins", {PngIconPicture(64), PalettedIconPicture(24)}, 1},
        {"a single picture", {PngIconPicture(48)}, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TDecodedIcon icon = DecodeIco(MakeIcon(c.Pictures));
        EXPECT_EQ(icon.Entries.size(), c.Pictures.size());
        EXPECT_EQ(icon.Chosen, c.Chosen);
        EXPECT_EQ(icon.Image.Pixels, c.Pictures[c.Chosen].Expected.Pixels);
    }
}

TEST(IcoDecode, MaskHidesPixelsOfPalettedPicturesAndAlphaRulesThirtyTwoBitOnes) {
    const TDecodedIcon paletted = DecodeIco(MakeIcon({PalettedIconPicture(32)}));
    // The sample masks x below 32 / 4 = 8, so (0, 5) is hidden; (20, 5) is clear because 25 % 7 is
    // 4.
    EXPECT_EQ(paletted.Image.At(0, 5)[3], 0);
    EXPECT_EQ(paletted.Image.At(20, 5)[3], 255);
    EXPECT_EQ(paletted.Palette.size(), 16u);
    const TDecodedIcon alpha = DecodeIco(MakeIcon({AlphaIconPicture(32)}));
    EXPECT_EQ(alpha.Image.At(0, 0)[3], 0);
    EXPECT_EQ(alpha.Image.At(31, 0)[3], 255);
    // The ramp divides in integers, 4080 / 31 = 131, and must come back unrounded.
    EXPECT_EQ(alpha.Image.At(16, 0)[3], 16 * 255 / 31);
}

TEST(IcoDecode, DamagedFilesFailWithTheCodecError) {
    const auto good = MakeIcon({AlphaIconPicture(32)});
    auto patched = [&](std::size_t at, std::uint8_t value) {
        auto bytes = good;
        bytes[at] = value;
        return bytes;
    };
    struct TCase {
        const char* Name;
        std::vector<std::uint8_t> Bytes;
    };
    // The directory entry occupies bytes 6 to 21, with the picture's offset in its last four, so
    // byte 21 turns the offset into 0x7F000016. The picture starts at 22 and its height field at
    // 30, where 64 rows become 0. The cut of 10 bytes falls inside the 128-byte mask.
    const TCase cases[] = {
        {"empty", {}},
        {"cursor, not icon", patched(2, 2)},
        {"no pictures", patched(4, 0)},
        {"directory longer than the file", patched(5, 0xFF)},
        {"picture beyond the end", patched(6 + 15, 0x7F)},
        {"picture cut", std::vector<std::uint8_t>(good.begin(), good.end() - 10)},
        {"picture of zero rows", patched(6 + 16 + 8, 0)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_THROW(DecodeIco(c.Bytes), ECodecError);
    }
}

}  // namespace
}  // namespace tavorin
