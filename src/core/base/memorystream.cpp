// Growable stream held in memory: the working buffer of style, picture and settings data.
#include "base/memorystream.h"

#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

#include "base/errors.h"

namespace tavorin {

// Holds the bytes in FData and the current place in FPosition, which may lie past the end but is
// never negative. Read and Write start at FPosition and advance it by the bytes moved. Write and
// SetSize enlarge the data through Grow, so a failed allocation reaches the caller as
// EStreamError.
std::size_t TMemoryStream::Read(void* buffer, std::size_t count) {
    const std::int64_t size = Size();
    if (FPosition >= size || count == 0)
        return 0;
    const auto available = static_cast<std::uint64_t>(size - FPosition);
    // With 10 bytes, position 7 and count 5, three bytes are available, so n is 3; ReadBuffer
    // turns such a short count into an exception.
    const std::size_t n = count < available ? count : static_cast<std::size_t>(available);
    std::memcpy(buffer, FData.data() + FPosition, n);
    FPosition += static_cast<std::int64_t>(n);
    return n;
}

std::size_t TMemoryStream::Write(const void* buffer, std::size_t count) {
    if (count == 0)
        return 0;
    // Compared by subtraction because FPosition + count could overflow int64.
    if (count > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max() - FPosition))
        throw EStreamError("Stream write error");
    const std::int64_t end = FPosition + static_cast<std::int64_t>(count);
    // Growing must come before the copy: it may move the storage, and if it throws, the position
    // is still unchanged.
    if (end > Size())
        Grow(end);
    std::memcpy(FData.data() + FPosition, buffer, count);
    FPosition = end;
    return count;
}

std::int64_t TMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    std::int64_t base = 0;
    switch (origin) {
        case soBeginning:
            base = 0;
            break;
        case soCurrent:
            base = FPosition;
            break;
        case soEnd:
            base = Size();
            break;
    }
    // Split by sign so that neither side overflows, given that base is never negative. Seeking
    // past the end is accepted and leaves the data size alone.
    if ((offset < 0 && base + offset < 0) || (offset > 0 && base > std::numeric_limits<std::int64_t>::max() - offset))
        throw EStreamError("Invalid stream seek");
    FPosition = base + offset;
    return FPosition;
}

void TMemoryStream::SetSize(std::int64_t newSize) {
    if (newSize < 0)
        throw EStreamError("Invalid stream size");
    if (newSize > Size())
        Grow(newSize);
    else
        FData.resize(static_cast<std::size_t>(newSize));
    if (FPosition > newSize)
        FPosition = newSize;
}

void TMemoryStream::Clear() {
    FData.clear();
    // clear() alone would keep the capacity.
    FData.shrink_to_fit();
    FPosition = 0;
}

void TMemoryStream::LoadFromBytes(std::span<const std::uint8_t> bytes) {
    FData.assign(bytes.begin(), bytes.end());
    FPosition = 0;
}

void TMemoryStream::LoadFromBytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    LoadFromBytes(std::span<const std::uint8_t>(bytes, size));
}

void TMemoryStream::Grow(std::int64_t newSize) {
    // Memory that cannot be had is a stream error, as the callers of the stream layer expect.
    if (static_cast<std::uint64_t>(newSize) > FData.max_size())
        throw EStreamError("Out of memory while expanding memory stream");
    try {
        FData.resize(static_cast<std::size_t>(newSize));
    } catch (const std::bad_alloc&) {
        throw EStreamError("Out of memory while expanding memory stream");
    } catch (const std::length_error&) {
        throw EStreamError("Out of memory while expanding memory stream");
    }
}

}  // namespace tavorin
