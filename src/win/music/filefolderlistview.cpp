// The playlist view on the kit's list view.
#include "music/filefolderlistview.h"

#include <commctrl.h>
#include <shellapi.h>

#include "base/text.h"
#include "controls/numbertext.h"
#include "music/filelist.h"
#include "handles.h"
#include "oserror.h"
#include "strings.h"

namespace tavorin::win {
namespace {

// Turns paths from callers or from a shell drop into rows of name, size and type text. Each path
// goes through AddElement, which queries the file, lets OnBeforeAddElement change or refuse the
// row, then adds it and refits the columns. AddElements lets the first error end its run, while
// DropFiles skips a failing path and goes on. HandleMessage and DropFiles share the duty of
// freeing the drop handle exactly once.
struct FindTraits {
    static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { ::FindClose(h); }
};

std::int64_t FileSize(const std::wstring& path) {
    WIN32_FIND_DATAW fd;
    UniqueHandle<FindTraits> find(::FindFirstFileW(path.c_str(), &fd));
    if (!find)
        return TZorvoFileFolderListView::kNoSize;
    // The high half is widened before the shift, because shifting a 32-bit value by 32 is
    // undefined. High 1 and low 5 give 4294967301.
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(fd.nFileSizeHigh) << 32) | fd.nFileSizeLow);
}

std::wstring ShellTypeName(const std::wstring& path) {
    SHFILEINFOW info{};
    if (!::SHGetFileInfoW(path.c_str(), 0, &info, sizeof(info), SHGFI_TYPENAME))
        return L"";
    return info.szTypeName;
}

std::wstring ThousandSeparator() {
    wchar_t buf[8] = {};
    if (::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, buf, 8) <= 0)
        return L",";
    return buf;
}

// Frees the drop handle on every way out of the handler.
class DropGuard {
  public:
    explicit DropGuard(HDROP drop) : FDrop(drop) {}
    ~DropGuard() { ::DragFinish(FDrop); }
    DropGuard(const DropGuard&) = delete;
    DropGuard& operator=(const DropGuard&) = delete;

  private:
    HDROP FDrop;
};

}  // namespace

TZorvoFileFolderListView::TZorvoFileFolderListView(TControl& parent) : TZorvoCustomListView(parent) {
    AddColumn(L"Name", 120);
    AddColumn(L"Size (Byte(s))", 90, taRightJustify);
    AddColumn(L"Type", 90);
    SetMultiSelect(true);
    ::DragAcceptFiles(Handle(), TRUE);
    FitColumns();
}

void TZorvoFileFolderListView::AddElement(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    // Checked before any other system call, so the last error still belongs to the attribute
    // query.
    if (attributes == INVALID_FILE_ATTRIBUTES)
        RaiseLastOSError();
    std::wstring name = path;
    std::int64_t size = (attributes & FILE_ATTRIBUTE_DIRECTORY) ? kNoSize : FileSize(path);
    std::wstring type = ShellTypeName(path);
    // The handler works on these locals by reference, and the size text is made only afterwards,
    // so a changed size is what the row shows and kNoSize leaves the cell blank. An emptied name
    // returns early: no column fit and no OnAfterAddElement.
    if (OnBeforeAddElement) {
        OnBeforeAddElement(*this, name, size, type);
        if (name.empty())
            return;
    }
    const std::wstring sizeText = size == kNoSize ? L"" : ToWide(FormatThousands(size, ToU16(ThousandSeparator())));
    AddItem(name, {sizeText, type});
    FitColumns();
    if (OnAfterAddElement)
        OnAfterAddElement(*this);
}

void TZorvoFileFolderListView::AddElements(const std::wstring& text) {
    for (const std::u16string& line : SplitLines(ToU16(text))) {
        if (!IsBlankEntry(line))
            AddElement(ToWide(line));
    }
}

void TZorvoFileFolderListView::FitColumns() {
    // Each column as wide as its widest cell or its caption; the last one also takes the rest of the view. Some
    // list views size an empty list's columns below their captions: the caption's own width is the floor.
    for (int column = 0; column < ColumnCount(); ++column) {
        ListView_SetColumnWidth(Handle(), column, LVSCW_AUTOSIZE_USEHEADER);
        const int caption = CaptionWidth(column);
        if (ListView_GetColumnWidth(Handle(), column) < caption)
            ListView_SetColumnWidth(Handle(), column, caption);
    }
}

void TZorvoFileFolderListView::DropFiles(HDROP drop) {
    DropGuard guard(drop);
    // The index 0xFFFFFFFF asks for the number of dropped files instead of a name.
    const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        wchar_t buffer[MAX_PATH] = L"";
        if (::DragQueryFileW(drop, i, buffer, MAX_PATH) == 0)
            continue;
        std::wstring path = buffer;
        if (!path.empty() && path.back() == L'\\')
            path.pop_back();
        // A path that cannot be added (gone meanwhile, or refused) is skipped: the rest of the drop still counts,
        // and an error escaping here would reach the program's last-resort handler.
        try {
            AddElement(path);
        } catch (const std::exception&) {
        }
    }
}

LRESULT TZorvoFileFolderListView::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_DROPFILES) {
        const HDROP drop = reinterpret_cast<HDROP>(wp);
        LRESULT result = 0;
        // The base class sees the message first, while the handle is still valid. If it throws,
        // DropFiles and its guard are never reached, so the handle is freed here; otherwise the
        // guard frees it, and a second DragFinish would hit a dead handle.
        try {
            result = TZorvoCustomListView::HandleMessage(msg, wp, lp);
        } catch (...) {
            ::DragFinish(drop);
            throw;
        }
        DropFiles(drop);
        return result;
    }
    return TZorvoCustomListView::HandleMessage(msg, wp, lp);
}

}  // namespace tavorin::win
