// Polling for a condition with a bound, for tests that watch other processes.
#pragma once
#include <windows.h>
#include <functional>

namespace tavorin::e2e {

// Polls every 20 ms until the condition holds or timeoutMs passed.
inline bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    DWORD start = ::GetTickCount();
    for (;;) {
        if (condition())
            return true;
        if (::GetTickCount() - start > timeoutMs)
            return false;
        ::Sleep(20);
    }
}

}  // namespace tavorin::e2e
