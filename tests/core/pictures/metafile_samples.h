// Minimal metafiles made in memory: an enhanced metafile and a placeable Windows metafile, both empty drawings.
#pragma once

#include <cstdint>
#include <vector>

namespace tavorin::test {

namespace mfdetail {

inline void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace mfdetail

// Header record with the frame in hundredths of a millimetre, then the end-of-file record.
inline std::vector<std::uint8_t> MakeEmf(std::int32_t frameRight, std::int32_t frameBottom) {
    using mfdetail::Put;
    std::vector<std::uint8_t> out;
    Put(out, 1, 4);               // EMR_HEADER
    Put(out, 88, 4);              // record size
    for (int v : {0, 0, 99, 99})  // bounds in device pixels
        Put(out, static_cast<std::uint32_t>(v), 4);
    for (int v : {0, 0, frameRight, frameBottom})
        Put(out, static_cast<std::uint32_t>(v), 4);
    Put(out, 0x464D4520, 4);  // " EMF"
    Put(out, 0x10000, 4);     // version
    Put(out, 88 + 20, 4);     // total bytes
    Put(out, 2, 4);           // records
    Put(out, 1, 2);           // handles
    Put(out, 0, 2);
    Put(out, 0, 4);  // description
    Put(out, 0, 4);
    Put(out, 0, 4);                      // palette entries
    for (int v : {1024, 768, 320, 240})  // reference device pixels and millimetres
        Put(out, static_cast<std::uint32_t>(v), 4);
    Put(out, 14, 4);  // EMR_EOF
    Put(out, 20, 4);
    Put(out, 0, 4);
    Put(out, 16, 4);
    Put(out, 20, 4);
    return out;
}

// Placeable header with a bounding box in units of 1/unitsPerInch inch, then an empty Windows metafile.
inline std::vector<std::uint8_t> MakePlaceableWmf(std::int16_t right, std::int16_t bottom, std::uint16_t unitsPerInch) {
    using mfdetail::Put;
    std::vector<std::uint8_t> out;
    Put(out, 0x9AC6CDD7, 4);
    Put(out, 0, 2);
    for (std::int16_t v : {std::int16_t{0}, std::int16_t{0}, right, bottom})
        Put(out, static_cast<std::uint16_t>(v), 2);
    Put(out, unitsPerInch, 2);
    Put(out, 0, 4);
    std::uint16_t checksum = 0;
    for (std::size_t i = 0; i < 20; i += 2)
        checksum ^= static_cast<std::uint16_t>(out[i] | (out[i + 1] << 8));
    Put(out, checksum, 2);
    Put(out, 1, 2);      // memory metafile
    Put(out, 9, 2);      // header words
    Put(out, 0x300, 2);  // version
    Put(out, 9 + 3, 4);  // size in words
    Put(out, 0, 2);      // objects
    Put(out, 3, 4);      // largest record
    Put(out, 0, 2);
    Put(out, 3, 4);  // end-of-file record
    Put(out, 0, 2);
    return out;
}

}  // namespace tavorin::test
