// Conversions between the kit's wide strings and the core's UTF-16 strings (both 16-bit here).
#pragma once
#include <string>
#include <string_view>

namespace tavorin::win {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide characters are UTF-16 code units");

inline std::wstring ToWide(std::u16string_view s) {
    return std::wstring(reinterpret_cast<const wchar_t*>(s.data()), s.size());
}
inline std::u16string ToU16(std::wstring_view s) {
    return std::u16string(reinterpret_cast<const char16_t*>(s.data()), s.size());
}
std::wstring Utf8ToWide(std::string_view s);
std::string WideToUtf8(std::wstring_view s);
// Text in the ANSI code page; *lossless is false when a character had no ANSI form.
std::string WideToAnsi(std::wstring_view s, bool* lossless = nullptr);
std::wstring AnsiToWide(std::string_view s);

}  // namespace tavorin::win
