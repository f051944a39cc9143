// Fuzz target of the picture block: any bytes read or fail with the core's errors leaving the picture empty,
// and a picture that was read writes a block that reads back to the same graphic.
#include <cstdint>
#include <cstdlib>

#include "base/errors.h"
#include "base/memorystream.h"
#include "clock/rgbamap.h"
#include "pictures/graphicrender.h"
#include "pictures/limits.h"
#include "pictures/pictureman.h"

using namespace tavorin;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SetMaxPicturePixels(1 << 22);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TMemoryStream input;
    input.LoadFromBytes(data, size);
    TPictureMan man;
    try {
        man.ReadFromStream(input);
    } catch (const EError&) {
        if (!man.IsEmpty())
            std::abort();
        return 0;
    }
    TMemoryStream block;
    man.WriteToStream(block);
    block.SetPosition(0);
    TPictureMan back;
    back.ReadFromStream(block);
    if (back.IsEmpty() != man.IsEmpty())
        std::abort();
    if (!man.IsEmpty()) {
        const TGraphic& a = *man.Picture().Graphic();
        const TGraphic& b = *back.Picture().Graphic();
        if (a.Kind() != b.Kind() || a.SaveToBytes() != b.SaveToBytes() || a.Width() != b.Width() ||
            a.Height() != b.Height())
            std::abort();
        if (static_cast<std::int64_t>(a.Width()) * a.Height() <= 65536) {
            try {
                TRGBAMap map;
                map.LoadFromGraphic(a);
                map.Crop(-3, -3, map.Width() + 2, map.Height() + 2);
            } catch (const EError&) {
            }
        }
    }
    return 0;
}
