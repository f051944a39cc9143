// A library of no use: tests plant copies of it under the names of system libraries, to see which file a load
// of that name takes.
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) {
    return TRUE;
}
