// Finding the clock's windows and driving a started copy.
#include "clockcopy.h"
#include "e2e/waituntil.h"

namespace tavorin::e2e {

namespace {

// Finds a process's top-level windows by class and drives a started clock until it exits. One
// enumeration serves both the count and the first match. ClockCopy polls these lookups:
// WaitRunning fills in main and app, and Quit fails until app is set.
struct Count {
    DWORD pid;
    const wchar_t* cls;
    int n;
    HWND first;
};

BOOL CALLBACK CountProc(HWND wnd, LPARAM lp) {
    auto* c = reinterpret_cast<Count*>(lp);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(wnd, &pid);
    if (pid != c->pid)
        return TRUE;
    wchar_t name[64];
    if (c->cls && (!::GetClassNameW(wnd, name, 64) || wcscmp(name, c->cls) != 0))
        return TRUE;
    if (c->n++ == 0)
        c->first = wnd;
    return TRUE;
}

Count Enumerate(DWORD pid, const wchar_t* className) {
    Count c{pid, className, 0, nullptr};
    ::EnumWindows(&CountProc, reinterpret_cast<LPARAM>(&c));
    return c;
}

}  // namespace

int CountWindows(DWORD pid, const wchar_t* className) {
    return Enumerate(pid, className).n;
}

HWND WindowOf(DWORD pid, const wchar_t* className) {
    return Enumerate(pid, className).first;
}

bool TavorinMutexExists() {
    // SYNCHRONIZE opens the mutex without acquiring it. The handle must be closed again, since an
    // open one would itself keep the mutex in existence.
    HANDLE h = ::OpenMutexW(SYNCHRONIZE, FALSE, L"Tavorin Mutex");
    if (!h)
        return false;
    ::CloseHandle(h);
    return true;
}

bool NoClockLeft() {
    return WaitUntil([] { return !::FindWindowW(L"TMainForm", nullptr) && !TavorinMutexExists(); }, 5000);
}

bool PostRequest(HWND app, WPARAM code) {
    return ::PostMessageW(app, ::RegisterWindowMessageW(L"WM_TAVORIN"), code, 0) != FALSE;
}

void PressKey(WORD vk) {
    INPUT in[2] = {};
    for (int i = 0; i < 2; ++i) {
        in[i].type = INPUT_KEYBOARD;
        in[i].ki.wVk = vk;
        in[i].ki.wScan = static_cast<WORD>(::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    }
    in[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, in, sizeof(INPUT));
}

ClockCopy::ClockCopy(const std::wstring& args) : process_(BinDir() + L"Tavorin.exe", args) {}

bool ClockCopy::WaitRunning(BlockView& block) {
    bool ok = WaitUntil(
        [&] {
            main = WindowOf(Pid(), L"TMainForm");
            app = WindowOf(Pid(), L"TavorinApplication");
            // The block stores the handle in 32 bits, so app is narrowed the same way before
            // comparing.
            return main && app && block->AppWindow == static_cast<std::uint32_t>(reinterpret_cast<ULONG_PTR>(app));
        },
        kClockTimeout);
    // Keeps an earlier sighting; main itself is overwritten by each poll.
    hadMainWindow_ = hadMainWindow_ || main != nullptr;
    return ok;
}

long ClockCopy::WaitEnd(DWORD timeoutMs) {
    DWORD start = ::GetTickCount();
    for (;;) {
        // Sampled before each 20 ms wait, so a window that opens and closes between two samples
        // goes unnoticed.
        if (WindowOf(Pid(), L"TMainForm"))
            hadMainWindow_ = true;
        DWORD code = 0;
        if (process_.WaitExit(20, &code))
            return static_cast<long>(code);
        // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 gives 32
        // ms.
        if (::GetTickCount() - start > timeoutMs)
            return -1;
    }
}

bool ClockCopy::Quit() {
    return app && PostRequest(app, 4) && WaitEnd() == 0;
}

}  // namespace tavorin::e2e
