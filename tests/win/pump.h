// Message pumps for the tests that drive real windows and timers without the application object.
// Every loop is bounded in time, the inner one too: when handling a message takes longer than a timer's
// period (a slow or emulated machine), the queue never empties.
#pragma once
#include <windows.h>

#include <functional>

namespace tavorin::win::test {

// Handles this thread's messages until done() holds or boundMs passed; returns done().
inline bool PumpMessagesUntil(const std::function<bool()>& done, DWORD boundMs) {
    const DWORD start = ::GetTickCount();
    MSG msg;
    for (;;) {
        while (::GetTickCount() - start < boundMs && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        if (done())
            return true;
        if (::GetTickCount() - start >= boundMs)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

// Handles this thread's messages for a while: for checks that something does not happen meanwhile, and for
// pictures that settle.
inline void PumpMessagesFor(DWORD milliseconds) {
    PumpMessagesUntil([] { return false; }, milliseconds);
}

}  // namespace tavorin::win::test
