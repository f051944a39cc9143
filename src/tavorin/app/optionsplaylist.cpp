// Playlist rows: attributes, size and type from the file system and the shell.
#include "app/optionsplaylist.h"
#include <shellapi.h>
#include "options/optionsvalues.h"
#include "strings.h"

namespace tavorin {

namespace {

// Turns paths into rows of a three-column list: name, size and type. AddElements splits a text
// into lines and AddElement makes a row of each: it looks the entry's stored form up on disk, lets
// OnBeforeAddElement change or drop the row, adds it and then calls OnAfterAddElement. Entries
// reads the first column back, so a name changed by the first callback is the one it returns.
std::int64_t FileSize(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        return -1;
    // The high half is widened before the shift, as shifting a 32-bit value by 32 is undefined.
    // High 1 and low 0 give 4294967296.
    return (static_cast<std::int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::wstring TypeName(const std::wstring& path) {
    SHFILEINFOW info{};
    if (!::SHGetFileInfoW(path.c_str(), 0, &info, sizeof(info), SHGFI_TYPENAME))
        return L"";
    return info.szTypeName;
}

// The size with the locale's thousands separators.
std::wstring SizeText(std::int64_t size) {
    std::wstring digits = std::to_wstring(size);
    wchar_t out[64];
    NUMBERFMTW fmt{};
    wchar_t sep[8] = L",", dec[8] = L".";
    ::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, sep, 8);
    // With no decimals and groups of three, 1234567 becomes 1,234,567 where the separator is a
    // comma.
    fmt.NumDigits = 0;
    fmt.Grouping = 3;
    fmt.lpDecimalSep = dec;
    fmt.lpThousandSep = sep;
    if (::GetNumberFormatW(LOCALE_USER_DEFAULT, 0, digits.c_str(), &fmt, out, 64) > 0)
        return out;
    return digits;
}

}  // namespace

TOptionsPlaylistView::TOptionsPlaylistView(win::TControl& parent) : win::TZorvoListView(parent) {
    AddColumn(L"Name", 200);
    AddColumn(L"Size (bytes)", 90);
    AddColumn(L"Type", 100);
    LVCOLUMNW c{};
    // The mask names the format alone, so the column's caption and width stay as set above.
    c.mask = LVCF_FMT;
    c.fmt = LVCFMT_RIGHT;
    ::SendMessageW(Handle(), LVM_SETCOLUMNW, 1, reinterpret_cast<LPARAM>(&c));
    SetMultiSelect(true);
}

void TOptionsPlaylistView::AddElement(const std::wstring& path) {
    // Shown folder entries ("C:\Music\*") name the folder itself.
    std::wstring real = win::ToWide(StoredPlaylistEntry(win::ToU16(path)));
    DWORD attrs = ::GetFileAttributesW(real.c_str());
    std::wstring name = path, type;
    std::int64_t size = -1;
    if (attrs != INVALID_FILE_ATTRIBUTES) {
        if (!(attrs & FILE_ATTRIBUTE_DIRECTORY))
            size = FileSize(real);
        type = TypeName(real);
    }
    if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY))
        size = -1;
    if (OnBeforeAddElement)
        OnBeforeAddElement(name, size, type);
    // Tested after the callback, which can empty the name to drop the row; OnAfterAddElement is
    // then skipped too.
    if (name.empty())
        return;
    // A negative size leaves the cell blank, while an empty file shows 0.
    AddItem(name, {size < 0 ? L"" : SizeText(size), type});
    if (OnAfterAddElement)
        OnAfterAddElement(*this);
}

void TOptionsPlaylistView::AddElements(const std::wstring& text) {
    for (const std::u16string& line : SplitMediaList(win::ToU16(text)))
        AddElement(win::ToWide(line));
}

std::vector<std::wstring> TOptionsPlaylistView::Entries() const {
    std::vector<std::wstring> entries;
    for (int i = 0; i < ItemCount(); ++i)
        entries.push_back(ItemText(i, 0));
    return entries;
}

}  // namespace tavorin
