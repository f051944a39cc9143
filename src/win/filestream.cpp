// File streams on Win32 handles.
#include "filestream.h"
#include "base/errors.h"
#include "strings.h"

namespace tavorin::win {

// The switch changes just what differs from plain reading of an existing file. fmCreate empties a
// file that is already there, while fmAppend keeps its content and creates the file if it is
// missing.
TFileStream::TFileStream(const std::wstring& path, TFileMode mode) {
    DWORD access = GENERIC_READ, disposition = OPEN_EXISTING, share = FILE_SHARE_READ;
    switch (mode) {
        case TFileMode::fmCreate:
            access = GENERIC_READ | GENERIC_WRITE;
            disposition = CREATE_ALWAYS;
            break;
        case TFileMode::fmOpenRead:
            // Sharing for writing lets a file be read while another handle has it open for
            // writing. The other modes refuse to open in that case.
            share = FILE_SHARE_READ | FILE_SHARE_WRITE;
            break;
        case TFileMode::fmOpenReadWrite:
            access = GENERIC_READ | GENERIC_WRITE;
            break;
        case TFileMode::fmAppend:
            access = GENERIC_READ | GENERIC_WRITE;
            disposition = OPEN_ALWAYS;
            break;
    }
    file_.reset(::CreateFileW(path.c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file_)
        throw tavorin::EStreamError(u"Cannot open file \"" + ToU16(path) + u"\"");
    // This sets the starting position and nothing more: a later Seek moves where the next write
    // goes.
    if (mode == TFileMode::fmAppend)
        Seek(0, tavorin::soEnd);
}

std::size_t TFileStream::Read(void* buffer, std::size_t count) {
    std::size_t total = 0;
    auto* p = static_cast<char*>(buffer);
    while (total < count) {
        // ReadFile counts in 32 bits, so large requests go in pieces of at most 1 GiB: 2.5 GiB
        // takes three calls.
        DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(count - total, 1u << 30)), got = 0;
        // An error and the end of the file both end the loop without an exception, so the caller
        // has to compare the returned count with the one it asked for.
        if (!::ReadFile(file_.get(), p + total, chunk, &got, nullptr) || got == 0)
            break;
        total += got;
    }
    return total;
}

std::size_t TFileStream::Write(const void* buffer, std::size_t count) {
    std::size_t total = 0;
    auto* p = static_cast<const char*>(buffer);
    while (total < count) {
        DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(count - total, 1u << 30)), put = 0;
        // As in Read, a failure shows up as a count smaller than the one requested.
        if (!::WriteFile(file_.get(), p + total, chunk, &put, nullptr) || put == 0)
            break;
        total += put;
    }
    return total;
}

std::int64_t TFileStream::Seek(std::int64_t offset, tavorin::TSeekOrigin origin) {
    DWORD method = origin == tavorin::soBeginning ? FILE_BEGIN : origin == tavorin::soCurrent ? FILE_CURRENT : FILE_END;
    LARGE_INTEGER dist, result;
    dist.QuadPart = offset;
    if (!::SetFilePointerEx(file_.get(), dist, &result, method))
        throw tavorin::EStreamError(u"Stream seek error");
    return result.QuadPart;
}

void TFileStream::SetSize(std::int64_t newSize) {
    std::int64_t pos = Position();
    // SetEndOfFile cuts or extends the file at the current position, so the position has to move
    // there first.
    Seek(newSize, tavorin::soBeginning);
    if (!::SetEndOfFile(file_.get()))
        throw tavorin::EStreamError(u"Stream size error");
    // Position 100 in a file cut to 40 ends at 40, while position 10 stays at 10.
    Seek(std::min(pos, newSize), tavorin::soBeginning);
}

std::int64_t TFileStream::Size() {
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(file_.get(), &size))
        throw tavorin::EStreamError(u"Stream size error");
    return size.QuadPart;
}

bool FileExists(const std::wstring& path) {
    DWORD attr = ::GetFileAttributesW(path.c_str());
    // The invalid value has all bits set, so it is tested by itself. A path whose attributes
    // cannot be read counts as not existing.
    return attr != INVALID_FILE_ATTRIBUTES && !(attr & FILE_ATTRIBUTE_DIRECTORY);
}

std::string ReadWholeFile(const std::wstring& path) {
    TFileStream f(path, TFileMode::fmOpenRead);
    std::int64_t size = f.Size();
    // Checked before the memory is reserved; exactly 1 GiB still passes.
    if (size > (std::int64_t(1) << 30))
        throw tavorin::EStreamError(u"File too large: \"" + ToU16(path) + u"\"");
    std::string bytes(static_cast<size_t>(size), '\0');
    f.ReadBuffer(bytes.data(), bytes.size());
    return bytes;
}

}  // namespace tavorin::win
