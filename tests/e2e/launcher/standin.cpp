// Stands in for the clock in launcher tests: records how it was started into "started.txt" beside itself,
// waits until the test releases it, then leaves "ended.txt".
#include <windows.h>
#include <string>

namespace {

std::wstring Folder() {
    wchar_t buf[MAX_PATH];
    DWORD n = ::GetModuleFileNameW(nullptr, buf, MAX_PATH);
    std::wstring path(buf, n);
    return path.substr(0, path.find_last_of(L'\\') + 1);
}

// Written under another name first, so a reader never sees half of it.
void WriteRecord(const std::wstring& folder, const wchar_t* name, const std::wstring& text) {
    std::wstring temp = folder + name + std::wstring(L".part");
    HANDLE f = ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    ::WriteFile(f, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)), &written, nullptr);
    ::CloseHandle(f);
    ::MoveFileExW(temp.c_str(), (folder + name).c_str(), MOVEFILE_REPLACE_EXISTING);
}

}  // namespace

int wmain() {
    const std::wstring folder = Folder();
    wchar_t module[MAX_PATH];
    DWORD n = ::GetModuleFileNameW(nullptr, module, MAX_PATH);
    // Line 1: the command line as received; line 2: the program that runs.
    WriteRecord(folder, L"started.txt", std::wstring(::GetCommandLineW()) + L"\n" + std::wstring(module, n));
    // Bounded, so a failed test leaves nothing running.
    if (HANDLE release = ::OpenEventW(SYNCHRONIZE, FALSE, L"TavorinStandInRelease")) {
        ::WaitForSingleObject(release, 30000);
        ::CloseHandle(release);
    }
    WriteRecord(folder, L"ended.txt", L"ended");
    return 0;
}
