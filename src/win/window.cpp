// Window object binding, message dispatch, notification reflection and the error boundary.
#include "window.h"
#include "app.h"
#include <set>
#include <stdexcept>

namespace tavorin::win {

namespace {
// Ties window handles to C++ objects and sends messages to the object concerned. The object's
// address is stored in a window property under this name: by StaticWndProc at WM_NCCREATE for
// windows made by CreateHandle, by AttachHandle for existing system controls. Both window
// procedures find the object there and call Dispatch, which offers menu and control notifications
// to the item or child concerned before the window's own HandleMessage. WM_NCDESTROY ends the tie.
const wchar_t kObjectProp[] = L"TavorinWindowObject";

std::set<TOwnerDrawMenuItem*>& LiveMenuItems() {
    static std::set<TOwnerDrawMenuItem*> items;
    return items;
}
}  // namespace

TOwnerDrawMenuItem::TOwnerDrawMenuItem() {
    LiveMenuItems().insert(this);
}

TOwnerDrawMenuItem::~TOwnerDrawMenuItem() {
    LiveMenuItems().erase(this);
}

TOwnerDrawMenuItem* TOwnerDrawMenuItem::FromItemData(ULONG_PTR data) {
    // The item data may be any number, so the pointer is only compared with the living items until
    // it is found. It must have been stored as a TOwnerDrawMenuItem pointer; a derived pointer can
    // differ.
    auto* item = reinterpret_cast<TOwnerDrawMenuItem*>(data);
    return LiveMenuItems().count(item) ? item : nullptr;
}

TWindow::~TWindow() {
    DestroyHandle();
}

TWindow* TWindow::FromHandle(HWND wnd) {
    if (!wnd)
        return nullptr;
    return static_cast<TWindow*>(::GetPropW(wnd, kObjectProp));
}

void TWindow::CreateHandle(const WindowClass& cls, const WindowParams& p) {
    HINSTANCE inst = ::GetModuleHandleW(nullptr);
    WNDCLASSEXW existing{sizeof(existing)};
    // The first registration of a name stays in force: a later call with the same name and another
    // background or icon gets the first one's.
    if (!::GetClassInfoExW(inst, cls.name, &existing)) {
        WNDCLASSEXW wc{sizeof(wc)};
        wc.style = cls.style;
        wc.lpfnWndProc = &TWindow::StaticWndProc;
        wc.hInstance = inst;
        wc.hCursor = cls.cursor ? cls.cursor : ::LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = cls.background;
        wc.hIcon = cls.icon;
        wc.lpszClassName = cls.name;
        if (!::RegisterClassExW(&wc))
            throw std::runtime_error("RegisterClassEx failed");
    }
    // The last argument brings this object to StaticWndProc, which sets hwnd_ during the call, so
    // WM_CREATE handlers can already use Handle().
    HWND wnd = ::CreateWindowExW(p.exStyle, cls.name, p.caption.c_str(), p.style, p.x, p.y, p.width, p.height,
                                 p.parent, reinterpret_cast<HMENU>(p.id), inst, this);
    if (!wnd)
        throw std::runtime_error("CreateWindowEx failed");
}

void TWindow::AttachHandle(HWND wnd) {
    // The property comes before the new procedure, which looks the object up there.
    hwnd_ = wnd;
    ::SetPropW(wnd, kObjectProp, this);
    originalProc_ = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TWindow::SubclassWndProc)));
}

void TWindow::DestroyHandle() {
    if (hwnd_)
        ::DestroyWindow(hwnd_);  // WM_NCDESTROY detaches
    hwnd_ = nullptr;
}

void TWindow::Detach() {
    if (!hwnd_)
        return;
    ::RemovePropW(hwnd_, kObjectProp);
    if (originalProc_)
        ::SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(originalProc_));
    hwnd_ = nullptr;
}

LRESULT TWindow::DefaultHandler(UINT msg, WPARAM wp, LPARAM lp) {
    if (originalProc_)
        return ::CallWindowProcW(originalProc_, hwnd_, msg, wp, lp);
    return ::DefWindowProcW(hwnd_, msg, wp, lp);
}

