// Start-up of the kit test program as a real program starts, and the helpers the tests share.
#include "kit_env.h"
#include <gtest/gtest.h>
#include <commctrl.h>
#include "app.h"
#include "controls/listview.h"
#include "fileutils.h"
#include "hgeneral.h"
#include "strings.h"

namespace tavorin::win::test {
namespace {

// Brings the application up once before the first test and gives the tests message pumping, error
// capture and small file helpers. Errors reach the handler in Application().OnException, which
// fails the running test unless a CaughtErrors object has taken its place. The waits run the
// application's own message loop, so window messages and posted work proceed while a test polls
// its condition.
class KitEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        InitProgramValues();
        InitDeleteLater();
        TApplication& app = Application();
        app.SetTitle(L"Tavorin kit tests");
        app.Initialize();
        app.OnException = [](std::exception_ptr e) {
            ADD_FAILURE() << "unexpected error: " << WideToUtf8(TApplication::ExceptionText(e));
        };
    }
};

// Registered during static initialisation, so it is in place before the tests run; googletest
// takes ownership and deletes the object.
[[maybe_unused]] ::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new KitEnvironment);

}  // namespace

// Messages are handled before done() is asked, so it sees their effects. The wait ends on new
// input or after 20 ms, which also catches conditions no message announces, such as a file
// appearing.
bool PumpUntil(const std::function<bool()>& done, DWORD boundMs) {
    DWORD start = ::GetTickCount();
    for (;;) {
        Application().ProcessMessages();
        if (done())
            return true;
        // The unsigned difference survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 it
        // gives 32.
        if (::GetTickCount() - start > boundMs)
            return done();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

void PumpFor(DWORD ms) {
    DWORD start = ::GetTickCount();
    // The extra second keeps the bound behind the condition, so the elapsed time ends the wait.
    PumpUntil([&] { return ::GetTickCount() - start >= ms; }, ms + 1000);
}

// The handler captures this, so the object must stay at its address; nested captures must end in
// reverse order to restore the right handler.
CaughtErrors::CaughtErrors() : previous_(Application().OnException) {
    Application().OnException = [this](std::exception_ptr e) {
        texts_.push_back(WideToUtf8(TApplication::ExceptionText(e)));
    };
}

CaughtErrors::~CaughtErrors() {
    Application().OnException = previous_;
}

bool HeaderShowsWhole(TZorvoCustomListView& list, int column) {
    HWND header = ListView_GetHeader(list.Handle());
    RECT item{};
    Header_GetItemRect(header, column, &item);
    const std::wstring caption = list.ColumnCaption(column);
    HDC dc = ::GetDC(header);
    // A fresh DC holds the system font, so the header's own is selected to measure the real text
    // width.
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(header, WM_GETFONT, 0, 0)));
    SIZE size{};
    ::GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(header, dc);
    // With an edge of 2 pixels, a 50-pixel caption needs an item at least 62 wide.
    return item.right - item.left >= size.cx + 6 * ::GetSystemMetrics(SM_CXEDGE);
}

std::wstring FreshFolder(const std::wstring& name) {
    std::wstring dir = TempDirSlash() + name;
    // Leftovers of an earlier run: plain files only.
    WIN32_FIND_DATAW fd;
    HANDLE find = ::FindFirstFileW((dir + L"\\*").c_str(), &fd);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                ::DeleteFileW((dir + L"\\" + fd.cFileName).c_str());
        } while (::FindNextFileW(find, &fd));
        ::FindClose(find);
    }
    ::CreateDirectoryW(dir.c_str(), nullptr);
    return dir;
}

bool PathExists(const std::wstring& path) {
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string ReadFileBytes(const std::wstring& path) {
    // Sharing everything lets the file be read while another process still has it open.
    HANDLE f = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE)
        return {};
    std::string bytes;
    char buf[4096];
    DWORD got = 0;
    while (::ReadFile(f, buf, sizeof(buf), &got, nullptr) && got > 0)
        bytes.append(buf, got);
    ::CloseHandle(f);
    return bytes;
}

void WriteFileBytes(const std::wstring& path, const std::string& bytes) {
    HANDLE f = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    // The assertion returns from this function only; the calling test goes on with a recorded
    // failure.
    ASSERT_NE(f, INVALID_HANDLE_VALUE) << WideToUtf8(path);
    DWORD put = 0;
    ::WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr);
    ::CloseHandle(f);
}

}  // namespace tavorin::win::test
