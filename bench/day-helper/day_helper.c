/* For bench/day.sh: looks at and reaches into the running clock from inside its Wine session, one command a line
   on standard input, one line of answer each (so the script can bound every wait itself); a line that starts with
   a number has its answer start with the same number, so an answer that came too late is told from the next:
     post N          posts request N of "WM_TAVORIN" to the clock: "posted" or "no clock"
     stats           "pid P handles H gdi G user U answers yes|no MS table T windows W": the clock's handle count,
                     its GDI and USER objects, whether its window answered WM_NULL within 5 s (and how long it
                     took), its entries in the system's handle table, and its windows (top-level and child)
     dialog          "dialog PAGE" while the settings dialog is shown, else "no dialog"
     page N          moves the dialog to page N with the arrow keys on its tabs: "page N" or "page stuck at M"
     click TEXT      clicks the dialog's control captioned TEXT: "clicked" or "no control"
     checked TEXT    "1" or "0" for the dialog's check box or radio item TEXT
     state           "topmost 0|1 parent CLASS" of the clock window
     reminders       the number of reminder windows shown
     close-reminders closes them: "N closed"
     windows         the shown top-level windows of the clock's process, "class "title"; ..." */
#include <windows.h>

#include <commctrl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

static DWORD clock_pid(void) {
    HWND app = FindWindowW(L"TavorinApplication", NULL);
    DWORD pid = 0;
    if (app)
        GetWindowThreadProcessId(app, &pid);
    return pid;
}

struct find {
    DWORD pid;
    const wchar_t* cls;   /* prefix of the class name, or NULL */
    const wchar_t* title; /* exact title, or NULL */
    HWND found;
    int count;
    wchar_t* list;
    size_t room;
};

static BOOL CALLBACK find_top(HWND wnd, LPARAM lp) {
    struct find* f = (struct find*)lp;
    DWORD pid = 0;
    wchar_t cls[128] = L"", title[128] = L"";
    GetWindowThreadProcessId(wnd, &pid);
    if (pid != f->pid || !IsWindowVisible(wnd))
        return TRUE;
    GetClassNameW(wnd, cls, 128);
    GetWindowTextW(wnd, title, 128);
    if (f->list) {
        size_t used = wcslen(f->list);
        if (used + 300 < f->room)
            swprintf(f->list + used, f->room - used, L"%ls \"%ls\"; ", cls, title);
        return TRUE;
    }
    if (f->cls && wcsncmp(cls, f->cls, wcslen(f->cls)) != 0)
        return TRUE;
    if (f->title && wcscmp(title, f->title) != 0)
        return TRUE;
    if (!f->found)
        f->found = wnd;
    ++f->count;
    return TRUE;
}

static HWND top_window(const wchar_t* cls, const wchar_t* title, int* count) {
    struct find f = {clock_pid(), cls, title, NULL, 0, NULL, 0};
    if (f.pid)
        EnumWindows(find_top, (LPARAM)&f);
    if (count)
        *count = f.count;
    return f.found;
}

static HWND clock_window(void) {
    return top_window(NULL, L"Clock", NULL);
}

static HWND options_dialog(void) {
    return top_window(L"TOptionsForm", L"Settings", NULL);
}

struct child {
    const wchar_t* text;
    HWND found;
};

static BOOL CALLBACK find_child(HWND wnd, LPARAM lp) {
    struct child* c = (struct child*)lp;
    wchar_t text[256] = L"";
    SendMessageW(wnd, WM_GETTEXT, 256, (LPARAM)text);
    if (wcscmp(text, c->text) == 0) {
        c->found = wnd;
        return FALSE;
    }
    return TRUE;
}

static HWND dialog_control(const wchar_t* text) {
    HWND dialog = options_dialog();
    struct child c = {text, NULL};
    if (dialog)
        EnumChildWindows(dialog, find_child, (LPARAM)&c);
    return c.found;
}

static int active_page(HWND dialog) {
    HWND tabs = FindWindowExW(dialog, NULL, WC_TABCONTROLW, NULL);
    return tabs ? (int)SendMessageW(tabs, TCM_GETCURSEL, 0, 0) : -1;
}

