// The playlist view on a real list view: columns, rows for files and folders, the add events, dropped files.
#include "music/filefolderlistview.h"

#include <gtest/gtest.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "form.h"
#include "kit_env.h"
#include "oserror.h"
#include "strings.h"

namespace tavorin::win::test {
namespace {

using View = TZorvoFileFolderListView;

// Drives the playlist view inside a real parent window and checks its columns, rows, events and
// drop handling. The fixture creates the form, puts the view on it and counts the after-events,
// while helpers make files of a known size in a folder named after the running test. Rows enter
// through AddElement, AddElements or a WM_DROPFILES message with a hand-built drop handle, and are
// read back as item text. A missing path raises an error from the first two, whereas a drop passes
// over failing entries and goes on.
class HostForm : public TForm {
  public:
    HostForm() {
        Options o;
        o.caption = L"playlist view test";
        o.clientWidth = 400;
        o.clientHeight = 200;
        o.className = L"TavorinListViewTestForm";
        Create(o);
    }
    ~HostForm() override { DestroyHandle(); }
};

// A drop handle as the shell makes it: DROPFILES, then the wide paths, each ended by a zero, and one more zero.
HGLOBAL MakeDrop(const std::vector<std::wstring>& paths) {
    // For the paths "a" and "b" this becomes a, zero, b, zero, zero: 5 characters, so 10 bytes
    // behind the header.
    std::wstring names;
    for (const auto& p : paths)
        names += p + L'\0';
    names += L'\0';
    const SIZE_T bytes = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
    // Movable memory gives a handle rather than a pointer, so it must be locked before writing.
    // Zero-filling leaves the header fields not set below at 0.
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    auto* df = static_cast<DROPFILES*>(::GlobalLock(h));
    // A byte offset from the start of the header to the first path.
    df->pFiles = sizeof(DROPFILES);
    df->fWide = TRUE;
    // The cast to char* makes the addition count bytes; on a DROPFILES pointer it would step by
    // whole structures.
    std::memcpy(reinterpret_cast<char*>(df) + sizeof(DROPFILES), names.data(), names.size() * sizeof(wchar_t));
    ::GlobalUnlock(h);
    // Ownership passes to the window that receives the drop; the caller must not free the handle
    // and only asks Released about it.
    return h;
}

bool Released(HGLOBAL h) {
    // GlobalSize returns 0 for a handle that is no longer valid. A live block from MakeDrop is
    // never 0 bytes, as it holds at least the header.
    return ::GlobalSize(h) == 0;
}

// Builds the expected size text with the user's own thousands separator. For 1234567 a separator
// goes in at i = 1 (6 digits left) and i = 4 (3 left), giving 1,234,567 with a comma; i > 0
// prevents a leading one, as for 123456. The comma stays if the locale query fails.
std::wstring Grouped(const std::wstring& digits) {
    wchar_t sep[8] = L",";
    ::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, sep, 8);
    std::wstring out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += sep;
        out += digits[i];
    }
    return out;
}

class FileFolderListViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = FreshFolder(L"view_" + Utf8ToWide(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        view_.SetBounds(0, 0, 400, 200);
        view_.OnAfterAddElement = [this](View&) { ++afterCount_; };
    }

    // Writes one byte per count, so the size column can be predicted exactly.
    std::wstring File(const std::wstring& name, std::size_t size) {
        const std::wstring path = dir_ + L"\\" + name;
        WriteFileBytes(path, std::string(size, 'x'));
        return path;
    }
    // The result is not checked: FreshFolder keeps subfolders, so the folder may exist from an
    // earlier run, which is just as good.
    std::wstring Folder(const std::wstring& name) {
        const std::wstring path = dir_ + L"\\" + name;
        ::CreateDirectoryW(path.c_str(), nullptr);
        return path;
    }
    std::vector<std::wstring> Names() const {
        std::vector<std::wstring> names;
        for (int i = 0; i < view_.ItemCount(); ++i)
            names.push_back(view_.ItemText(i, View::ColumnName));
        return names;
    }

    std::wstring dir_;
    HostForm form_;
    // Must be declared after form_: members are built in this order and destroyed in reverse, so
    // the view is gone before its parent window.
    View view_{form_};
    int afterCount_ = 0;
};

