// The 48-byte block shared by the hook library and the clock, and the hook procedures' recording rules.
// Header-only on purpose: the hook library compiles it in without linking the core, and every function is
// allocation-free, so it is safe inside the hook procedures that run in every process receiving input.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tavorin {

inline constexpr char16_t kShareBlockName[] = u"$$$TAVORIN_SHARE$$$";
inline constexpr std::uint32_t kShareBlockSize = 48;

// Kinds of the last recorded input.
inline constexpr std::uint32_t kInputKindKeyboard = 1;
inline constexpr std::uint32_t kInputKindMouse = 2;

// A mouse position counts as input once it lies this far from the last recorded one on either axis.
inline constexpr std::int64_t kMouseMoveThreshold = 4;

// A 64-bit tick kept as two 32-bit halves: writers store the low half first and the high half as 0, so a
// reader in another process sees at worst the previous or the new tick, never a torn value.
struct TTickHalves {
    std::uint32_t Low;
    std::uint32_t High;
};

#pragma pack(push, 1)
// Handles are stored in 32 bits: window and hook handles are 32-bit significant on every Windows.
struct TShareBlock {
    std::int32_t RefCount;
    std::uint8_t Watching;
    std::uint8_t Reserved1[3];
    std::uint32_t LastInputKind;
    std::uint32_t Reserved2;
    TTickHalves LastInputTime;
    std::uint16_t LastKey;
    std::int32_t LastMouseX;
    std::int32_t LastMouseY;
    std::uint16_t Reserved3;
    std::uint32_t KeyboardHook;
    std::uint32_t MouseHook;
    std::uint32_t AppWindow;
};
#pragma pack(pop)

static_assert(sizeof(TShareBlock) == kShareBlockSize);
static_assert(offsetof(TShareBlock, RefCount) == 0);
static_assert(offsetof(TShareBlock, Watching) == 4);
static_assert(offsetof(TShareBlock, Reserved1) == 5);
static_assert(offsetof(TShareBlock, LastInputKind) == 8);
static_assert(offsetof(TShareBlock, Reserved2) == 12);
static_assert(offsetof(TShareBlock, LastInputTime) == 16);
static_assert(offsetof(TShareBlock, LastKey) == 24);
static_assert(offsetof(TShareBlock, LastMouseX) == 26);
static_assert(offsetof(TShareBlock, LastMouseY) == 30);
static_assert(offsetof(TShareBlock, Reserved3) == 34);
static_assert(offsetof(TShareBlock, KeyboardHook) == 36);
static_assert(offsetof(TShareBlock, MouseHook) == 40);
static_assert(offsetof(TShareBlock, AppWindow) == 44);

// Other processes change the block at any time, so every access goes through a volatile view.
using TShareView = volatile TShareBlock;

inline void WriteLastInputTime(TShareView& block, std::uint32_t tick) {
    block.LastInputTime.Low = tick;
    block.LastInputTime.High = 0;
}

inline std::int64_t ReadLastInputTime(const TShareView& block) {
    const std::uint64_t low = block.LastInputTime.Low;
    const std::uint64_t high = block.LastInputTime.High;
    return static_cast<std::int64_t>((high << 32) | low);
}

// A process's first attach finds a block it created: all zero with one holder; later attaches count up.
inline void AttachShareBlock(TShareView& block, bool created) {
    if (created) {
        volatile std::uint8_t* bytes = reinterpret_cast<volatile std::uint8_t*>(&block);
        for (std::uint32_t i = 0; i < kShareBlockSize; ++i)
            bytes[i] = 0;
        block.RefCount = 1;
    } else {
        block.RefCount = block.RefCount + 1;
    }
}

// True when this was the last holder.
inline bool DetachShareBlock(TShareView& block) {
    const std::int32_t left = block.RefCount - 1;
    block.RefCount = left;
    return left == 0;
}

// The keyboard hook's record: only actions (code 0) while watching. readTick is called only when recording.
template <typename ReadTick>
bool RecordKeyboardInput(TShareView& block, int code, std::uint64_t virtualKey, ReadTick readTick) {
    if (code != 0 || block.Watching == 0)
        return false;
    block.LastInputKind = kInputKindKeyboard;
    WriteLastInputTime(block, readTick());
    block.LastKey = static_cast<std::uint16_t>(virtualKey);
    return true;
}

// The mouse hook's record: a position counts once it moved the threshold away from the last recorded one,
// so slow creeping adds up and a click without movement records nothing.
template <typename ReadTick>
bool RecordMouseInput(TShareView& block, int code, std::int32_t x, std::int32_t y, ReadTick readTick) {
    if (code != 0 || block.Watching == 0)
        return false;
    const std::int64_t dx = static_cast<std::int64_t>(x) - block.LastMouseX;
    const std::int64_t dy = static_cast<std::int64_t>(y) - block.LastMouseY;
    if (dx < kMouseMoveThreshold && -dx < kMouseMoveThreshold && dy < kMouseMoveThreshold && -dy < kMouseMoveThreshold)
        return false;
    block.LastInputKind = kInputKindMouse;
    WriteLastInputTime(block, readTick());
    block.LastMouseX = x;
    block.LastMouseY = y;
    return true;
}

}  // namespace tavorin
