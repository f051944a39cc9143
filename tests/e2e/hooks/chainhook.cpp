// A second system-wide hook for the hook tests: installed before the clock's, so it is called only when the
// clock's hook passes the event on. It counts the actions it sees in the process that received them.
#include <windows.h>

namespace {
HINSTANCE g_module;
HHOOK g_keyboard, g_mouse;
volatile LONG g_keyboardCount, g_mouseCount;
}  // namespace

extern "C" {

LRESULT CALLBACK ChainKeyboardProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION)
        InterlockedIncrement(&g_keyboardCount);
    return ::CallNextHookEx(g_keyboard, code, wParam, lParam);
}

LRESULT CALLBACK ChainMouseProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION)
        InterlockedIncrement(&g_mouseCount);
    return ::CallNextHookEx(g_mouse, code, wParam, lParam);
}

__declspec(dllexport) BOOL InstallChainHooks() {
    g_keyboard = ::SetWindowsHookExW(WH_KEYBOARD, ChainKeyboardProc, g_module, 0);
    g_mouse = ::SetWindowsHookExW(WH_MOUSE, ChainMouseProc, g_module, 0);
    return g_keyboard && g_mouse;
}

__declspec(dllexport) void RemoveChainHooks() {
    if (g_keyboard)
        ::UnhookWindowsHookEx(g_keyboard);
    if (g_mouse)
        ::UnhookWindowsHookEx(g_mouse);
    g_keyboard = g_mouse = nullptr;
}

__declspec(dllexport) void ChainCounts(LONG* keyboard, LONG* mouse) {
    *keyboard = g_keyboardCount;
    *mouse = g_mouseCount;
}

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH)
        g_module = module;
    return TRUE;
}
}