TEST_F(FileFolderListViewTest, ThreeColumnsWithMultipleSelectionAndDropTarget) {
    ASSERT_EQ(view_.ColumnCount(), 3);
    EXPECT_EQ(view_.ColumnCaption(View::ColumnName), L"Name");
    EXPECT_EQ(view_.ColumnCaption(View::ColumnSize), L"Size (Byte(s))");
    EXPECT_EQ(view_.ColumnCaption(View::ColumnType), L"Type");
    EXPECT_EQ(view_.ColumnAlignment(View::ColumnName), View::taLeftJustify);
    EXPECT_EQ(view_.ColumnAlignment(View::ColumnSize), View::taRightJustify);
    EXPECT_EQ(view_.ColumnAlignment(View::ColumnType), View::taLeftJustify);
    EXPECT_TRUE(view_.MultiSelect());
    // The window style that marks a window as accepting dropped files.
    EXPECT_NE(::GetWindowLongPtrW(view_.Handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);

    view_.SetColumnCaption(View::ColumnSize, L"Size (bytes)");
    EXPECT_EQ(view_.ColumnCaption(View::ColumnSize), L"Size (bytes)");
}

TEST_F(FileFolderListViewTest, RowsShowSizeWithSeparatorsAndShellType) {
    const std::wstring big = File(L"big.bin", 1234567);
    const std::wstring empty = File(L"empty.txt", 0);
    const std::wstring folder = Folder(L"sub");
    view_.AddElement(big);
    view_.AddElement(empty);
    view_.AddElement(folder);

    ASSERT_EQ(view_.ItemCount(), 3);
    EXPECT_EQ(view_.ItemText(0, View::ColumnName), big);
    EXPECT_EQ(view_.ItemText(0, View::ColumnSize), Grouped(L"1234567"));
    EXPECT_EQ(view_.ItemText(1, View::ColumnSize), L"0");
    EXPECT_EQ(view_.ItemText(2, View::ColumnName), folder);
    // A folder has no size and shows an empty cell, unlike the empty file above, which shows 0.
    EXPECT_EQ(view_.ItemText(2, View::ColumnSize), L"");
    // The type text depends on the system's language and registered file types, so the expected
    // value is asked from the shell.
    SHFILEINFOW info{};
    ::SHGetFileInfoW(big.c_str(), 0, &info, sizeof(info), SHGFI_TYPENAME);
    EXPECT_EQ(view_.ItemText(0, View::ColumnType), info.szTypeName);
    EXPECT_EQ(view_.ItemIndex(), -1) << "new rows are not selected";
    EXPECT_EQ(afterCount_, 3);
}

TEST_F(FileFolderListViewTest, BeforeAddElementChangesOrVetoesTheRow) {
    const std::wstring file = File(L"a.wav", 10);
    const std::wstring folder = Folder(L"music");
    std::vector<std::int64_t> sizesSeen;
    // The handler gets name, size and type by reference and may rewrite them before the row is
    // made; an empty name cancels the row.
    view_.OnBeforeAddElement = [&](View&, std::wstring& name, std::int64_t& size, std::wstring& type) {
        // Recorded before any change, so the list shows what the view passed in: 10 for the file
        // and kNoSize for the folder.
        sizesSeen.push_back(size);
        if (name == file) {
            name.clear();
            return;
        }
        name += L"\\*";  // as the options dialog marks folders
        size = 2048;
        type = L"Music folder";
    };
    view_.AddElement(file);
    EXPECT_EQ(view_.ItemCount(), 0);
    EXPECT_EQ(afterCount_, 0) << "a vetoed row raises no after-event";

    view_.AddElement(folder);
    ASSERT_EQ(view_.ItemCount(), 1);
    EXPECT_EQ(view_.ItemText(0, View::ColumnName), folder + L"\\*");
    EXPECT_EQ(view_.ItemText(0, View::ColumnSize), Grouped(L"2048"));
    EXPECT_EQ(view_.ItemText(0, View::ColumnType), L"Music folder");
    EXPECT_EQ(sizesSeen, (std::vector<std::int64_t>{10, View::kNoSize}));
    EXPECT_EQ(afterCount_, 1);
}

TEST_F(FileFolderListViewTest, MissingPathRaisesAndAddElementsStopsThere) {
    const std::wstring one = File(L"one.txt", 1);
    const std::wstring two = File(L"two.txt", 2);
    const std::wstring missing = dir_ + L"\\gone.txt";
    try {
        view_.AddElement(missing);
        ADD_FAILURE() << "no error for a missing path";
    } catch (const EOSError& e) {
        EXPECT_TRUE(e.ErrorCode() == ERROR_FILE_NOT_FOUND || e.ErrorCode() == ERROR_PATH_NOT_FOUND);
        EXPECT_FALSE(e.Message().empty());
    }
    // Lines are added in order without undoing: "one" stays, the missing path raises, and "two" is
    // never reached.
    EXPECT_THROW(view_.AddElements(one + L"\r\n" + missing + L"\r\n" + two + L"\r\n"), EOSError);
    EXPECT_EQ(Names(), (std::vector<std::wstring>{one}));
}

// A blank line names nothing; on Windows the empty path would read as a folder.
TEST_F(FileFolderListViewTest, AddElementsSkipsBlankLines) {
    const std::wstring one = File(L"one.txt", 1);
    const std::wstring two = File(L"two.txt", 2);
    // Holds an empty line, one of two blanks and one with a tab around the two real paths; only
    // the paths become rows.
    view_.AddElements(L"\r\n" + one + L"\r\n  \r\n\t\r\n" + two + L"\r\n\r\n");
    EXPECT_EQ(Names(), (std::vector<std::wstring>{one, two}));
}

TEST_F(FileFolderListViewTest, DroppedFilesAreAddedAndTheHandleReleased) {
    const std::wstring file = File(L"dropped.wav", 5);
    const std::wstring folder = Folder(L"dropped folder");
    // The folder is dropped with a trailing backslash and must appear without it.
    HGLOBAL drop = MakeDrop({file, folder + L"\\"});
    ::SendMessageW(view_.Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
    EXPECT_EQ(Names(), (std::vector<std::wstring>{file, folder}));
    EXPECT_EQ(view_.ItemText(1, View::ColumnSize), L"");
    EXPECT_TRUE(Released(drop));
}

TEST_F(FileFolderListViewTest, FailingDropKeepsTheOtherFilesAndReleasesTheHandle) {
    const std::wstring bad = File(L"1 bad.wav", 1);
    const std::wstring good = File(L"2 good.wav", 2);
    const std::wstring missing = dir_ + L"\\3 missing.wav";
    // Two kinds of failure come before the good file: this handler throws for the first path, and
    // the second does not exist. The good row shows that each entry is handled on its own.
    view_.OnBeforeAddElement = [&](View&, std::wstring& name, std::int64_t&, std::wstring&) {
        if (name == bad)
            throw std::runtime_error("handler failed");
    };
    // Takes the place of the handler that reports test failures, so the last check can show that
    // neither error was passed on to the application.
    CaughtErrors errors;
    HGLOBAL drop = MakeDrop({bad, missing, good});
    ::SendMessageW(view_.Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
    EXPECT_EQ(Names(), (std::vector<std::wstring>{good}));
    EXPECT_TRUE(Released(drop));
    EXPECT_TRUE(errors.Texts().empty());
}

}  // namespace
}  // namespace tavorin::win::test
