// One file of each graphic class, for the picture holder's tests here and under GDI.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pictures/graphic.h"
#include "bmp_samples.h"
#include "ico_samples.h"
#include "metafile_samples.h"
#include "testdata.h"

namespace tavorin::test {

// Pairs each sample file with what the tests expect after loading it: the graphic kind, the kind
// byte of its picture block and the size in pixels. GraphicSamples builds the list afresh on each
// call.
struct TGraphicSample {
    std::string Name;
    TGraphicKind Kind;
    std::uint8_t BlockKind;
    std::vector<std::uint8_t> Bytes;
    std::int32_t Width, Height;
};

// Tests also pick samples by position, so the order matters: index 4 has to stay the PNG. The icon
// holds 16 and 32 pixel pictures and reports the size of the second.
inline std::vector<TGraphicSample> GraphicSamples() {
    return {
        {"bitmap", TGraphicKind::Bitmap, 1, BmpSamples()[3].Bytes, 5, 3},
        {"icon", TGraphicKind::Icon, 2, MakeIcon({PalettedIconPicture(16), AlphaIconPicture(32)}), 32, 32},
        {"metafile", TGraphicKind::Metafile, 3, MakeEmf(2540, 1270), 96, 48},
        {"JPEG", TGraphicKind::Jpeg, 4, ReadTestFile("pictures/jpeg/testorig.jpg"), 227, 149},
        {"PNG", TGraphicKind::Png, 5, ReadTestFile("pictures/pngsuite/basn6a08.png"), 32, 32},
    };
}

}  // namespace tavorin::test
