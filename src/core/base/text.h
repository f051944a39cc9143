// Text conversions of the core: UTF-8/UTF-16, ASCII case folding, text-file decoding and line splitting.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavorin {

// Invalid input (bad UTF-8 sequences, unpaired surrogates) becomes U+FFFD; these never throw.
std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);

// Each byte is the code point of the same value.
std::u16string Latin1ToUtf16(std::string_view bytes);

// Compares ignoring the case of the ASCII letters only, as file extensions and switches are compared.
bool SameText(std::u16string_view a, std::u16string_view b);

// Turns bytes of the ANSI code page into UTF-16; the Windows layer supplies the real code page.
using TAnsiDecoder = std::function<std::u16string(std::string_view)>;

// Decodes a text file: a byte-order mark selects UTF-16LE, UTF-16BE or UTF-8 (and is dropped); without one the
// bytes go through ansiDecoder (Latin-1 when it is empty). The first NUL character ends the text; an odd trailing
// byte of UTF-16 is dropped.
std::u16string DecodeText(std::string_view bytes, const TAnsiDecoder& ansiDecoder = {});
inline std::u16string DecodeText(std::span<const std::uint8_t> bytes, const TAnsiDecoder& ansiDecoder = {}) {
    return DecodeText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), ansiDecoder);
}

// Splits at CR LF, LF or CR. A line end at the very end does not start another line, so "" gives no lines
// and "a\r\n" gives one.
std::vector<std::u16string> SplitLines(std::u16string_view text);

}  // namespace tavorin
