// Starting programs and finding their windows for end-to-end tests.
#include "e2e_util.h"
#include "waituntil.h"

#include <shlobj.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace tavorin::e2e {

// Keeps a started program under a process handle that its object owns, and polls the desktop until
// the window a test needs turns up. The started program's id can be handed to WaitForWindow, which
// walks the top-level windows with a Search record. A wait that gives up returns false or null
// and, short WaitExit polls aside, writes the process state and the windows to stderr through
// DescribeProcess and DescribeWindows. The remaining helpers stand apart: they render a drawing
// callback into memory, count pixels by colour and clear the clock's stored settings.
std::wstring BinDir() {
    wchar_t buf[MAX_PATH];
    DWORD n = ::GetModuleFileNameW(nullptr, buf, MAX_PATH);
    std::wstring path(buf, n);
    // The + 1 keeps the trailing backslash, so a file name can be appended directly: C:\t\a.exe
    // gives C:\t\.
    return path.substr(0, path.find_last_of(L'\\') + 1);
}

RunningProgram::RunningProgram(const std::wstring& exe, const std::wstring& args) {
    std::wstring cmd = L"\"" + exe + L"\"" + (args.empty() ? L"" : L" " + args);
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    // Wine now and then fails to bring up a new process's Unix side and answers ERROR_INTERNAL_ERROR; that start
    // is tried again (and said), while any other error is the test's to see at once.
    for (int attempt = 1;; ++attempt) {
        // CreateProcessW may write into the command line, so it gets the string's own mutable
        // buffer. The quotes around exe keep a path with spaces together as the program's first
        // argument.
        if (::CreateProcessW(exe.c_str(), cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
            ::CloseHandle(pi.hThread);
            process_ = pi.hProcess;
            pid_ = pi.dwProcessId;
            return;
        }
        // Read before the printing below, whose own system calls could replace the error.
        const DWORD error = ::GetLastError();
        // A test that starts nothing says so.
        std::fwprintf(stderr, L"RunningProgram: cannot start %ls: error %lu (try %d)\n", cmd.c_str(),
                      static_cast<unsigned long>(error), attempt);
        std::fflush(stderr);
        // At most three tries, with a 500 ms pause after the first and the second.
        if (error != ERROR_INTERNAL_ERROR || attempt == 3)
            return;
        ::Sleep(500);
    }
}

RunningProgram::~RunningProgram() {
    if (!process_)
        return;
    // A wait of 0 ms only asks whether the program still runs. TerminateProcess returns before the
    // process is gone, hence the second wait, limited to 5 seconds.
    if (::WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
        ::TerminateProcess(process_, 99);
        ::WaitForSingleObject(process_, 5000);
    }
    ::CloseHandle(process_);
}

// The exit code is written only when true is returned. The handle stays open, so a caller can poll
// repeatedly.
bool RunningProgram::WaitExit(DWORD timeoutMs, DWORD* code) {
    if (!process_) {
        std::fwprintf(stderr, L"WaitExit: the program never started\n");
        return false;
    }
    if (::WaitForSingleObject(process_, timeoutMs) != WAIT_OBJECT_0) {
        // A real wait that gives up says what is left (a short poll in a loop does not).
        if (timeoutMs >= 1000) {
            std::fwprintf(stderr, L"WaitExit: %ls after %lu ms; windows:\n%ls", DescribeProcess(ProcessId()).c_str(),
                          static_cast<unsigned long>(timeoutMs), DescribeWindows(ProcessId()).c_str());
            std::fflush(stderr);
        }
        return false;
    }
    if (code)
        ::GetExitCodeProcess(process_, code);
    return true;
}

namespace {
// A pid of 0 and a null cls or title each match anything; visible false accepts hidden and shown
// windows alike.
struct Search {
    DWORD pid;
    const wchar_t* cls;
    const wchar_t* title;
    bool visible;
    HWND found;
};

// Returning TRUE moves on to the next window and FALSE ends the enumeration, so found is the first
// match.
BOOL CALLBACK Match(HWND wnd, LPARAM lp) {
    auto* s = reinterpret_cast<Search*>(lp);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(wnd, &pid);
    if ((s->pid && pid != s->pid) || (s->visible && !::IsWindowVisible(wnd)))
        return TRUE;
    wchar_t buf[256];
    // The window may vanish during the enumeration; a failed GetClassNameW must then be caught
    // before buf is compared.
    if (s->cls && (!::GetClassNameW(wnd, buf, 256) || wcscmp(buf, s->cls) != 0))
        return TRUE;
    if (s->title) {
        ::GetWindowTextW(wnd, buf, 256);
        if (wcscmp(buf, s->title) != 0)
            return TRUE;
    }
    s->found = wnd;
    return FALSE;
}

BOOL CALLBACK CollectTopLevel(HWND wnd, LPARAM lp) {
    reinterpret_cast<std::vector<HWND>*>(lp)->push_back(wnd);
    return TRUE;
}
}  // namespace

std::wstring DescribeProcess(DWORD pid) {
    if (!pid)
        return L"any process";
    std::wstring text = L"process " + std::to_wstring(pid);
    // An ended process can still be opened while someone holds a handle to it, as RunningProgram
    // does until its destructor, so its exit code can be reported.
    HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    DWORD code = 0;
    if (!process)
        return text + L" (gone, or never started)";
    if (::GetExitCodeProcess(process, &code))
        text += code == STILL_ACTIVE ? L" (running)" : L" (ended with exit code " + std::to_wstring(code) + L")";
    ::CloseHandle(process);
    return text;
}

// With pid 0 only shown windows are listed, since no window belongs to process 0.
std::wstring DescribeWindows(DWORD pid) {
    std::vector<HWND> all;
    ::EnumWindows(&CollectTopLevel, reinterpret_cast<LPARAM>(&all));
    std::wstring text;
    for (HWND wnd : all) {
        DWORD owner = 0;
        ::GetWindowThreadProcessId(wnd, &owner);
        const bool shown = ::IsWindowVisible(wnd);
        // The whole desktop is many hidden helper windows: name the shown ones and the process's own.
        if (!shown && owner != pid)
            continue;
        wchar_t cls[128] = L"", title[128] = L"";
        ::GetClassNameW(wnd, cls, 128);
        ::GetWindowTextW(wnd, title, 128);
        text += L"  [" + std::wstring(cls) + L"] \"" + title + L"\" pid " + std::to_wstring(owner) +
                (shown ? L"" : L" hidden") + L"\n";
    }
    return text.empty() ? L"  (none)\n" : text;
}

void ReportWaitGaveUp(const std::source_location& where, DWORD timeoutMs) {
    std::fwprintf(stderr, L"WaitUntil at %hs:%u gave up after %lu ms; shown windows:\n%ls", where.file_name(),
                  static_cast<unsigned>(where.line()), static_cast<unsigned long>(timeoutMs),
                  DescribeWindows(0).c_str());
    std::fflush(stderr);
}

HWND WaitForWindow(DWORD pid, const wchar_t* className, const wchar_t* title, DWORD timeoutMs, bool visible) {
    DWORD start = ::GetTickCount();
    for (;;) {
        Search s{pid, className, title, visible, nullptr};
        ::EnumWindows(&Match, reinterpret_cast<LPARAM>(&s));
        if (s.found)
            return s.found;
        // Checked after a search, so even a timeout of 0 looks once. The unsigned subtraction
        // survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
        if (::GetTickCount() - start > timeoutMs) {
            // A wait that gives up says what it saw, so the failure explains itself.
            std::fwprintf(stderr, L"WaitForWindow: no %lswindow [%ls] \"%ls\" of %ls within %lu ms; windows:\n%ls",
                          visible ? L"shown " : L"", className ? className : L"any class", title ? title : L"any title",
                          DescribeProcess(pid).c_str(), static_cast<unsigned long>(timeoutMs),
                          DescribeWindows(pid).c_str());
            std::fflush(stderr);
            return nullptr;
        }
        ::Sleep(50);
    }
}

std::vector<COLORREF> PixelsDrawnBy(int width, int height, const std::function<void(HDC)>& draw) {
    std::vector<COLORREF> pixels;
    if (width <= 0 || height <= 0)
        return pixels;
    BITMAPINFO bi{};
    // The negative height puts the top row first, so pixel (x, y) is at index y * width + x.
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
    void* bits = nullptr;
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP dib = ::CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = ::SelectObject(dc, dib);
    // GDI may batch drawing, so the flush has to come between draw and the direct reading of bits.
    draw(dc);
    ::GdiFlush();
    if (bits) {
        const auto* p = static_cast<const unsigned char*>(bits);
        // Each pixel takes four bytes, in the order blue, green, red, unused; at width 10, pixel
        // (2, 1) is index 12 and starts at byte 48.
        for (int i = 0; i < width * height; ++i)
            pixels.push_back(RGB(p[4 * i + 2], p[4 * i + 1], p[4 * i]));
    }
    ::SelectObject(dc, old);
    ::DeleteObject(dib);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
    return pixels;
}

// All three channels must be within 12, inclusive: against 100, 112 counts and 113 does not.
int CountNear(const std::vector<COLORREF>& pixels, COLORREF colour) {
    int n = 0;
    for (COLORREF c : pixels)
        n += std::abs(GetRValue(c) - GetRValue(colour)) <= 12 && std::abs(GetGValue(c) - GetGValue(colour)) <= 12 &&
             std::abs(GetBValue(c) - GetBValue(colour)) <= 12;
    return n;
}

std::wstring RoamingTavorinFolder() {
    wchar_t folder[MAX_PATH] = L"";
    if (FAILED(::SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder)))
        return L"";
    return std::wstring(folder) + L"\\Tavorin";
}

void RemoveClockSettings() {
    // Passing an error code keeps remove_all from throwing, so a locked file does not stop the
    // test here. The empty check makes a failed folder lookup remove nothing.
    std::error_code ignored;
    if (const std::wstring folder = RoamingTavorinFolder(); !folder.empty())
        std::filesystem::remove_all(folder, ignored);
    // Where an earlier test dragged the clock would otherwise be where this start goes.
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Qelvor\\Tavorin", 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
        ::RegDeleteValueW(key, L"UserPlace");
        ::RegCloseKey(key);
    }
}

}  // namespace tavorin::e2e
