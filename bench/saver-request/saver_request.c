/* For bench/saver-memory.sh: asks the running clock for its screen saver (request 2 of "WM_TAVORIN", as a second
   copy started with /SCRSAVE does) once for every line read from standard input, without the cost of starting a
   copy each time. Prints "posted" or "no clock" after each line; a line "count" instead prints the clock's
   windows (top-level and their descendants), its GDI and USER objects and its handles, as Windows counts them. */
#include <stdio.h>
#include <string.h>
#include <windows.h>

static DWORD g_pid;
static int g_windows;

static BOOL CALLBACK CountChild(HWND wnd, LPARAM unused) {
    (void)wnd;
    (void)unused;
    ++g_windows;
    return TRUE;
}

static BOOL CALLBACK CountTop(HWND wnd, LPARAM unused) {
    DWORD pid = 0;
    (void)unused;
    GetWindowThreadProcessId(wnd, &pid);
    if (pid == g_pid) {
        ++g_windows;
        EnumChildWindows(wnd, CountChild, 0);
    }
    return TRUE;
}

static void PrintCounts(HWND app) {
    HANDLE process;
    DWORD handles = 0, gdi = 0, user = 0;
    g_pid = 0;
    g_windows = 0;
    GetWindowThreadProcessId(app, &g_pid);
    EnumWindows(CountTop, 0);
    process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, g_pid);
    if (process) {
        GetProcessHandleCount(process, &handles);
        gdi = GetGuiResources(process, GR_GDIOBJECTS);
        user = GetGuiResources(process, GR_USEROBJECTS);
        CloseHandle(process);
    }
    printf("windows %d gdi %lu user %lu handles %lu\n", g_windows, gdi, user, handles);
}

int main(void) {
    const UINT request = RegisterWindowMessageW(L"WM_TAVORIN");
    char line[64];
    setvbuf(stdout, NULL, _IONBF, 0);
    while (fgets(line, sizeof line, stdin)) {
        HWND app = FindWindowW(L"TavorinApplication", NULL);
        if (app && strncmp(line, "count", 5) == 0)
            PrintCounts(app);
        else if (app && PostMessageW(app, request, 2, 0))
            puts("posted");
        else
            puts("no clock");
    }
    return 0;
}
