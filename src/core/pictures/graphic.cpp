// Base of the picture classes: one graphic in its own file format, its size and its pixels.
#include "pictures/graphic.h"

#include <new>

#include "base/errors.h"

namespace tavorin {

void TGraphic::LoadFromStream(TStream& stream) {
    const std::int64_t count = stream.Remaining();
    std::vector<std::uint8_t> bytes;
    try {
        bytes.resize(static_cast<std::size_t>(count));
    } catch (const std::bad_alloc&) {
        throw EStreamError("Out of memory while reading picture data");
    }
    stream.ReadBuffer(bytes.data(), bytes.size());
    LoadFromBytes(bytes);
}

void TGraphic::SaveToStream(TStream& stream) const {
    const std::vector<std::uint8_t> bytes = SaveToBytes();
    stream.WriteBuffer(bytes.data(), bytes.size());
}

}  // namespace tavorin
