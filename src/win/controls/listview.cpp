// List views on the common control.
#include "controls/listview.h"
#include "controls/commoncontrols.h"
#include "controls/graphics.h"

namespace tavorin::win {

TZorvoCustomListView::TZorvoCustomListView(TControl& parent) {
    InitCommonControlClasses(ICC_LISTVIEW_CLASSES);
    SetColor(clWindow);
    SetCursor(crArrow);
    // The view shares the image lists: they belong to this object, not to the window.
    CreateChild(parent, WC_LISTVIEWW, L"",
                WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS,
                WS_EX_CLIENTEDGE);
    smallImages_.OnChange = [this](TSubPngImageList& l) { AttachImages(l, LVSIL_SMALL); };
    largeImages_.OnChange = [this](TSubPngImageList& l) { AttachImages(l, LVSIL_NORMAL); };
    stateImages_.OnChange = [this](TSubPngImageList& l) { AttachImages(l, LVSIL_STATE); };
    ListView_SetExtendedListViewStyle(Handle(), LVS_EX_FLATSB | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    ColorChanged();
}

TZorvoCustomListView::~TZorvoCustomListView() {
    // The window goes first, while the image lists it uses are still alive; members are destroyed
    // after this body.
    DestroyHandle();
}

void TZorvoCustomListView::AddColumn(const std::wstring& caption, int width, TAlignment alignment) {
    LVCOLUMNW c{};
    c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM | LVCF_FMT;
    c.fmt = alignment == taRightJustify ? LVCFMT_RIGHT : alignment == taCenter ? LVCFMT_CENTER : LVCFMT_LEFT;
    c.cx = ScaleValue(width);
    c.pszText = const_cast<wchar_t*>(caption.c_str());
    // The current count is the index of the new column, so columns are appended and each one shows
    // the subitem of its own number.
    c.iSubItem = ColumnCount();
    ListView_InsertColumn(Handle(), c.iSubItem, &c);
}

std::wstring TZorvoCustomListView::ColumnCaption(int column) const {
    wchar_t text[260] = L"";
    LVCOLUMNW c{};
    c.mask = LVCF_TEXT;
    c.pszText = text;
    // The size includes the terminating null, so a caption longer than 259 characters comes back
    // cut.
    c.cchTextMax = 260;
    if (!ListView_GetColumn(Handle(), column, &c))
        return L"";
    return text;
}

void TZorvoCustomListView::SetColumnCaption(int column, const std::wstring& caption) {
    LVCOLUMNW c{};
    c.mask = LVCF_TEXT;
    c.pszText = const_cast<wchar_t*>(caption.c_str());
    ListView_SetColumn(Handle(), column, &c);
}

TZorvoCustomListView::TAlignment TZorvoCustomListView::ColumnAlignment(int column) const {
    LVCOLUMNW c{};
    c.mask = LVCF_FMT;
    if (!ListView_GetColumn(Handle(), column, &c))
        return taLeftJustify;
    // The format can carry other bits, such as image flags, so only the justification bits are
    // compared.
    switch (c.fmt & LVCFMT_JUSTIFYMASK) {
        case LVCFMT_RIGHT:
            return taRightJustify;
        case LVCFMT_CENTER:
            return taCenter;
    }
    return taLeftJustify;
}

int TZorvoCustomListView::ColumnCount() const {
    return Header_GetItemCount(ListView_GetHeader(Handle()));
}

int TZorvoCustomListView::ColumnWidth(int column) const {
    return Dpi().Unscale(ListView_GetColumnWidth(Handle(), column));
}

void TZorvoCustomListView::SetColumnWidth(int column, int width) {
    ListView_SetColumnWidth(Handle(), column, ScaleValue(width));
}

void TZorvoCustomListView::ScaleChanged(TDpi previous) {
    // The control holds pixels, so each width is converted from the old resolution to the new one,
    // including widths the user has dragged: 100 pixels at 96 DPI become 150 at 144.
    for (int column = 0; column < ColumnCount(); ++column)
        ListView_SetColumnWidth(Handle(), column,
                                RescaleDpi(ListView_GetColumnWidth(Handle(), column), previous.Value(), Dpi().Value()));
}

int TZorvoCustomListView::AddItem(const std::wstring& caption,
                                  const std::vector<std::wstring>& subItems,
                                  int imageIndex) {
    LVITEMW it{};
    it.mask = LVIF_TEXT | LVIF_IMAGE;
    it.iItem = ItemCount();
    it.pszText = const_cast<wchar_t*>(caption.c_str());
    it.iImage = imageIndex;
    int index = ListView_InsertItem(Handle(), &it);
    // Column 0 is the caption, so subItems[0] goes to column 1.
    for (std::size_t i = 0; i < subItems.size(); ++i)
        SetItemText(index, static_cast<int>(i) + 1, subItems[i]);
    return index;
}

void TZorvoCustomListView::Clear() {
    ListView_DeleteAllItems(Handle());
}

int TZorvoCustomListView::ItemCount() const {
    return ListView_GetItemCount(Handle());
}

std::wstring TZorvoCustomListView::ItemText(int item, int column) const {
    std::wstring s(1024, L'\0');
    LVITEMW it{};
    it.iSubItem = column;
    it.pszText = s.data();
    it.cchTextMax = static_cast<int>(s.size());
    // The message is sent directly because its result is the text length, which the
    // ListView_GetItemText macro does not hand back. The length trims the buffer; text beyond 1023
    // characters is cut.
    int n = static_cast<int>(::SendMessageW(Handle(), LVM_GETITEMTEXTW, item, reinterpret_cast<LPARAM>(&it)));
    s.resize(n > 0 ? n : 0);
    return s;
}

void TZorvoCustomListView::SetItemText(int item, int column, const std::wstring& text) {
    ListView_SetItemText(Handle(), item, column, const_cast<wchar_t*>(text.c_str()));
}

int TZorvoCustomListView::ItemIndex() const {
    return ListView_GetNextItem(Handle(), -1, LVNI_SELECTED);
}

void TZorvoCustomListView::SetItemIndex(int index) {
    // Item -1 addresses all rows. Clearing them first leaves index as the only selected row even
    // with multiple selection, and a negative index ends with none selected.
    ListView_SetItemState(Handle(), -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (index >= 0) {
        ListView_SetItemState(Handle(), index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        ListView_EnsureVisible(Handle(), index, FALSE);
    }
}

bool TZorvoCustomListView::MultiSelect() const {
    return (::GetWindowLongPtrW(Handle(), GWL_STYLE) & LVS_SINGLESEL) == 0;
}

void TZorvoCustomListView::SetMultiSelect(bool on) {
    // The style bit means single selection, so turning multiple selection on removes it.
    LONG_PTR style = ::GetWindowLongPtrW(Handle(), GWL_STYLE);
    ::SetWindowLongPtrW(Handle(), GWL_STYLE, on ? (style & ~LVS_SINGLESEL) : (style | LVS_SINGLESEL));
}

void TZorvoCustomListView::AttachImages(TSubPngImageList& list, int slot) {
    ListView_SetImageList(Handle(), list.Count() > 0 ? list.Handle() : nullptr, slot);
}

void TZorvoCustomListView::AutoSizeColumns() {
    const int rows = ItemCount();
    for (int column = 0; column < ColumnCount(); ++column) {
        bool hasText = false;
        for (int row = 0; row < rows && !hasText; ++row)
            hasText = !ItemText(row, column).empty();
        if (hasText)
            ListView_SetColumnWidth(Handle(), column, LVSCW_AUTOSIZE);
        const int caption = CaptionWidth(column);
        if (ListView_GetColumnWidth(Handle(), column) < caption)
            ListView_SetColumnWidth(Handle(), column, caption);
    }
}

int TZorvoCustomListView::CaptionWidth(int column) const {
    const std::wstring caption = ColumnCaption(column);
    HWND header = ListView_GetHeader(Handle());
    HDC dc = ::GetDC(header);
    if (!dc)
        return 0;
    auto font = reinterpret_cast<HFONT>(::SendMessageW(header, WM_GETFONT, 0, 0));
    HGDIOBJ old = ::SelectObject(dc, font ? font : ::GetStockObject(DEFAULT_GUI_FONT));
    SIZE size{};
    ::GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(header, dc);
    // The header keeps three edges' width clear on either side of its text.
    return size.cx + 6 * ::GetSystemMetrics(SM_CXEDGE) + 2;
}

void TZorvoCustomListView::ColorChanged() {
    if (!HandleAllocated())
        return;
    COLORREF back = ColorToRGB(Color());
    ListView_SetBkColor(Handle(), back);
    // The control keeps a separate background for text; if it differed from the view's, the texts
    // would stand in boxes of another colour.
    ListView_SetTextBkColor(Handle(), back);
    ListView_SetTextColor(Handle(), ColorToRGB(Font().Color()));
    Invalidate();
}

void TZorvoCustomListView::FontChanged() {
    TControl::FontChanged();
    // The text colour belongs to the font, so it has to be passed to the control again.
    ColorChanged();
}

bool TZorvoCustomListView::HandleReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    if (msg == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lp)->code == LVN_ITEMCHANGED) {
        const auto* nm = reinterpret_cast<const NMLISTVIEW*>(lp);
        // The exclusive or is set when the selected bit flips either way, so moving the selection
        // from row 2 to row 5 calls OnSelectItem twice, once for each row. Changes of focus alone
        // are passed over.
        if ((nm->uChanged & LVIF_STATE) && ((nm->uNewState ^ nm->uOldState) & LVIS_SELECTED) && OnSelectItem)
            OnSelectItem(*this);
        result = 0;
        return true;
    }
    return TControl::HandleReflected(msg, wp, lp, result);
}

}  // namespace tavorin::win
