// Abstract byte stream with a position, the base of memory streams here and file streams in the Windows layer.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tavorin {

enum TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream {
  public:
    TStream() = default;
    TStream(const TStream&) = delete;
    TStream& operator=(const TStream&) = delete;
    virtual ~TStream() = default;

    // Return the bytes actually moved, which may be fewer than asked at the end of the data.
    virtual std::size_t Read(void* buffer, std::size_t count) = 0;
    virtual std::size_t Write(const void* buffer, std::size_t count) = 0;
    // Returns the new position; a position before the start throws EStreamError.
    virtual std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) = 0;
    // Truncates or extends the data.
    virtual void SetSize(std::int64_t newSize) = 0;
    virtual std::int64_t Size();

    std::int64_t Position() { return Seek(0, soCurrent); }
    void SetPosition(std::int64_t position) { Seek(position, soBeginning); }
    // Bytes from the position to the end (0 when the position lies beyond the end).
    std::int64_t Remaining();

    // Exactly count bytes or EStreamError.
    void ReadBuffer(void* buffer, std::size_t count);
    void WriteBuffer(const void* buffer, std::size_t count);
    // Copies exactly count bytes from the source's position to this stream's position, or throws EStreamError.
    void CopyFrom(TStream& source, std::int64_t count);

  protected:
    // Concrete streams may be moved (a memory stream returned from a function); copying is never meant.
    TStream(TStream&&) = default;
    TStream& operator=(TStream&&) = default;
};

}  // namespace tavorin
