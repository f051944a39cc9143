// Page controls: the system's tab control with kit pages as its children.
#include "controls/pagecontrol.h"
#include "controls/commoncontrols.h"
#include "controls/button.h"

namespace tavorin::win {

// Puts a stack of page windows inside the system tab control and shows only the one at active_.
// Tab clicks, accelerator keys and SelectNextPage go through ChangeTo, which switches the page and
// then runs OnChange, while SetActivePageIndex switches silently. ShowActive brings the tab
// selection, page bounds and visibility in line with active_. Page i and tab i always share an
// index.
TZorvoTabSheet::TZorvoTabSheet(TZorvoPageControl& pages, const std::wstring& caption) : caption_(caption) {
    SetParentColor(true);
    WindowClass cls;
    cls.name = L"TZorvoTabSheet";
    cls.style = CS_DBLCLKS;
    // No WS_CLIPCHILDREN: group boxes leave their inside to the page's background.
    CreateCustomChild(pages, cls, WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT);
}

TZorvoTabSheet::~TZorvoTabSheet() {
    DestroyHandle();
}

LRESULT TZorvoTabSheet::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_ERASEBKGND)
        return EraseWithColor(reinterpret_cast<HDC>(wp));
    return TControl::HandleMessage(msg, wp, lp);
}

TZorvoPageControl::TZorvoPageControl(TControl& parent) {
    SetParentColor(true);
    InitCommonControlClasses(ICC_TAB_CLASSES);
    CreateChild(parent, WC_TABCONTROLW, L"",
                WS_VISIBLE | WS_TABSTOP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | TCS_MULTILINE | TCS_HOTTRACK,
                WS_EX_CONTROLPARENT);
}

TZorvoPageControl::~TZorvoPageControl() {
    // Pages are children of this window, so they are destroyed while it still exists.
    pages_.clear();
    DestroyHandle();
}

TZorvoTabSheet& TZorvoPageControl::AddPage(const std::wstring& caption) {
    pages_.push_back(std::make_unique<TZorvoTabSheet>(*this, caption));
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    // TCITEMW takes a non-const pointer, hence the local copy.
    std::wstring text = caption;
    item.pszText = text.data();
    ::SendMessageW(Handle(), TCM_INSERTITEMW, pages_.size() - 1, reinterpret_cast<LPARAM>(&item));
    if (active_ < 0)
        active_ = 0;
    ArrangePages();
    ShowActive();
    return *pages_.back();
}

void TZorvoPageControl::SetActivePageIndex(int index) {
    if (index < 0 || index >= PageCount())
        return;
    active_ = index;
    ShowActive();
}

void TZorvoPageControl::SelectNextPage(bool forward) {
    if (pages_.empty())
        return;
    int n = PageCount();
    // Adding n before the second remainder keeps the result from going negative. With three pages,
    // going back from 0 gives -1, then 2; going forward from 2 gives 3, then 0.
    ChangeTo(((active_ + (forward ? 1 : -1)) % n + n) % n);
}

void TZorvoPageControl::ChangeTo(int index) {
    SetActivePageIndex(index);
    if (OnChange)
        OnChange(*this);
}

RECT TZorvoPageControl::TabRect(int index) const {
    RECT r{};
    ::SendMessageW(Handle(), TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
    return r;
}

void TZorvoPageControl::ShowActive() {
    // After a user's click the control has already moved its selection, so nothing is sent.
    // TCM_SETCURSEL doesn't raise TCN_SELCHANGE, so this can't loop back into ChangeTo.
    if (::SendMessageW(Handle(), TCM_GETCURSEL, 0, 0) != active_)
        ::SendMessageW(Handle(), TCM_SETCURSEL, active_, 0);
    // Adding a page or selecting a tab may move the rows of a multi-line tab control.
    ArrangePages();
    for (int i = 0; i < PageCount(); ++i)
        ::ShowWindow(pages_[i]->Handle(), i == active_ ? SW_SHOW : SW_HIDE);
}

void TZorvoPageControl::ArrangePages() {
    // TCM_ADJUSTRECT with FALSE turns the whole client area into the display area left beside the
    // tabs.
    RECT r;
    ::GetClientRect(Handle(), &r);
    ::SendMessageW(Handle(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&r));
    for (auto& page : pages_)
        page->SetPixelBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void TZorvoPageControl::FontChanged() {
    TControl::FontChanged();
    ArrangePages();
}

bool TZorvoPageControl::DialogChar(wchar_t key) {
    // The first page whose caption matches wins. The active page's accelerator is also consumed,
    // but without running OnChange.
    for (int i = 0; i < PageCount(); ++i)
        if (IsAccel(key, pages_[i]->Caption())) {
            if (i != active_)
                ChangeTo(i);
            return true;
        }
    return false;
}

bool TZorvoPageControl::HandleReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    // TCN_SELCHANGE arrives once the selection has moved, so TCM_GETCURSEL already gives the new
    // tab.
    if (msg == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lp)->code == TCN_SELCHANGE) {
        int index = static_cast<int>(::SendMessageW(Handle(), TCM_GETCURSEL, 0, 0));
        if (index >= 0 && index != active_)
            ChangeTo(index);
        result = 0;
        return true;
    }
    return TControl::HandleReflected(msg, wp, lp, result);
}

}  // namespace tavorin::win
