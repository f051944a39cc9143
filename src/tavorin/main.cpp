// Entry point of the clock.
#include <windows.h>
#include "app/startup.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    return tavorin::RunTavorin();
}