/* As the options tests do it: arrow keys on the tabs, each move waited for (within 2 s). */
static int show_page(HWND dialog, int page) {
    HWND tabs = FindWindowExW(dialog, NULL, WC_TABCONTROLW, NULL);
    int tries, waited;
    if (!tabs)
        return -1;
    for (tries = 0; tries < 10 && active_page(dialog) != page; ++tries) {
        int before = active_page(dialog);
        WPARAM key = before < page ? VK_RIGHT : VK_LEFT;
        PostMessageW(tabs, WM_KEYDOWN, key, 1);
        PostMessageW(tabs, WM_KEYUP, key, 0xC0000001);
        for (waited = 0; waited < 40 && active_page(dialog) == before; ++waited)
            Sleep(50);
    }
    return active_page(dialog);
}

/* The process's handles from the system's handle table (Wine answers GetProcessHandleCount with 0), or -1. */
typedef struct {
    ULONG pid;
    UCHAR type, flags;
    USHORT value;
    PVOID object;
    ACCESS_MASK access;
} handle_entry;
typedef LONG(WINAPI* query_system_fn)(int, PVOID, ULONG, PULONG);

static long table_handles(DWORD pid) {
    static char* buffer;
    static ULONG size = 1 << 20;
    query_system_fn query = (query_system_fn)(void*)GetProcAddress(GetModuleHandleW(L"ntdll.dll"),
                                                                    "NtQuerySystemInformation");
    ULONG i, count, needed = 0;
    long mine = 0;
    LONG status;
    if (!query)
        return -1;
    for (;;) {
        if (!buffer && !(buffer = (char*)malloc(size)))
            return -1;
        status = query(16 /* SystemHandleInformation */, buffer, size, &needed);
        if (status != (LONG)0xC0000004 /* STATUS_INFO_LENGTH_MISMATCH */ || size >= (64u << 20))
            break;
        free(buffer);
        buffer = NULL;
        size *= 2;
    }
    if (status != 0)
        return -1;
    count = *(ULONG*)buffer;
    for (i = 0; i < count; ++i)
        if (((handle_entry*)(buffer + sizeof(ULONG_PTR)))[i].pid == pid)
            ++mine;
    return mine;
}

/* Windows of the process, top-level and child: what of its USER objects can be counted from outside. */
struct windows_count {
    DWORD pid;
    long count;
};

static BOOL CALLBACK count_child(HWND wnd, LPARAM lp) {
    (void)wnd;
    ++((struct windows_count*)lp)->count;
    return TRUE;
}

static BOOL CALLBACK count_top(HWND wnd, LPARAM lp) {
    struct windows_count* c = (struct windows_count*)lp;
    DWORD pid = 0;
    GetWindowThreadProcessId(wnd, &pid);
    if (pid == c->pid) {
        ++c->count;
        EnumChildWindows(wnd, count_child, lp);
    }
    return TRUE;
}

static void stats(void) {
    DWORD pid = clock_pid(), handles = 0, gdi = 0, user = 0;
    DWORD_PTR result = 0;
    HWND wnd = clock_window();
    HANDLE process;
    DWORD t0, t1;
    BOOL answered = FALSE;
    if (!pid) {
        puts("no clock");
        return;
    }
    process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, pid);
    if (process) {
        if (!GetProcessHandleCount(process, &handles))
            handles = (DWORD)-1;
        gdi = GetGuiResources(process, GR_GDIOBJECTS);
        user = GetGuiResources(process, GR_USEROBJECTS);
        CloseHandle(process);
    }
    if (!wnd)
        wnd = FindWindowW(L"TavorinApplication", NULL);
    t0 = GetTickCount();
    answered = SendMessageTimeoutW(wnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, 5000, &result) != 0;
    t1 = GetTickCount();
    {
        struct windows_count windows = {pid, 0};
        EnumWindows(count_top, (LPARAM)&windows);
        printf("pid %lu handles %ld gdi %lu user %lu answers %s %lu table %ld windows %ld\n", (unsigned long)pid,
               (long)handles, (unsigned long)gdi, (unsigned long)user, answered ? "yes" : "no",
               (unsigned long)(t1 - t0), table_handles(pid), windows.count);
    }
}

