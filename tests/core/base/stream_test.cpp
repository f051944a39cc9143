// Tests of streams: memory stream behaviour, little-endian values, wide strings and sized blocks.
#include "base/memorystream.h"
#include "base/streamio.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/errors.h"

namespace tavorin {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Exercises a memory stream and the value, string and block functions built on top of it. Most
// tests load fixed bytes or write values, then compare the full contents and the position, since
// each reader must stop exactly where the next one starts. The damaged inputs show two policies: a
// string with a wrong count is cut to what is there, while a block with a wrong length throws.
Bytes Contents(const TMemoryStream& stream) {
    return Bytes(stream.Bytes().begin(), stream.Bytes().end());
}

// Callers read from the first byte straight away, so loading has to leave the position at 0.
TMemoryStream StreamOf(const Bytes& bytes) {
    TMemoryStream stream;
    stream.LoadFromBytes(bytes);
    return stream;
}

// Remembers the largest size anyone asked the stream to hold, to prove a bad length never reached an allocation.
class SizeRecordingStream : public TMemoryStream {
  public:
    void SetSize(std::int64_t newSize) override {
        // Recorded before the call is passed on, so a request that then throws is counted too.
        LargestRequest = std::max(LargestRequest, newSize);
        TMemoryStream::SetSize(newSize);
    }
    std::size_t Write(const void* buffer, std::size_t count) override {
        // A write needs room up to its end, so the position counts as well as the length.
        LargestRequest = std::max(LargestRequest, Position() + static_cast<std::int64_t>(count));
        return TMemoryStream::Write(buffer, count);
    }
    std::int64_t LargestRequest = 0;
};

TEST(MemoryStream, ReadStopsAtTheEndAndWritePastItFillsTheGapWithZeros) {
    TMemoryStream stream;
    // Moving past the end is allowed and adds nothing by itself; the gap is filled when the write
    // comes.
    stream.SetPosition(3);
    const std::uint8_t data[] = {7, 8};
    EXPECT_EQ(stream.Write(data, 2), 2u);
    EXPECT_EQ(Contents(stream), (Bytes{0, 0, 0, 7, 8}));

    stream.SetPosition(4);
    std::uint8_t out[4] = {};
    EXPECT_EQ(stream.Read(out, 4), 1u);
    EXPECT_EQ(out[0], 8);
    EXPECT_EQ(stream.Read(out, 4), 0u);
    stream.SetPosition(100);
    EXPECT_EQ(stream.Read(out, 4), 0u) << "beyond the end";
    // At position 100 of 5 bytes the answer is 0, not -95.
    EXPECT_EQ(stream.Remaining(), 0);
}

TEST(MemoryStream, SeekOriginsAndInvalidSeeks) {
    TMemoryStream stream = StreamOf({1, 2, 3, 4, 5});
    EXPECT_EQ(stream.Seek(-2, soEnd), 3);
    EXPECT_EQ(stream.Seek(1, soCurrent), 4);
    EXPECT_EQ(stream.Seek(0, soBeginning), 0);
    EXPECT_THROW(stream.Seek(-1, soBeginning), EStreamError);
    // 5 - 6 is -1, before the start.
    EXPECT_THROW(stream.Seek(-6, soEnd), EStreamError);
    // Adding the size of 5 to the largest int64 would overflow, which is undefined for signed
    // numbers, so it must be noticed before the sum is made.
    EXPECT_THROW(stream.Seek(std::numeric_limits<std::int64_t>::max(), soEnd), EStreamError);
}

TEST(MemoryStream, SetSizeTruncatesAndPullsThePositionBack) {
    TMemoryStream stream = StreamOf({1, 2, 3, 4, 5});
    stream.SetPosition(5);
    stream.SetSize(2);
    EXPECT_EQ(stream.Position(), 2);
    // Growing again must give zeros, not the 3 and 4 that were cut off.
    stream.SetSize(4);
    EXPECT_EQ(Contents(stream), (Bytes{1, 2, 0, 0}));
    EXPECT_THROW(stream.SetSize(-1), EStreamError);
    stream.Clear();
    EXPECT_EQ(stream.Size(), 0);
    EXPECT_EQ(stream.Position(), 0);
}

TEST(MemoryStream, ReadBufferAndWriteBufferDemandEverything) {
    TMemoryStream stream = StreamOf({1, 2, 3});
    std::uint8_t out[4];
    EXPECT_THROW(stream.ReadBuffer(out, 4), EStreamError);
    // The test does not rely on where the failed read left the position.
    stream.SetPosition(0);
    EXPECT_NO_THROW(stream.ReadBuffer(out, 3));
    EXPECT_NO_THROW(stream.ReadBuffer(out, 0)) << "nothing asked, nothing missing";
}

TEST(StreamCopy, CopiesExactlyTheCountFromTheSourcePosition) {
    Bytes big(40000);
    // The pattern repeats only every 256 bytes, so a chunk that is shifted or copied twice would
    // show up.
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<std::uint8_t>(i * 7);
    TMemoryStream source = StreamOf(big);
    source.SetPosition(5);
    TMemoryStream dest;
    // The copy starts at 5 and ends at 39995 of 40000.
    dest.CopyFrom(source, 39990);  // more than one internal chunk
    EXPECT_EQ(Contents(dest), Bytes(big.begin() + 5, big.end() - 5));
    EXPECT_THROW(dest.CopyFrom(source, 6), EStreamError) << "only five bytes remain";
    EXPECT_THROW(dest.CopyFrom(source, -1), EStreamError);
}

// -2 has a low byte of 0xFE and 0xFF above it, so the table shows both the byte order and the
// sign.
TEST(StreamValues, LittleEndianLayout) {
    TMemoryStream stream;
    WriteInt8(stream, -2);
    WriteUInt16(stream, 0x1234);
    WriteInt16(stream, -2);
    WriteInt32(stream, 0x01020304);
    WriteUInt32(stream, 0xFFFFFFFEu);
    WriteInt64(stream, -2);
    WriteFloat32(stream, 1.0f);
    WriteFloat64(stream, -2.0);
    WriteBool(stream, true);
    WriteBool(stream, false);
    const Bytes expected = {
        0xFE,                                            // int8 -2
        0x34, 0x12,                                      // uint16
        0xFE, 0xFF,                                      // int16 -2
        0x04, 0x03, 0x02, 0x01,                          // int32
        0xFE, 0xFF, 0xFF, 0xFF,                          // uint32
        0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  // int64 -2
        0x00, 0x00, 0x80, 0x3F,                          // float 1.0
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0,  // double -2.0
        0x01, 0x00,                                      // booleans
    };
    EXPECT_EQ(Contents(stream), expected);

    // The bytes carry no type marks, so values must be read in the order they were written. The
    // extra read at the end finds nothing and throws.
    stream.SetPosition(0);
    EXPECT_EQ(ReadInt8(stream), -2);
    EXPECT_EQ(ReadUInt16(stream), 0x1234);
    EXPECT_EQ(ReadInt16(stream), -2);
    EXPECT_EQ(ReadInt32(stream), 0x01020304);
    EXPECT_EQ(ReadUInt32(stream), 0xFFFFFFFEu);
    EXPECT_EQ(ReadInt64(stream), -2);
    EXPECT_EQ(ReadFloat32(stream), 1.0f);
    EXPECT_EQ(ReadFloat64(stream), -2.0);
    EXPECT_TRUE(ReadBool(stream));
    EXPECT_FALSE(ReadBool(stream));
    EXPECT_THROW(ReadUInt8(stream), EStreamError);
}

TEST(StreamValues, AnyNonzeroByteReadsAsTrue) {
    TMemoryStream stream = StreamOf({0x00, 0x01, 0x02, 0x80, 0xFF});
    const bool expected[] = {false, true, true, true, true};
    for (const bool e : expected)
        EXPECT_EQ(ReadBool(stream), e);
}

TEST(StreamValues, ShortValueThrows) {
    TMemoryStream stream = StreamOf({1, 2, 3});
    EXPECT_THROW(ReadInt32(stream), EStreamError);
}

// The count is in UTF-16 units, not characters or bytes: A, the accented e and a surrogate pair
// make 4, followed by 8 bytes of text.
TEST(WideString, WritesCountAndUtf16LeWithoutTerminator) {
    TMemoryStream stream;
    WriteWideString(stream, u"A\u00E9\U0001F600");
    EXPECT_EQ(Contents(stream), (Bytes{4, 0, 0, 0, 'A', 0, 0xE9, 0, 0x3D, 0xD8, 0x00, 0xDE}));
    stream.SetPosition(0);
    EXPECT_EQ(ReadWideString(stream), u"A\u00E9\U0001F600");
    EXPECT_EQ(stream.Position(), stream.Size());
}

// A negative count reads as empty text, and one that is too large is cut to the whole units that
// remain. With count 3 and five bytes left, two units are read and the odd byte stays unread at
// position 8. The huge count would overflow 32 bits if doubled to bytes.
TEST(WideString, ReadingDamagedCounts) {
    const struct {
        const char* name;
        Bytes bytes;
        std::u16string expected;
        std::int64_t endPosition;
    } cases[] = {
        {"zero count", {0, 0, 0, 0, 'x', 0}, u"", 4},
        {"negative count", {0xFF, 0xFF, 0xFF, 0xFF, 'x', 0}, u"", 4},
        {"most negative count", {0, 0, 0, 0x80, 'x', 0}, u"", 4},
        {"count beyond the end", {5, 0, 0, 0, 'a', 0, 'b', 0}, u"ab", 8},
        {"odd trailing byte", {3, 0, 0, 0, 'a', 0, 'b', 0, 'c'}, u"ab", 8},
        {"huge count", {0xFF, 0xFF, 0xFF, 0x7F, 'a', 0}, u"a", 6},
        {"nothing after the count", {9, 0, 0, 0}, u"", 4},
        {"exact count leaves the rest", {1, 0, 0, 0, 'a', 0, 'b', 0}, u"a", 6},
    };
    for (const auto& c : cases) {
        TMemoryStream stream = StreamOf(c.bytes);
        EXPECT_EQ(ReadWideString(stream), c.expected) << c.name;
        EXPECT_EQ(stream.Position(), c.endPosition) << c.name;
    }
}

// A wrong count is tolerated, but fewer than four bytes for the count itself is an error.
TEST(WideString, MissingCountThrows) {
    TMemoryStream stream = StreamOf({1, 0});
    EXPECT_THROW(ReadWideString(stream), EStreamError);
}

// A block is a 32-bit little-endian length followed by that many bytes.
TEST(SizedBlock, WriteAppendsAtTheEndOfTheDestination) {
    TMemoryStream dest = StreamOf({0xAA, 0xBB});
    dest.SetPosition(0);  // must not overwrite what is there
    TMemoryStream source = StreamOf({1, 2, 3});
    source.SetPosition(2);  // the whole source is written, whatever its position
    WriteSizedBlock(dest, source);
    EXPECT_EQ(Contents(dest), (Bytes{0xAA, 0xBB, 3, 0, 0, 0, 1, 2, 3}));
}

TEST(SizedBlock, EmptySourceWritesExactlyTheLength) {
    TMemoryStream dest;
    TMemoryStream source;
    WriteSizedBlock(dest, source);
    EXPECT_EQ(Contents(dest), (Bytes{0, 0, 0, 0}));
}

// Four length bytes and three data bytes put the source at 7, leaving 0x55 for the next reader.
// The six old bytes of the destination disappear, even though the block is shorter.
TEST(SizedBlock, RoundTripReplacesAndRewindsTheDestination) {
    TMemoryStream source = StreamOf({3, 0, 0, 0, 7, 8, 9, 0x55});
    TMemoryStream dest = StreamOf({1, 1, 1, 1, 1, 1});
    dest.SetPosition(6);
    ReadSizedBlock(dest, source);
    EXPECT_EQ(Contents(dest), (Bytes{7, 8, 9}));
    EXPECT_EQ(dest.Position(), 0);
    EXPECT_EQ(source.Position(), 7) << "the source stops right after the block";

    TMemoryStream empty = StreamOf({0, 0, 0, 0});
    // A length of zero is valid and empties the destination.
    ReadSizedBlock(dest, empty);
    EXPECT_EQ(dest.Size(), 0);
}

// The length must be compared with the bytes that remain before the destination is resized or
// written. Otherwise a length of 0x7FFFFFFF would ask for about 2 GB with only two bytes behind
// it.
TEST(SizedBlock, BadLengthsFailBeforeAnythingIsAllocated) {
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"negative", {0xFF, 0xFF, 0xFF, 0xFF, 1, 2}},
        {"most negative", {0, 0, 0, 0x80, 1, 2}},
        {"one more than remains", {3, 0, 0, 0, 1, 2}},
        {"largest int32", {0xFF, 0xFF, 0xFF, 0x7F, 1, 2}},
        {"length cut short", {3, 0}},
    };
    for (const auto& c : cases) {
        TMemoryStream source = StreamOf(c.bytes);
        SizeRecordingStream dest;
        // Loading must not go through the recorded SetSize or Write, or the expected 0 would
        // already be 2.
        dest.LoadFromBytes(Bytes{9, 9});
        EXPECT_THROW(ReadSizedBlock(dest, source), EStreamError) << c.name;
        EXPECT_EQ(dest.LargestRequest, 0) << c.name;
        EXPECT_EQ(Contents(dest), (Bytes{9, 9})) << c.name << ": the destination is left as it was";
    }
}

TEST(SizedBlock, LengthIsCheckedAgainstTheSourcePositionNotItsSize) {
    // Eight bytes in all, but only two after the length: a length of 3 must fail.
    TMemoryStream source = StreamOf({0xEE, 0xEE, 3, 0, 0, 0, 1, 2});
    // Skips the two leading bytes so that the length field is read from offset 2.
    source.SetPosition(2);
    TMemoryStream dest;
    EXPECT_THROW(ReadSizedBlock(dest, source), EStreamError);
}

}  // namespace
}  // namespace tavorin
