// The input hook library: exports that install and remove the system-wide hooks.
#include <windows.h>

extern "C" {

__declspec(dllexport) void WINAPI HookKM() {}
__declspec(dllexport) void WINAPI UnhookKM() {}

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) {
    return TRUE;
}
}
