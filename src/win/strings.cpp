// Code-page conversions through the system, for text that crosses the Win32 boundary.
#include "strings.h"
#include <windows.h>

namespace tavorin::win {
namespace {

// Converts text between UTF-16 and the UTF-8 or ANSI code page by calling the system twice: once
// for the length, once to fill a string of exactly that size. Lengths are passed explicitly, so
// the views need no terminator and none is counted. Empty input skips the calls, because they
// treat a zero length as an error; a failed length call gives an empty string.
std::wstring ToWideCp(UINT cp, std::string_view s) {
    if (s.empty())
        return {};
    int n = ::MultiByteToWideChar(cp, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring out(n > 0 ? n : 0, L'\0');
    if (n > 0)
        ::MultiByteToWideChar(cp, 0, s.data(), static_cast<int>(s.size()), out.data(), n);
    return out;
}

}  // namespace

std::wstring Utf8ToWide(std::string_view s) {
    return ToWideCp(CP_UTF8, s);
}

std::string WideToUtf8(std::wstring_view s) {
    if (s.empty())
        return {};
    int n = ::WideCharToMultiByte(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? n : 0, '\0');
    if (n > 0)
        ::WideCharToMultiByte(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), out.data(), n, nullptr, nullptr);
    return out;
}

std::string WideToAnsi(std::wstring_view s, bool* lossless) {
    // Stays FALSE for empty text, which therefore counts as lossless; only the second call, which
    // converts, reports a substituted character.
    BOOL usedDefault = FALSE;
    std::string out;
    if (!s.empty()) {
        int n = ::WideCharToMultiByte(CP_ACP, 0, s.data(), static_cast<int>(s.size()), nullptr, 0, nullptr, nullptr);
        out.assign(n > 0 ? n : 0, '\0');
        if (n > 0)
            ::WideCharToMultiByte(CP_ACP, 0, s.data(), static_cast<int>(s.size()), out.data(), n, nullptr,
                                  &usedDefault);
    }
    if (lossless)
        *lossless = !usedDefault;
    return out;
}

std::wstring AnsiToWide(std::string_view s) {
    return ToWideCp(CP_ACP, s);
}

}  // namespace tavorin::win
