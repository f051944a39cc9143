// Directory search with FindFirstFileW, which also reports hidden and system files.
#include "music/winfilesystem.h"

#include <windows.h>

#include "app.h"
#include "handles.h"
#include "strings.h"

namespace tavorin::win {
namespace {

// Gives the shared playlist code its view of the disk: attributes, folder listings and name order,
// converting between UTF-16 string types at the border. ExpandFileList wraps the shared function
// of the same name, working on a converted copy and writing it back to the caller's list.
struct FindTraits {
    static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { ::FindClose(h); }
};

}  // namespace

std::uint32_t TWinFileSystem::GetAttributes(const std::u16string& path) const {
    return ::GetFileAttributesW(ToWide(path).c_str());
}

void TWinFileSystem::Enumerate(const std::u16string& folder, const std::function<void(const TFileInfo&)>& found) const {
    WIN32_FIND_DATAW fd;
    UniqueHandle<FindTraits> find(::FindFirstFileW((ToWide(folder) + L"\\*.*").c_str(), &fd));
    // A folder that cannot be searched yields no entries and no error.
    if (!find)
        return;
    // The first search call has already filled fd, so the body runs before FindNextFileW.
    do {
        const std::wstring_view name = fd.cFileName;
        // Passing these on would send a recursive caller back into the same folder or its parent.
        if (name == L"." || name == L"..")
            continue;
        TFileInfo info;
        info.Name = ToU16(name);
        info.Attributes = fd.dwFileAttributes;
        info.SizeLow = fd.nFileSizeLow;
        info.SizeHigh = fd.nFileSizeHigh;
        found(info);
    } while (::FindNextFileW(find.get(), &fd));
}

int TWinFileSystem::CompareNames(const std::u16string& a, const std::u16string& b) const {
    const std::wstring wa = ToWide(a), wb = ToWide(b);
    // CompareStringW answers 1, 2 or 3, so taking off CSTR_EQUAL, which is 2, gives -1, 0 or 1.
    return ::CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, wa.c_str(), static_cast<int>(wa.size()), wb.c_str(),
                            static_cast<int>(wb.size())) -
           CSTR_EQUAL;
}

void ExpandFileList(std::vector<std::wstring>& list, std::uint32_t excludeMask, bool processMessages) {
    std::vector<std::u16string> names;
    names.reserve(list.size());
    for (const auto& line : list)
        names.push_back(ToU16(line));
    TWinFileSystem files;
    std::function<void()> pump;
    if (processMessages)
        pump = [] { Application().ProcessMessages(); };
    auto copyBack = [&] {
        list.clear();
        for (const auto& n : names)
            list.push_back(ToWide(n));
    };
    try {
        tavorin::ExpandFileList(names, excludeMask, files, pump);
    } catch (...) {
        // The list is written back on failure too, so the caller keeps whatever had been expanded
        // before the error.
        copyBack();
        throw;
    }
    copyBack();
}

}  // namespace tavorin::win
