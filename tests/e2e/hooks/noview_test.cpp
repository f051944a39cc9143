// The hook library in a process where the shared block could not be mapped: its exports do nothing and its hook
// procedures, called for this process's input while the clock's hooks are installed, only pass events on.
#include <gtest/gtest.h>
#include <windows.h>
#include "e2e/blockview.h"
#include "e2e/e2e_util.h"
#include "e2e/waituntil.h"

using namespace tavorin;
using namespace tavorin::e2e;

namespace {

constexpr DWORD kTimeout = 60000;  // a bound only: a 32-bit clock under emulation takes seconds to start

LONG g_keys, g_moves;

LRESULT CALLBACK TargetProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_KEYDOWN)
        ++g_keys;
    if (msg == WM_MOUSEMOVE)
        ++g_moves;
    return ::DefWindowProcW(wnd, msg, wp, lp);
}

bool PumpUntil(const std::function<bool()>& condition) {
    DWORD start = ::GetTickCount();
    for (;;) {
        MSG m;
        while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&m);
            ::DispatchMessageW(&m);
        }
        if (condition())
            return true;
        if (::GetTickCount() - start > 5000)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

TEST(JorbekWithoutBlock, ExportsDoNothingAndHookProceduresOnlyPassEventsOn) {
    ASSERT_TRUE(WaitUntil([] { return !ShareBlockExists(); }, 5000)) << "another process still holds the block";
    // An object of another kind under the block's name makes the mapping fail in this process only.
    HANDLE squatter = ::CreateEventW(nullptr, TRUE, FALSE, ShareBlockName());
    ASSERT_NE(squatter, nullptr);
    HMODULE jorbek = ::LoadLibraryW((BinDir() + L"Jorbek.dll").c_str());
    ASSERT_NE(jorbek, nullptr);
    ::CloseHandle(squatter);
    reinterpret_cast<void (*)()>(::GetProcAddress(jorbek, "HookKM"))();
    reinterpret_cast<void (*)()>(::GetProcAddress(jorbek, "UnhookKM"))();
    EXPECT_FALSE(ShareBlockExists()) << "the exports touched a block they do not hold";

    HMODULE chain = ::LoadLibraryW((BinDir() + L"hooks_chain.dll").c_str());
    ASSERT_NE(chain, nullptr);
    ASSERT_TRUE(reinterpret_cast<BOOL (*)()>(::GetProcAddress(chain, "InstallChainHooks"))());
    auto counts = reinterpret_cast<void (*)(LONG*, LONG*)>(::GetProcAddress(chain, "ChainCounts"));

    RunningProgram clock(BinDir() + L"Tavorin.exe", L"");
    BlockView block;
    ASSERT_TRUE(WaitUntil([&] { return block->KeyboardHook && block->MouseHook && block->Watching; }, kTimeout));

    WNDCLASSW wc{};
    wc.lpfnWndProc = TargetProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"NoViewTarget";
    ::RegisterClassW(&wc);
    HWND target = ::CreateWindowExW(WS_EX_TOPMOST, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 400,
                                    nullptr, nullptr, wc.hInstance, nullptr);
    // The clock's first show may take the foreground after ours: wait for its window first.
    EXPECT_NE(WaitForWindow(clock.ProcessId(), L"TMainForm", nullptr, kTimeout), nullptr);

    // A key that another process's window took instead is recorded there, through its own view; such an attempt
    // is repeated with the target in the foreground again and fresh figures from before it.
    LONG keyboardBefore = 0, mouseBefore = 0;
    TShareBlock before{};
    INPUT in[2] = {};
    in[0].type = INPUT_KEYBOARD;
    in[0].ki.wVk = 'K';
    in[1].type = INPUT_MOUSE;
    in[1].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    bool arrived = false;
    for (int attempt = 0; attempt < 3 && !arrived; ++attempt) {
        ::SetForegroundWindow(target);
        ::SetFocus(target);
        PumpUntil([&] { return ::GetForegroundWindow() == target; });
        counts(&keyboardBefore, &mouseBefore);
        before = block.Snapshot();
        // A new place each time, so the move is a move.
        const int x = 300 - 20 * attempt;
        in[0].ki.dwFlags = 0;
        in[1].mi.dx = x * 65536 / ::GetSystemMetrics(SM_CXSCREEN) + 1;
        in[1].mi.dy = x * 65536 / ::GetSystemMetrics(SM_CYSCREEN) + 1;
        const LONG keys = g_keys, moves = g_moves;
        ASSERT_EQ(::SendInput(2, in, sizeof(INPUT)), 2u);
        arrived = PumpUntil([&] { return g_keys > keys && g_moves > moves; });
        in[0].ki.dwFlags = KEYEVENTF_KEYUP;
        ::SendInput(1, in, sizeof(INPUT));
    }
    EXPECT_TRUE(arrived) << "the input did not arrive";

    LONG keyboardAfter, mouseAfter;
    counts(&keyboardAfter, &mouseAfter);
    EXPECT_GT(keyboardAfter, keyboardBefore);
    EXPECT_GT(mouseAfter, mouseBefore);
    const TShareBlock after = block.Snapshot();
    EXPECT_EQ(after.LastInputKind, before.LastInputKind) << "this process has no view to record into";
    EXPECT_EQ(ReadLastInputTime(*block), static_cast<std::int64_t>(before.LastInputTime.Low));

    ::DestroyWindow(target);
    ::PostMessageW(reinterpret_cast<HWND>(static_cast<ULONG_PTR>(block->AppWindow)),
                   ::RegisterWindowMessageW(L"WM_TAVORIN"), 4, 0);
    DWORD code = 99;
    EXPECT_TRUE(clock.WaitExit(kTimeout, &code));
    EXPECT_EQ(code, 0u);
    reinterpret_cast<void (*)()>(::GetProcAddress(chain, "RemoveChainHooks"))();
}

}  // namespace
