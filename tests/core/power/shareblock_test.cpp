// Tests of the shared block: attach counting, the hooks' recording rules and the idle time read from it.
#include "power/shareblock.h"

#include <cstdint>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

#include "power/idletime.h"

namespace tavorin {
namespace {

// Fields of the packed block are read by value: a reference to one may be misaligned.
template <typename T>
T Value(T field) {
    return field;
}

class ShareBlockTest : public ::testing::Test {
  protected:
    // Every field set to a recognisable nonzero pattern, as a block left over from earlier use.
    void SetUp() override { std::memset(&block_, 0xA5, sizeof(block_)); }
    // Compares the raw bytes of the whole block, so a write to any field shows up, including ones
    // that a test does not name.
    bool SameBytes(const TShareBlock& other) const { return std::memcmp(&block_, &other, sizeof(block_)) == 0; }
    std::uint8_t Byte(std::size_t offset) const { return reinterpret_cast<const std::uint8_t*>(&block_)[offset]; }

    TShareBlock block_;
    // Refers to block_ itself: the functions under test work through the view, and the tests read
    // the result straight from the block.
    TShareView& view_ = block_;
    int tickReads_ = 0;
    std::uint32_t tick_ = 5000;
    std::uint32_t Tick() {
        ++tickReads_;
        return tick_;
    }
};

TEST_F(ShareBlockTest, FirstAttachZeroesTheBlockAndLaterAttachesCount) {
    AttachShareBlock(view_, true);
    EXPECT_EQ(Value(block_.RefCount), 1);
    // The count takes up the first four bytes, so the zero check starts behind it. With the 0xA5
    // fill, a byte that was left out would be noticed.
    for (std::size_t i = 4; i < kShareBlockSize; ++i)
        EXPECT_EQ(Byte(i), 0) << "offset " << i;
    EXPECT_EQ(Byte(0), 1);

    block_.AppWindow = 0x10020;
    AttachShareBlock(view_, false);
    EXPECT_EQ(Value(block_.RefCount), 2);
    EXPECT_EQ(Value(block_.AppWindow), 0x10020u) << "an existing block keeps its contents";

    // Two attaches need two detaches: going from 2 to 1 gives false, and the one that reaches 0
    // gives true.
    EXPECT_FALSE(DetachShareBlock(view_));
    EXPECT_TRUE(DetachShareBlock(view_));
    EXPECT_EQ(Value(block_.RefCount), 0);
}

TEST_F(ShareBlockTest, LastInputTimeIsTwoLittleEndianHalvesWithTheHighOneCleared) {
    // The upper half still holds the 0xA5 pattern, so it must be written as zero too, or the
    // 64-bit value read back would be huge.
    WriteLastInputTime(view_, 0x11223344u);
    const std::uint8_t expected[8] = {0x44, 0x33, 0x22, 0x11, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Byte(16 + i), expected[i]) << "byte " << i;
    EXPECT_EQ(ReadLastInputTime(view_), 0x11223344);
}

TEST_F(ShareBlockTest, KeyboardRecordsActionsWhileWatching) {
    block_.Watching = 1;
    EXPECT_TRUE(RecordKeyboardInput(view_, 0, 0xABCD0051u, [&] { return Tick(); }));
    EXPECT_EQ(Value(block_.LastInputKind), kInputKindKeyboard);
    EXPECT_EQ(Value(block_.LastKey), 0x0051) << "cut to 16 bits";
    EXPECT_EQ(ReadLastInputTime(view_), 5000);
}

TEST_F(ShareBlockTest, NothingIsRecordedForOtherCodesOrWhileNotWatching) {
    const struct {
        std::uint8_t watching;
        int code;
    } cases[] = {{0, 0}, {1, 3 /* a message only peeked at */}, {1, -1}, {1, 1}};
    for (const auto& c : cases) {
        // Restores the pattern by hand, because the fixture runs SetUp once per test and not once
        // per row.
        SetUp();
        block_.Watching = c.watching;
        const TShareBlock before = block_;
        EXPECT_FALSE(RecordKeyboardInput(view_, c.code, 'Q', [&] { return Tick(); }));
        // This point is far from the one the pattern leaves in the block, so distance cannot be
        // the reason that nothing is recorded.
        EXPECT_FALSE(RecordMouseInput(view_, c.code, 1000, 1000, [&] { return Tick(); }));
        EXPECT_TRUE(SameBytes(before)) << "watching " << int(c.watching) << " code " << c.code;
    }
    EXPECT_EQ(tickReads_, 0) << "the tick is read only when recording";
}

TEST_F(ShareBlockTest, MouseCountsOnlyAMoveOfFourPixelsFromTheLastRecordedPoint) {
    block_.Watching = 1;
    block_.LastMouseX = 98;
    block_.LastMouseY = 97;
    block_.LastInputKind = 0;
    // Each row starts from the point the previous one left. The axes are judged separately: 3
    // pixels on both is no input, although the diagonal is longer than 4. Small moves do not shift
    // the reference, so they can add up to a recorded one.
    const struct {
        std::int32_t x, y;
        bool recorded;
        std::int32_t recordedX, recordedY;
    } steps[] = {
        {100, 100, false, 98, 97},  // 2 and 3 pixels away: no input
        {102, 97, true, 102, 97},   // X moved by 4 from the recorded point
        {102, 97, false, 102, 97},  // a click without movement
        {99, 94, false, 102, 97},   // 3 back on both axes
        {99, 93, true, 99, 93},     // Y moved by 4
        {95, 93, true, 95, 93},     // X moved by -4
    };
    for (const auto& s : steps) {
        // A new tick for each step shows which step wrote the time: the second one stores 5020,
        // and the steps that are not recorded leave it alone.
        tick_ += 10;
        EXPECT_EQ(RecordMouseInput(view_, 0, s.x, s.y, [&] { return Tick(); }), s.recorded) << s.x << "," << s.y;
        EXPECT_EQ(Value(block_.LastMouseX), s.recordedX);
        EXPECT_EQ(Value(block_.LastMouseY), s.recordedY);
        if (s.recorded) {
            EXPECT_EQ(Value(block_.LastInputKind), kInputKindMouse);
            EXPECT_EQ(ReadLastInputTime(view_), tick_);
        }
    }
}

TEST_F(ShareBlockTest, MouseDistancesAtTheCoordinateLimitsDoNotOverflow) {
    block_.Watching = 1;
    block_.LastMouseX = std::numeric_limits<std::int32_t>::min();
    block_.LastMouseY = 0;
    // The distance is 4294967295, which needs more than 32 bits; wrapped to 32 bits it would be -1
    // and pass for a move below four pixels. The next call makes the same move backwards.
    EXPECT_TRUE(RecordMouseInput(view_, 0, std::numeric_limits<std::int32_t>::max(), 0, [&] { return Tick(); }));
    EXPECT_TRUE(RecordMouseInput(view_, 0, std::numeric_limits<std::int32_t>::min(), 0, [&] { return Tick(); }));
}

TEST_F(ShareBlockTest, IdleTimeWidensAcrossTheTickWrap) {
    WriteLastInputTime(view_, 0xFFFFFFFFu - 295);  // 296 below 2^32
    // The tick has wrapped, so the idle time is 296 up to the wrap plus 200 after it. The second
    // pair below has no wrap and is a plain difference.
    EXPECT_EQ(InputIdleTime(view_, 200), 496);
    WriteLastInputTime(view_, 1000);
    EXPECT_EQ(InputIdleTime(view_, 1500), 500);
}

}  // namespace
}  // namespace tavorin
