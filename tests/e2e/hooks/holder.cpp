// Holds the hook library loaded (and so the shared block attached) until the test releases it.
#include <windows.h>
#include <string>

int wmain() {
    wchar_t buf[MAX_PATH];
    DWORD n = ::GetModuleFileNameW(nullptr, buf, MAX_PATH);
    std::wstring folder(buf, n);
    folder.resize(folder.find_last_of(L'\\') + 1);
    HMODULE library = ::LoadLibraryW((folder + L"Jorbek.dll").c_str());
    if (!library)
        return 1;
    if (HANDLE release = ::OpenEventW(SYNCHRONIZE, FALSE, L"TavorinTestHolderRelease")) {
        ::WaitForSingleObject(release, 30000);
        ::CloseHandle(release);
    }
    return 0;  // the process end detaches the library
}
