// Writing a file safely: a temporary file beside the target, written through its short path, then moved over it.
#include "clock/filereplace.h"
#include <windows.h>
#include <limits>
#include "base/errors.h"
#include "base/paths.h"
#include "base/random.h"
#include "filestream.h"
#include "handles.h"
#include "strings.h"

namespace tavorin::win {

namespace {

std::wstring FolderOf(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/:");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

// Creates the temporary file; CREATE_NEW makes the "no such file yet" test and the creation one step.
std::wstring CreateTemporaryBeside(const std::wstring& target) {
    const std::wstring folder = FolderOf(target);
    const std::wstring extension = ToWide(tavorin::ExtractFileExt(ToU16(target)));
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const std::wstring name =
            folder + std::to_wstring(tavorin::Random(std::numeric_limits<std::int32_t>::max())) + extension;
        UniqueFile file(
            ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file)
            return name;
        if (::GetLastError() != ERROR_FILE_EXISTS && ::GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
    throw tavorin::EStreamError(u"Cannot create a file in \"" + ToU16(folder) + u"\"");
}

class TTemporaryFile {
  public:
    explicit TTemporaryFile(std::wstring path) : path_(std::move(path)) {}
    ~TTemporaryFile() {
        if (::GetFileAttributesW(path_.c_str()) != INVALID_FILE_ATTRIBUTES)
            ::DeleteFileW(path_.c_str());
    }
    TTemporaryFile(const TTemporaryFile&) = delete;
    TTemporaryFile& operator=(const TTemporaryFile&) = delete;
    const std::wstring& Path() const { return path_; }

  private:
    std::wstring path_;
};

}  // namespace

std::wstring ShortPathOf(const std::wstring& path) {
    const DWORD needed = ::GetShortPathNameW(path.c_str(), nullptr, 0);
    if (needed == 0)
        return path;
    std::wstring shortPath(needed, L'\0');
    const DWORD length = ::GetShortPathNameW(path.c_str(), shortPath.data(), needed);
    if (length == 0 || length >= needed)
        return path;
    shortPath.resize(length);
    return shortPath;
}

void WriteFileReplacing(const std::wstring& target, const std::function<void(tavorin::TStream& stream)>& write) {
    TTemporaryFile temporary(CreateTemporaryBeside(target));
    {
        TFileStream stream(ShortPathOf(temporary.Path()), TFileMode::fmCreate);
        write(stream);
    }
    // One step, so there is never a moment without either the old or the new file.
    if (!::MoveFileExW(temporary.Path().c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED))
        throw tavorin::EStreamError(u"Cannot write file \"" + ToU16(target) + u"\"");
}

}  // namespace tavorin::win
