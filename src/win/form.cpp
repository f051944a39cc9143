// Top-level forms of the kit.
#include "form.h"
#include "app.h"

namespace tavorin::win {

DWORD TForm::StyleFor(const Options& o) {
    DWORD style = WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    switch (o.border) {
        case TBorderStyle::bsNone:
            style |= WS_POPUP;
            break;
        case TBorderStyle::bsSingle:
            style |= WS_CAPTION | WS_BORDER;
            break;
        case TBorderStyle::bsSizeable:
            style |= WS_CAPTION | WS_THICKFRAME;
            break;
        case TBorderStyle::bsDialog:
            style |= WS_CAPTION | DS_MODALFRAME;
            break;
        case TBorderStyle::bsToolWindow:
            style |= WS_CAPTION;
            break;
    }
    if (o.systemMenu)
        style |= WS_SYSMENU;
    if (o.border == TBorderStyle::bsSingle || o.border == TBorderStyle::bsSizeable) {
        if (o.minimizeBox)
            style |= WS_MINIMIZEBOX;
        if (o.maximizeBox)
            style |= WS_MAXIMIZEBOX;
    }
    return style;
}

DWORD TForm::ExStyleFor(const Options& o) {
    DWORD ex = WS_EX_CONTROLPARENT | o.extraExStyle;
    if (o.border == TBorderStyle::bsDialog)
        ex |= WS_EX_DLGMODALFRAME;
    if (o.border == TBorderStyle::bsToolWindow)
        ex |= WS_EX_TOOLWINDOW;
    return ex;
}

void TForm::Create(const Options& o) {
    WindowParams p;
    p.caption = o.caption;
    p.style = StyleFor(o);
    p.exStyle = ExStyleFor(o);
    RECT r{0, 0, o.clientWidth, o.clientHeight};
    ::AdjustWindowRectEx(&r, p.style, FALSE, p.exStyle);
    p.width = r.right - r.left;
    p.height = r.bottom - r.top;
    p.x = o.left;
    p.y = o.top;
    if (p.x == CW_USEDEFAULT && (p.style & WS_POPUP)) {
        // Popups get no default placement from the system.
        p.x = p.y = 0;
    }
    TApplication& app = TApplication::Instance();
    p.parent = app.HandleAllocated() ? app.Handle() : nullptr;  // owned by the application window
    WindowClass cls;
    cls.name = o.className;
    cls.style = o.classStyle;
    cls.background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    cls.icon = o.icon;
    CreateHandle(cls, p);
}

void TForm::Show() {
    ::ShowWindow(Handle(), SW_SHOW);
    ::UpdateWindow(Handle());
}

void TForm::Hide() {
    ::ShowWindow(Handle(), SW_HIDE);
}

void TForm::Close() {
    if (HandleAllocated())
        ::SendMessageW(Handle(), WM_CLOSE, 0, 0);
}

std::wstring TForm::Caption() const {
    int n = ::GetWindowTextLengthW(Handle());
    std::wstring s(n + 1, L'\0');
    n = ::GetWindowTextW(Handle(), s.data(), n + 1);
    s.resize(n > 0 ? n : 0);
    return s;
}

void TForm::SetCaption(const std::wstring& caption) {
    ::SetWindowTextW(Handle(), caption.c_str());
}

RECT TForm::BoundsRect() const {
    RECT r{};
    ::GetWindowRect(Handle(), &r);
    return r;
}

void TForm::SetBounds(int left, int top, int width, int height) {
    ::SetWindowPos(Handle(), nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::SetClientSize(int width, int height) {
    RECT r{0, 0, width, height};
    ::AdjustWindowRectEx(&r, static_cast<DWORD>(::GetWindowLongPtrW(Handle(), GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongPtrW(Handle(), GWL_EXSTYLE)));
    ::SetWindowPos(Handle(), nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

SIZE TForm::ClientSize() const {
    RECT r{};
    ::GetClientRect(Handle(), &r);
    return SIZE{r.right, r.bottom};
}

LRESULT TForm::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_CLOSE) {
        bool canClose = true;
        if (OnCloseQuery)
            OnCloseQuery(*this, canClose);
        if (!canClose)
            return 0;
        TApplication& app = TApplication::Instance();
        bool isMain = app.MainWindow() == this;
        TCloseAction action = isMain ? TCloseAction::caFree : TCloseAction::caHide;
        if (OnClose)
            OnClose(*this, action);
        if (action == TCloseAction::caNone)
            return 0;
        if (isMain) {
            if (action != TCloseAction::caNone)
                app.Terminate();
            return 0;
        }
        if (action == TCloseAction::caMinimize)
            ::ShowWindow(Handle(), SW_MINIMIZE);
        else if (action == TCloseAction::caFree)
            DestroyHandle();
        else
            Hide();
        return 0;
    }
    return DefaultHandler(msg, wp, lp);
}

}  // namespace tavorin::win
