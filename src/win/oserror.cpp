// System error texts.
#include "oserror.h"
#include <string>
#include "strings.h"

namespace tavorin::win {

// Fetches Windows' text for an error code and throws it as an exception. FormatMessageW allocates
// the buffer here, so the text is copied out before LocalFree; a code without text falls back to
// its number.
std::wstring SystemErrorText(DWORD code) {
    wchar_t* buffer = nullptr;
    const DWORD n =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = n > 0 && buffer ? std::wstring(buffer, n) : std::wstring();
    if (buffer)
        ::LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' '))
        text.pop_back();
    if (text.empty())
        text = L"System error " + std::to_wstring(code);
    return text;
}

EOSError::EOSError(DWORD code) : EError(ToU16(SystemErrorText(code))), FCode(code) {}

// Must directly follow the failed call, since further system calls can replace the last error.
void RaiseLastOSError() {
    throw EOSError(::GetLastError());
}

}  // namespace tavorin::win