static BOOL CALLBACK close_reminder(HWND wnd, LPARAM lp) {
    wchar_t cls[64] = L"";
    if (IsWindowVisible(wnd) && GetClassNameW(wnd, cls, 64) && wcsncmp(cls, L"TShowRmdForm", 12) == 0) {
        PostMessageW(wnd, WM_CLOSE, 0, 0);
        ++*(int*)lp;
    }
    return TRUE;
}

int main(void) {
    const UINT request = RegisterWindowMessageW(L"WM_TAVORIN");
    char line[512];
    wchar_t arg[512];
    setvbuf(stdout, NULL, _IONBF, 0);
    while (fgets(line, sizeof line, stdin)) {
        char* command = line;
        char* space;
        line[strcspn(line, "\r\n")] = 0;
        if (*command >= '0' && *command <= '9') {
            char* id = command;
            command += strspn(command, "0123456789");
            if (*command == ' ')
                *command++ = 0;
            printf("%s ", id);
        }
        space = strchr(command, ' ');
        arg[0] = 0;
        if (space) {
            *space = 0;
            MultiByteToWideChar(CP_UTF8, 0, space + 1, -1, arg, 512);
        }
        if (strcmp(command, "post") == 0) {
            HWND app = FindWindowW(L"TavorinApplication", NULL);
            puts(app && PostMessageW(app, request, (WPARAM)_wtoi(arg), 0) ? "posted" : "no clock");
        } else if (strcmp(command, "stats") == 0) {
            stats();
        } else if (strcmp(command, "dialog") == 0) {
            HWND dialog = options_dialog();
            if (dialog)
                printf("dialog %d\n", active_page(dialog));
            else
                puts("no dialog");
        } else if (strcmp(command, "page") == 0) {
            HWND dialog = options_dialog();
            int want = _wtoi(arg), got = dialog ? show_page(dialog, want) : -1;
            if (got == want)
                printf("page %d\n", got);
            else
                printf("page stuck at %d\n", got);
        } else if (strcmp(command, "click") == 0) {
            HWND control = dialog_control(arg);
            if (control)
                PostMessageW(control, BM_CLICK, 0, 0);
            puts(control ? "clicked" : "no control");
        } else if (strcmp(command, "checked") == 0) {
            HWND control = dialog_control(arg);
            puts(control && SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? "1" : "0");
        } else if (strcmp(command, "state") == 0) {
            HWND wnd = clock_window();
            wchar_t cls[64] = L"none";
            HWND parent = wnd ? GetAncestor(wnd, GA_PARENT) : NULL;
            if (parent && parent != GetDesktopWindow())
                GetClassNameW(parent, cls, 64);
            else if (parent)
                wcscpy(cls, L"desktop");
            if (wnd)
                printf("topmost %d parent %ls\n", (GetWindowLongW(wnd, GWL_EXSTYLE) & WS_EX_TOPMOST) ? 1 : 0, cls);
            else
                puts("no clock window");
        } else if (strcmp(command, "reminders") == 0) {
            int count = 0;
            top_window(L"TShowRmdForm", NULL, &count);
            printf("%d\n", count);
        } else if (strcmp(command, "close-reminders") == 0) {
            int closed = 0;
            EnumWindows(close_reminder, (LPARAM)&closed);
            printf("%d closed\n", closed);
        } else if (strcmp(command, "windows") == 0) {
            static wchar_t list[8192];
            struct find f = {clock_pid(), NULL, NULL, NULL, 0, list, 8192};
            list[0] = 0;
            if (f.pid)
                EnumWindows(find_top, (LPARAM)&f);
            printf("%ls\n", f.pid ? (list[0] ? list : L"(none shown)") : L"(no clock)");
        } else {
            puts("unknown command");
        }
    }
    return 0;
}
