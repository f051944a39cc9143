// Tests of the metafile headers: kinds, sizes in pixels and refused data.
#include "pictures/metafileheader.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "metafile_samples.h"

namespace tavorin {
namespace {

// Feeds metafiles made in memory to ParseMetafileHeader and checks the kind and pixel size it
// reports, then checks that headers without a usable size are refused. Enhanced files give their
// size through the frame, placeable ones through the box and its units per inch.
TEST(MetafileHeader, SizesComeFromTheFrameOrTheBoundingBoxAtNinetySixPixelsPerInch) {
    struct TCase {
        const char* Name;
        std::vector<std::uint8_t> Bytes;
        bool Enhanced;
        std::int32_t Width, Height;
    };
    // Sizes are not cut down to whole pixels: 10 mm is 37.8 pixels and gives 38, and 5 mm is 18.9
    // and gives 19.
    const TCase cases[] = {
        // 2540 hundredths of a millimetre are one inch.
        {"enhanced, 1 x 2 inches", test::MakeEmf(2540, 5080), true, 96, 192},
        {"enhanced, 10 x 5 mm", test::MakeEmf(1000, 500), true, 38, 19},
        {"placeable, 1440 units per inch", test::MakePlaceableWmf(1440, 720, 1440), false, 96, 48},
        {"placeable, 100 x 50 at 96", test::MakePlaceableWmf(100, 50, 96), false, 100, 50},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TMetafileHeader header = ParseMetafileHeader(c.Bytes);
        EXPECT_EQ(header.Enhanced, c.Enhanced);
        EXPECT_EQ(header.Width, c.Width);
        EXPECT_EQ(header.Height, c.Height);
    }
}

TEST(MetafileHeader, BareAndDamagedMetafilesAreRefused) {
    auto bare = test::MakePlaceableWmf(100, 100, 96);
    // The placeable header takes 22 bytes; what remains is a Windows metafile that states no size.
    bare.erase(bare.begin(), bare.begin() + 22);
    auto noScale = test::MakePlaceableWmf(100, 100, 0);
    auto cut = test::MakePlaceableWmf(100, 100, 96);
    cut.resize(30);
    // 1000 inches would be 96000 pixels wide.
    auto huge = test::MakeEmf(2540 * 1000, 2540);
    for (const auto* bytes : {&bare, &noScale, &cut, &huge})
        EXPECT_THROW(ParseMetafileHeader(*bytes), ECodecError);
}

}  // namespace
}  // namespace tavorin
