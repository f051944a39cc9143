// Fuzz target of the clock style stream: any bytes load or fail with the core's errors, and what loads saves
// back stably; the outline and cropping code then runs on what was read.
#include <cstdint>
#include <cstdlib>

#include "base/errors.h"
#include "base/memorystream.h"
#include "clock/clockstyle.h"
#include "clock/outlinedetect.h"
#include "clock/polypolygon.h"
#include "pictures/limits.h"

using namespace tavorin;

namespace {

std::vector<std::uint8_t> Saved(const TClockStyle& style) {
    TMemoryStream stream;
    style.SaveStyleToStream(stream);
    return std::vector<std::uint8_t>(stream.Bytes().begin(), stream.Bytes().end());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A forged picture size must stay cheap under the fuzzer's memory limits.
    SetMaxPicturePixels(1 << 22);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TMemoryStream input;
    input.LoadFromBytes(data, size);
    TClockStyle style;
    try {
        style.LoadStyleFromStream(input);
    } catch (const EError&) {
        return 0;
    }
    const std::vector<std::uint8_t> first = Saved(style);
    TMemoryStream again;
    again.LoadFromBytes(first);
    TClockStyle reloaded;
    reloaded.LoadStyleFromStream(again);
    if (Saved(reloaded) != first)
        std::abort();

    const TPolyPolygonRgn drawable = DrawableOutline(style.Outline());
    std::size_t total = 0;
    for (const std::int32_t count : drawable.Counts)
        total += static_cast<std::size_t>(count);
    if (total != drawable.Points.size())
        std::abort();
    // Small pictures only, so one input stays quick.
    if (!style.Picture().IsEmpty() &&
        static_cast<std::int64_t>(style.Picture().Width()) * style.Picture().Height() <= 65536) {
        try {
            TPolyPolygonRgn detected;
            DetectOutline(*style.Picture().Picture().Graphic(), 127, detected);
            style.CropToOutline();
        } catch (const EError&) {
        }
    }
    return 0;
}
