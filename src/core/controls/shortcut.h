// Keyboard shortcuts of menu items and hints, and accelerator letters of captions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavorin {

// The key's virtual-key code in the low byte and the modifiers above.
using TShortCut = std::uint16_t;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
constexpr TShortCut scNone = 0;

constexpr TShortCut ShortCut(std::uint8_t virtualKey, TShortCut modifiers) {
    return static_cast<TShortCut>(virtualKey | modifiers);
}

// Such as "Ctrl+Shift+S" or "Del"; empty for no shortcut or a key without a name.
std::u16string ShortCutToText(TShortCut shortCut);

// The character after the caption's accelerator sign "&" ("&&" stands for a plain "&"); none without one.
std::optional<char16_t> AcceleratorChar(std::u16string_view caption);

// A hint with its shortcut: "%s (%s)" when there is shortcut text, else the hint alone.
std::u16string HintWithShortCut(std::u16string_view hint, std::u16string_view shortCutText);

}  // namespace tavorin
