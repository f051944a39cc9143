// Fuzz target of the outline text reader: any text parses or fails with the reader's error, and what parses
// writes back to text that parses to the same outline.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/errors.h"
#include "clock/outlinetext.h"

using namespace tavorin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TPolyPolygonRgn outline;
    try {
        outline = ParseOutlineText(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const EConvertError&) {
        return 0;
    }
    if (ParseOutlineText(FormatOutlineText(outline)) != outline)
        std::abort();
    return 0;
}
