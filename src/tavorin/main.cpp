// Entry point of the clock.
#include <windows.h>
#include "app/startup.h"
#include "shell.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    tavorin::win::LimitLibrarySearchToSystemFolder();
    return tavorin::RunTavorin();
}
