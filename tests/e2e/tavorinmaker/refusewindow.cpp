// A CBT hook that refuses to create the editor's main window in the one thread it is set on: the test's way to
// make CreateWindowEx fail inside the real program.
#include <windows.h>

namespace {
HINSTANCE g_module;
}  // namespace

extern "C" {

LRESULT CALLBACK RefuseProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        const CREATESTRUCTW* cs = reinterpret_cast<const CBT_CREATEWNDW*>(lParam)->lpcs;
        if (!IS_INTRESOURCE(cs->lpszClass) && ::lstrcmpW(cs->lpszClass, L"TClockStyleForm") == 0)
            return 1;
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// Sets the hook on a thread of another process; the system loads this library there.
__declspec(dllexport) BOOL RefuseEditorWindow(DWORD threadId) {
    return ::SetWindowsHookExW(WH_CBT, RefuseProc, g_module, threadId) != nullptr;
}

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH)
        g_module = module;
    return TRUE;
}
}