LRESULT TWindow::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    return DefaultHandler(msg, wp, lp);
}

bool TWindow::Reflect(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    HWND child = nullptr;
    switch (msg) {
        case WM_COMMAND:
            // Zero for menus and accelerators, so no child is found and the window handles the
            // command itself.
            child = reinterpret_cast<HWND>(lp);
            break;
        case WM_NOTIFY:
            child = reinterpret_cast<const NMHDR*>(lp)->hwndFrom;
            break;
        case WM_DRAWITEM: {
            auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
            if (dis->CtlType != ODT_MENU)
                child = dis->hwndItem;
            break;
        }
        default:
            return false;
    }
    TWindow* target = FromHandle(child);
    return target && target->HandleReflected(msg, wp, lp, result);
}

LRESULT TWindow::Dispatch(TWindow* self, HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    // Exceptions must not unwind through the system's frames: route them to the application.
    try {
        LRESULT result = 0;
        // This message names its control by id, not by handle, hence GetDlgItem. One sent while a
        // system control is being created arrives before AttachHandle and goes to HandleMessage.
        if (msg == WM_MEASUREITEM) {
            auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
            if (mis->CtlType == ODT_MENU) {
                if (TOwnerDrawMenuItem* item = TOwnerDrawMenuItem::FromItemData(mis->itemData)) {
                    item->MeasureMenuItem(*mis);
                    return TRUE;
                }
            } else {
                TWindow* target = FromHandle(::GetDlgItem(wnd, static_cast<int>(mis->CtlID)));
                if (target && target->HandleReflected(msg, wp, lp, result))
                    return result;
            }
        } else if (msg == WM_DRAWITEM && reinterpret_cast<const DRAWITEMSTRUCT*>(lp)->CtlType == ODT_MENU) {
            auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
            if (TOwnerDrawMenuItem* item = TOwnerDrawMenuItem::FromItemData(dis->itemData)) {
                item->DrawMenuItem(*dis);
                return TRUE;
            }
        } else if (Reflect(msg, wp, lp, result)) {
            return result;
        }
        return self->HandleMessage(msg, wp, lp);
    } catch (...) {
        TApplication::Instance().HandleException(std::current_exception());
        // As the answer after an exception, 0 makes WM_NCCREATE fail, while after WM_CREATE
        // creation goes on.
        return 0;
    }
}

LRESULT CALLBACK TWindow::StaticWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    TWindow* self = nullptr;
    if (msg == WM_NCCREATE) {
        self = static_cast<TWindow*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
        if (self) {
            self->hwnd_ = wnd;
            ::SetPropW(wnd, kObjectProp, self);
        }
    } else {
        self = FromHandle(wnd);
    }
    // Messages such as WM_GETMINMAXINFO can arrive before WM_NCCREATE, when no object is bound.
    if (!self)
        return ::DefWindowProcW(wnd, msg, wp, lp);
    if (msg == WM_NCDESTROY) {
        // Handlers still see the handle during this last message; only then is the tie undone.
        // HandleDestroyed runs outside Dispatch's try block, so it must not throw.
        LRESULT r = Dispatch(self, wnd, msg, wp, lp);
        self->Detach();
        self->HandleDestroyed();
        return r;
    }
    return Dispatch(self, wnd, msg, wp, lp);
}

LRESULT CALLBACK TWindow::SubclassWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    TWindow* self = FromHandle(wnd);
    if (!self)
        return ::DefWindowProcW(wnd, msg, wp, lp);
    if (msg == WM_NCDESTROY) {
        LRESULT r = Dispatch(self, wnd, msg, wp, lp);
        // Also gives the control its original procedure back.
        self->Detach();
        self->HandleDestroyed();
        return r;
    }
    return Dispatch(self, wnd, msg, wp, lp);
}

std::wstring TWindow::WindowText() const {
    int n = ::GetWindowTextLengthW(hwnd_);
    // One more for the terminator: abc has length 3, needs 4, and is cut back to the 3 copied.
    std::wstring s(static_cast<std::size_t>(n) + 1, L'\0');
    n = ::GetWindowTextW(hwnd_, s.data(), n + 1);
    s.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return s;
}

}  // namespace tavorin::win
