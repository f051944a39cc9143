// Polling for a condition with a bound, for tests that watch other processes.
#pragma once
#include <windows.h>
#include <functional>
#include <source_location>

namespace tavorin::e2e {

// Says on stderr where a wait gave up, after how long, and the windows that were shown then, so that a failure
// explains itself (defined in e2e_util.cpp).
void ReportWaitGaveUp(const std::source_location& where, DWORD timeoutMs);

// Polls every 20 ms until the condition holds or timeoutMs passed; giving up is reported (ReportWaitGaveUp).
inline bool WaitUntil(const std::function<bool()>& condition,
                      DWORD timeoutMs,
                      const std::source_location& where = std::source_location::current()) {
    DWORD start = ::GetTickCount();
    for (;;) {
        if (condition())
            return true;
        if (::GetTickCount() - start > timeoutMs) {
            ReportWaitGaveUp(where, timeoutMs);
            return false;
        }
        ::Sleep(20);
    }
}

}  // namespace tavorin::e2e
