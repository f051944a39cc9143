/* For bench/saver-memory.sh: asks the running clock for its screen saver (request 2 of "WM_TAVORIN", as a second
   copy started with /SCRSAVE does) once for every line read from standard input, without the cost of starting a
   copy each time. Prints "posted" or "no clock" after each line. */
#include <stdio.h>
#include <windows.h>

int main(void) {
    const UINT request = RegisterWindowMessageW(L"WM_TAVORIN");
    char line[64];
    setvbuf(stdout, NULL, _IONBF, 0);
    while (fgets(line, sizeof line, stdin)) {
        HWND app = FindWindowW(L"TavorinApplication", NULL);
        if (app && PostMessageW(app, request, 2, 0))
            puts("posted");
        else
            puts("no clock");
    }
    return 0;
}
