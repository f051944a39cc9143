// Little-endian values, wide strings and sized blocks on streams: the building blocks of every file format.
#pragma once

#include <cstdint>
#include <string>

#include "base/memorystream.h"
#include "base/stream.h"

namespace tavorin {

// Each read throws EStreamError when the stream ends before the value does.
std::int8_t ReadInt8(TStream& stream);
std::uint8_t ReadUInt8(TStream& stream);
std::int16_t ReadInt16(TStream& stream);
std::uint16_t ReadUInt16(TStream& stream);
std::int32_t ReadInt32(TStream& stream);
std::uint32_t ReadUInt32(TStream& stream);
std::int64_t ReadInt64(TStream& stream);
std::uint64_t ReadUInt64(TStream& stream);
float ReadFloat32(TStream& stream);
double ReadFloat64(TStream& stream);
// One byte; any nonzero value is true.
bool ReadBool(TStream& stream);

void WriteInt8(TStream& stream, std::int8_t value);
void WriteUInt8(TStream& stream, std::uint8_t value);
void WriteInt16(TStream& stream, std::int16_t value);
void WriteUInt16(TStream& stream, std::uint16_t value);
void WriteInt32(TStream& stream, std::int32_t value);
void WriteUInt32(TStream& stream, std::uint32_t value);
void WriteInt64(TStream& stream, std::int64_t value);
void WriteUInt64(TStream& stream, std::uint64_t value);
void WriteFloat32(TStream& stream, float value);
void WriteFloat64(TStream& stream, double value);
// One byte, 0 or 1.
void WriteBool(TStream& stream, bool value);

// int32 character count, then the UTF-16LE code units, no terminator.
void WriteWideString(TStream& stream, const std::u16string& text);
// A count that is not positive gives an empty string; one that reaches beyond the end of the stream is cut to
// the whole characters that remain.
std::u16string ReadWideString(TStream& stream);

// Moves dest to its end, writes the source size as int32 and then the whole source from its beginning.
// The source's position is left alone.
void WriteSizedBlock(TStream& dest, const TMemoryStream& source);
// Reads an int32 length L and the L bytes after it into dest, which is emptied first and rewound afterwards.
// A negative L or one beyond the bytes that remain throws EStreamError before anything is allocated.
void ReadSizedBlock(TMemoryStream& dest, TStream& source);

}  // namespace tavorin
