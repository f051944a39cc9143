// A copy of the test library planted under a system library's name in a folder the loader searches before the
// system folder (the DLL folder; the program's own folder comes earlier still), as a file dropped beside a
// program would be: a plain load of that name would take it.
#pragma once
#include <windows.h>
#include <string>

namespace tavorin::win::test {

// The file a loaded module came from.
inline std::wstring ModulePath(HMODULE module) {
    wchar_t path[MAX_PATH];
    const DWORD n = ::GetModuleFileNameW(module, path, MAX_PATH);
    return std::wstring(path, n < MAX_PATH ? n : 0);
}

// The system folder's file of that name.
inline std::wstring SystemLibraryPath(const std::wstring& name) {
    wchar_t folder[MAX_PATH];
    const UINT n = ::GetSystemDirectoryW(folder, MAX_PATH);
    return std::wstring(folder, n < MAX_PATH ? n : 0) + L"\\" + name;
}

inline bool SamePath(const std::wstring& a, const std::wstring& b) {
    return ::CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

class PlantedLibrary {
  public:
    explicit PlantedLibrary(const std::wstring& name) {
        wchar_t temp[MAX_PATH];
        ::GetTempPathW(MAX_PATH, temp);
        folder_ = std::wstring(temp) + L"planted " + name;
        ::CreateDirectoryW(folder_.c_str(), nullptr);
        path_ = folder_ + L"\\" + name;
        const std::wstring self = ModulePath(nullptr);
        const std::wstring source = self.substr(0, self.find_last_of(L'\\') + 1) + L"win_planted_library.dll";
        planted_ = ::CopyFileW(source.c_str(), path_.c_str(), FALSE) && ::SetDllDirectoryW(folder_.c_str());
    }
    ~PlantedLibrary() {
        ::SetDllDirectoryW(nullptr);
        ::DeleteFileW(path_.c_str());
        ::RemoveDirectoryW(folder_.c_str());
    }
    PlantedLibrary(const PlantedLibrary&) = delete;
    PlantedLibrary& operator=(const PlantedLibrary&) = delete;

    bool Planted() const { return planted_; }
    const std::wstring& Path() const { return path_; }

  private:
    std::wstring folder_, path_;
    bool planted_ = false;
};

}  // namespace tavorin::win::test
