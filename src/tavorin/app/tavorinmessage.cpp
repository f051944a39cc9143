// Registration and posting of the clock's request message.
#include "app/tavorinmessage.h"

namespace tavorin {

UINT WM_TAVORIN = 0;

void RegisterTavorinMessage() {
    WM_TAVORIN = ::RegisterWindowMessageW(L"WM_TAVORIN");
}

bool PostTavorinRequest(HWND appWindow, TTavorinRequest code) {
    return ::PostMessageW(appWindow, WM_TAVORIN, code, 0) != FALSE;
}

}  // namespace tavorin
