// Growable stream held in memory: the working buffer of style, picture and settings data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/stream.h"

namespace tavorin {

class TMemoryStream : public TStream {
  public:
    TMemoryStream() = default;

    std::size_t Read(void* buffer, std::size_t count) override;
    // Writing past the end grows the data; a gap before the position is filled with zeros.
    std::size_t Write(const void* buffer, std::size_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    // New bytes are zero; a position beyond the new end moves back to it.
    void SetSize(std::int64_t newSize) override;
    std::int64_t Size() override { return static_cast<std::int64_t>(FData.size()); }

    // Empties the stream and rewinds it.
    void Clear();
    // Replaces the contents with a copy of bytes and rewinds.
    void LoadFromBytes(std::span<const std::uint8_t> bytes);
    void LoadFromBytes(const void* data, std::size_t size);

    std::uint8_t* Data() { return FData.data(); }
    const std::uint8_t* Data() const { return FData.data(); }
    std::span<const std::uint8_t> Bytes() const { return FData; }

  private:
    void Grow(std::int64_t newSize);

    std::vector<std::uint8_t> FData;
    std::int64_t FPosition = 0;
};

}  // namespace tavorin
