// The delete-later service: a self-deleting batch retries each postponed deletion until it succeeds.
#include "fileutils.h"
#include <windows.h>
#include "base/deletebatch.h"
#include "filestream.h"
#include "handles.h"
#include "hgeneral.h"
#include "strings.h"

namespace tavorin::win {
namespace {

std::wstring g_batchPath;
int g_count = 0;

// The ANSI form of a path the batch can name: the short form, or the long one when it has no short form.
// Empty when the code page cannot express it, since a mangled name could hit another file.
std::string BatchPathOf(const std::wstring& path) {
    std::wstring shortPath = path;
    DWORD n = ::GetShortPathNameW(path.c_str(), nullptr, 0);
    if (n > 0) {
        std::wstring buf(n, L'\0');
        DWORD m = ::GetShortPathNameW(path.c_str(), buf.data(), n);
        if (m > 0 && m < n) {
            buf.resize(m);
            shortPath = buf;
        }
    }
    bool lossless = false;
    std::string ansi = WideToAnsi(shortPath, &lossless);
    return lossless ? ansi : std::string();
}

void AppendToBatch(const std::string& text) {
    TFileStream f(g_batchPath, TFileMode::fmAppend);
    f.WriteBuffer(text.data(), text.size());
}

}  // namespace

void InitDeleteLater() {
    g_batchPath = TempDirSlash() + L"$ZORVO_DELETE$.BAT";
    g_count = 0;
}

const std::wstring& DeleteLaterBatchPath() {
    return g_batchPath;
}

int DeleteLaterCount() {
    return g_count;
}

void DeleteFileLater(const std::wstring& path) {
    if (::DeleteFileW(path.c_str()))
        return;
    std::string entry = DeleteBatchEntry(g_count + 1, BatchPathOf(path));
    if (entry.empty() || g_batchPath.empty())
        return;
    try {
        if (g_count == 0)
            TFileStream(g_batchPath, TFileMode::fmCreate);
        AppendToBatch(entry);
        ++g_count;
    } catch (...) {
        // Nothing to report: the file simply stays.
    }
}

void FinishDeleteLater() {
    if (g_count <= 0)
        return;
    std::string self = DeleteBatchSelfLine(BatchPathOf(g_batchPath));
    try {
        if (!self.empty())
            AppendToBatch(self);
    } catch (...) {
    }
    g_count = 0;
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION pi{};
    // Quoted, so a temporary folder with blanks still names the batch as one argument.
    std::wstring cmd = L"\"" + g_batchPath + L"\"";
    if (::CreateProcessW(g_batchPath.c_str(), cmd.data(), nullptr, nullptr, FALSE,
                         IDLE_PRIORITY_CLASS | CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi)) {
        UniqueKernelHandle process(pi.hProcess), thread(pi.hThread);
    }
}

}  // namespace tavorin::win
