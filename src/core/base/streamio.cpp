// Little-endian values, wide strings and sized blocks on streams: the building blocks of every file format.
#include "base/streamio.h"

#include <bit>
#include <limits>
#include <vector>

#include "base/errors.h"

namespace tavorin {

namespace {

// Turns values into bytes and back by shifting, so the stored order is little-endian whatever the
// host uses. The public integer, real and bool functions are thin casts around two templates,
// which move all bytes of a value in one ReadBuffer or WriteBuffer call. Strings and blocks build
// on these: an int32 length goes first, and on reading it is checked against the bytes that remain
// before memory is sized from it.
template <typename T>
T ReadLittleEndian(TStream& stream) {
    std::uint8_t bytes[sizeof(T)];
    stream.ReadBuffer(bytes, sizeof(T));
    std::uint64_t value = 0;
    // The first byte is the lowest: 34 12 becomes 0x1234.
    for (std::size_t i = 0; i < sizeof(T); ++i)
        value |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    return static_cast<T>(value);
}

// The callers pass unsigned values, with signed and real ones converted first; each byte is then
// cut from the widened bits, lowest first.
template <typename T>
void WriteLittleEndian(TStream& stream, T value) {
    const auto bits = static_cast<std::uint64_t>(value);
    std::uint8_t bytes[sizeof(T)];
    for (std::size_t i = 0; i < sizeof(T); ++i)
        bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    stream.WriteBuffer(bytes, sizeof(T));
}

// Larger counts would turn negative in the int32 field, and the readers here treat a negative
// length as empty or as an error.
std::int32_t CheckedCount(std::size_t count) {
    if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw EStreamError("Block too large for its length field");
    return static_cast<std::int32_t>(count);
}

}  // namespace

// Signed values are read as the unsigned type of the same width and then cast, so the byte FF
// becomes -1.
std::int8_t ReadInt8(TStream& stream) {
    return static_cast<std::int8_t>(ReadLittleEndian<std::uint8_t>(stream));
}
std::uint8_t ReadUInt8(TStream& stream) {
    return ReadLittleEndian<std::uint8_t>(stream);
}
std::int16_t ReadInt16(TStream& stream) {
    return static_cast<std::int16_t>(ReadLittleEndian<std::uint16_t>(stream));
}
std::uint16_t ReadUInt16(TStream& stream) {
    return ReadLittleEndian<std::uint16_t>(stream);
}
std::int32_t ReadInt32(TStream& stream) {
    return static_cast<std::int32_t>(ReadLittleEndian<std::uint32_t>(stream));
}
std::uint32_t ReadUInt32(TStream& stream) {
    return ReadLittleEndian<std::uint32_t>(stream);
}
std::int64_t ReadInt64(TStream& stream) {
    return static_cast<std::int64_t>(ReadLittleEndian<std::uint64_t>(stream));
}
std::uint64_t ReadUInt64(TStream& stream) {
    return ReadLittleEndian<std::uint64_t>(stream);
}
float ReadFloat32(TStream& stream) {
    // Reinterprets the 32 bits as they are; a static_cast would convert the number instead.
    return std::bit_cast<float>(ReadLittleEndian<std::uint32_t>(stream));
}
double ReadFloat64(TStream& stream) {
    return std::bit_cast<double>(ReadLittleEndian<std::uint64_t>(stream));
}
bool ReadBool(TStream& stream) {
    return ReadLittleEndian<std::uint8_t>(stream) != 0;
}

void WriteInt8(TStream& stream, std::int8_t value) {
    WriteLittleEndian(stream, static_cast<std::uint8_t>(value));
}
void WriteUInt8(TStream& stream, std::uint8_t value) {
    WriteLittleEndian(stream, value);
}
void WriteInt16(TStream& stream, std::int16_t value) {
    WriteLittleEndian(stream, static_cast<std::uint16_t>(value));
}
void WriteUInt16(TStream& stream, std::uint16_t value) {
    WriteLittleEndian(stream, value);
}
void WriteInt32(TStream& stream, std::int32_t value) {
    WriteLittleEndian(stream, static_cast<std::uint32_t>(value));
}
void WriteUInt32(TStream& stream, std::uint32_t value) {
    WriteLittleEndian(stream, value);
}
void WriteInt64(TStream& stream, std::int64_t value) {
    WriteLittleEndian(stream, static_cast<std::uint64_t>(value));
}
void WriteUInt64(TStream& stream, std::uint64_t value) {
    WriteLittleEndian(stream, value);
}
void WriteFloat32(TStream& stream, float value) {
    WriteLittleEndian(stream, std::bit_cast<std::uint32_t>(value));
}
void WriteFloat64(TStream& stream, double value) {
    WriteLittleEndian(stream, std::bit_cast<std::uint64_t>(value));
}
void WriteBool(TStream& stream, bool value) {
    WriteLittleEndian(stream, static_cast<std::uint8_t>(value ? 1 : 0));
}

void WriteWideString(TStream& stream, const std::u16string& text) {
    // The count is in UTF-16 code units, so a surrogate pair counts as two. Text that is too long
    // throws here, before anything is written.
    WriteInt32(stream, CheckedCount(text.size()));
    std::vector<std::uint8_t> bytes(text.size() * 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Low byte first: "Ab" is stored as 41 00 62 00.
        bytes[2 * i] = static_cast<std::uint8_t>(text[i]);
        bytes[2 * i + 1] = static_cast<std::uint8_t>(text[i] >> 8);
    }
    stream.WriteBuffer(bytes.data(), bytes.size());
}

std::u16string ReadWideString(TStream& stream) {
    // Held as int64 so that it compares directly with the stream's remaining size.
    std::int64_t count = ReadInt32(stream);
    if (count <= 0)
        return {};
    // With a count of 10 and 7 bytes left, 3 characters are read and the odd byte stays unread.
    // The cut also keeps a damaged count from forcing a huge allocation.
    const std::int64_t wholeCharacters = stream.Remaining() / 2;
    if (count > wholeCharacters)
        count = wholeCharacters;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count) * 2);
    stream.ReadBuffer(bytes.data(), bytes.size());
    std::u16string text(static_cast<std::size_t>(count), u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return text;
}

void WriteSizedBlock(TStream& dest, const TMemoryStream& source) {
    const auto bytes = source.Bytes();
    // Checked before dest is moved, so a source that is too large leaves dest as it was.
    const std::int32_t length = CheckedCount(bytes.size());
    dest.Seek(0, soEnd);
    WriteInt32(dest, length);
    dest.WriteBuffer(bytes.data(), bytes.size());
}

void ReadSizedBlock(TMemoryStream& dest, TStream& source) {
    const std::int32_t length = ReadInt32(source);
    // Checked before dest is touched: the length comes from a file and may ask for gigabytes.
    if (length < 0 || length > source.Remaining())
        throw EStreamError("Sized block length beyond the end of the stream");
    // Clear also puts the position at 0, and SetSize then provides exactly length bytes for the
    // direct read below.
    dest.Clear();
    dest.SetSize(length);
    // Data() is taken only after SetSize, which may move the storage. Writing through the pointer
    // does not advance dest's position.
    source.ReadBuffer(dest.Data(), static_cast<std::size_t>(length));
    dest.SetPosition(0);
}

}  // namespace tavorin
