// Abstract byte stream with a position, the base of memory streams here and file streams in the Windows layer.
#include "base/stream.h"

#include <algorithm>

#include "base/errors.h"

namespace tavorin {

std::int64_t TStream::Size() {
    const std::int64_t position = Seek(0, soCurrent);
    const std::int64_t size = Seek(0, soEnd);
    Seek(position, soBeginning);
    return size;
}

std::int64_t TStream::Remaining() {
    const std::int64_t rest = Size() - Position();
    return rest > 0 ? rest : 0;
}

void TStream::ReadBuffer(void* buffer, std::size_t count) {
    if (count != 0 && Read(buffer, count) != count)
        throw EStreamError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, std::size_t count) {
    if (count != 0 && Write(buffer, count) != count)
        throw EStreamError("Stream write error");
}

void TStream::CopyFrom(TStream& source, std::int64_t count) {
    if (count < 0)
        throw EStreamError("Stream read error");
    // A bounded buffer: the count may come from a file and is only trusted as far as the source delivers.
    constexpr std::int64_t kChunk = 16 * 1024;
    unsigned char buffer[kChunk];
    while (count > 0) {
        const auto part = static_cast<std::size_t>(std::min(count, kChunk));
        source.ReadBuffer(buffer, part);
        WriteBuffer(buffer, part);
        count -= static_cast<std::int64_t>(part);
    }
}

}  // namespace tavorin
