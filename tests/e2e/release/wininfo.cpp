// What the installer's test cannot read from the X server, printed one item a line (UTF-8):
//   wininfo texts TITLE   the texts of the child windows of the first visible top-level window whose title
//                         starts with TITLE
//   wininfo pid NAME      the process id of the first process whose program file is NAME
//   wininfo parent NAME   the id of the process that started it, a blank and that process's program file name
//                         ("(ended)" when it is gone)
// Exit code 0 when found, 1 when not.
#include <windows.h>
#include <tlhelp32.h>
#include <cstdio>
#include <string>

namespace {

void Print(const std::wstring& text) {
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                        nullptr, nullptr);
    std::string out(n, '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    std::printf("%s\n", out.c_str());
}

BOOL CALLBACK PrintChild(HWND child, LPARAM) {
    wchar_t text[4096] = L"";
    ::GetWindowTextW(child, text, 4096);
    if (*text)
        Print(text);
    return TRUE;
}

struct TFind {
    std::wstring prefix;
    HWND found = nullptr;
};

BOOL CALLBACK MatchTitle(HWND window, LPARAM lp) {
    auto* find = reinterpret_cast<TFind*>(lp);
    wchar_t title[512] = L"";
    ::GetWindowTextW(window, title, 512);
    if (::IsWindowVisible(window) && std::wstring(title).rfind(find->prefix, 0) == 0)
        find->found = window;
    return find->found ? FALSE : TRUE;
}

int Texts(const wchar_t* title) {
    TFind find{title};
    ::EnumWindows(&MatchTitle, reinterpret_cast<LPARAM>(&find));
    if (!find.found)
        return 1;
    ::EnumChildWindows(find.found, &PrintChild, 0);
    return 0;
}

// The first process of that program file name, and the one with that id; false when there is none.
bool FindProcess(const wchar_t* name, DWORD id, PROCESSENTRY32W& found) {
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return false;
    PROCESSENTRY32W entry{sizeof(entry)};
    bool match = false;
    for (BOOL more = ::Process32FirstW(snapshot, &entry); more; more = ::Process32NextW(snapshot, &entry)) {
        match = name ? ::lstrcmpiW(entry.szExeFile, name) == 0 : entry.th32ProcessID == id;
        if (match) {
            found = entry;
            break;
        }
    }
    ::CloseHandle(snapshot);
    return match;
}

int Pid(const wchar_t* name) {
    PROCESSENTRY32W process{};
    if (!FindProcess(name, 0, process))
        return 1;
    std::printf("%lu\n", static_cast<unsigned long>(process.th32ProcessID));
    return 0;
}

int Parent(const wchar_t* name) {
    PROCESSENTRY32W process{}, parent{};
    if (!FindProcess(name, 0, process))
        return 1;
    const bool alive = FindProcess(nullptr, process.th32ParentProcessID, parent);
    std::printf("%lu ", static_cast<unsigned long>(process.th32ParentProcessID));
    Print(alive ? parent.szExeFile : L"(ended)");
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 3 && std::wstring(argv[1]) == L"texts")
        return Texts(argv[2]);
    if (argc == 3 && std::wstring(argv[1]) == L"pid")
        return Pid(argv[2]);
    if (argc == 3 && std::wstring(argv[1]) == L"parent")
        return Parent(argv[2]);
    std::fprintf(stderr, "usage: wininfo texts TITLE | wininfo pid NAME | wininfo parent NAME\n");
    return 2;
}
