// A stream over a Win32 file handle, for the settings, style and outline files.
#pragma once
#include <windows.h>
#include <string>
#include "base/stream.h"
#include "handles.h"

namespace tavorin::win {

enum class TFileMode { fmCreate, fmOpenRead, fmOpenReadWrite, fmAppend };

class TFileStream : public tavorin::TStream {
public:
    // Throws EStreamError with the file name when the file cannot be opened.
    TFileStream(const std::wstring& path, TFileMode mode);

    std::size_t Read(void* buffer, std::size_t count) override;
    std::size_t Write(const void* buffer, std::size_t count) override;
    std::int64_t Seek(std::int64_t offset, tavorin::TSeekOrigin origin) override;
    void SetSize(std::int64_t newSize) override;
    std::int64_t Size() override;

private:
    UniqueFile file_;
};

bool FileExists(const std::wstring& path);  // a file, not a folder
std::string ReadWholeFile(const std::wstring& path);  // throws EStreamError

}  // namespace tavorin::win
