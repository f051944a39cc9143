// The viewer's window: class and clip styles, context creation and recreation, no erasing, input events.
#include "gl/openglviewer.h"

#include <windowsx.h>

namespace tavorin::win {

namespace {

const wchar_t kSurfaceClass[] = L"TOpenGLSurface";

// Returns null when the class or the window cannot be made. CreateWnd then leaves FSurface null,
// and RecreateContext renders on the viewer's own window instead.
HWND CreateSurfaceWindow(int width, int height) {
    // The class is registered on the first call only, and a failure is remembered as well: later
    // calls return null without trying again.
    static const bool registered = [] {
        WNDCLASSEXW cls{};
        cls.cbSize = sizeof(cls);
        // Its own DC: the context keeps the one it was made on.
        cls.style = CS_OWNDC;
        cls.lpfnWndProc = ::DefWindowProcW;
        cls.hInstance = ::GetModuleHandleW(nullptr);
        cls.lpszClassName = kSurfaceClass;
        return ::RegisterClassExW(&cls) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    if (!registered)
        return nullptr;
    // Never shown: it only carries the pixel format and the buffers.
    return ::CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kSurfaceClass, L"",
                             WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0, width, height, nullptr, nullptr,
                             ::GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

// Wine's ntdll exports wine_get_version and the one in Windows does not. The answer cannot change
// while the process runs, so it is looked up once.
bool TOpenGLViewer::CopiesChildFrames() {
    static const bool copies = [] {
        HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
        return ntdll && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
    }();
    return copies;
}

TOpenGLViewer::~TOpenGLViewer() {
    // The context holds the window's device context: release it while the window still exists.
    ReleaseContext();
    DestroyHandle();
}

// Runs from the destructor, WM_DESTROY and HandleDestroyed, whichever comes first; later calls
// find both members null and do nothing. The context goes before the surface because it may hold
// that window's device context.
void TOpenGLViewer::ReleaseContext() {
    FRenderContext.reset();
    if (FSurface) {
        ::DestroyWindow(FSurface);
        FSurface = nullptr;
    }
}

void TOpenGLViewer::CreateWnd(HWND parent, int left, int top, int width, int height) {
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    WindowClass cls;
    cls.name = WindowClassName();
    // Exactly the redraw styles: no own DC, no double clicks, and no background brush.
    cls.style = CS_HREDRAW | CS_VREDRAW;
    WindowParams p;
    p.caption.clear();
    // An owned popup also has a parent handle but gets WS_POPUP, so Windows takes that handle as
    // the owner and reads left and top as screen coordinates.
    p.style = (parent && !FOwnedPopup ? WS_CHILD : WS_POPUP) | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    if (FOwnedPopup)
        p.exStyle = WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW;
    // The setters only store their value while there is no window, so the stored visible, enabled
    // and tab-stop states are turned into styles here.
    if (FVisible)
        p.style |= WS_VISIBLE;
    if (!FEnabled)
        p.style |= WS_DISABLED;
    if (FTabStop)
        p.style |= WS_TABSTOP;
    p.x = left;
    p.y = top;
    p.width = width;
    p.height = height;
    p.parent = parent;
    CreateHandle(cls, p);
    // The surface has to exist before RecreateContext, which picks its drawing window by testing
    // FSurface. Popups and parentless windows draw directly and need none.
    if (parent && !FOwnedPopup && CopiesChildFrames())
        FSurface = CreateSurfaceWindow(width, height);
    RecreateContext();
    HandleCreated();
}

void TOpenGLViewer::CreateOwnedPopup(HWND owner, int left, int top, int width, int height) {
    // Must be set before CreateWnd, which reads it for the styles and for the surface decision. It
    // is not cleared again, so a later CreateWnd on this object makes a popup too.
    FOwnedPopup = true;
    CreateWnd(owner, left, top, width, height);
}

// The old context is destroyed before the new one is made, so pointers taken earlier from
// RenderContext() dangle afterwards. A caller that may pump messages, as TOpenGLWnd::Paint does
// through RenderScene, has to compare its pointer with RenderContext() before using it again.
void TOpenGLViewer::RecreateContext() {
    FRenderContext.reset();
    if (!HandleAllocated())
        return;
    // The surface takes the viewer's current size before the context is built on it, because each
    // frame is copied from one window to the other at equal size.
    if (FSurface) {
        RECT r{};
        ::GetWindowRect(Handle(), &r);
        ::SetWindowPos(FSurface, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        FRenderContext = std::make_unique<TGLRenderWindow>(FSurface, Handle());
    } else {
        FRenderContext = std::make_unique<TGLRenderWindow>(Handle());
    }
    if (OnCreateContext)
        OnCreateContext(*FRenderContext);
}

// With a window present, FWidth and FHeight are left to WM_SIZE, which SetWindowPos triggers when
// the size changes; that message also recreates the context. A pure move sends no WM_SIZE, so the
// context and its display lists survive it.
void TOpenGLViewer::SetBounds(int left, int top, int width, int height) {
    FLeft = left;
    FTop = top;
    if (!HandleAllocated()) {
        FWidth = width;
        FHeight = height;
        return;
    }
    ::SetWindowPos(Handle(), nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TOpenGLViewer::SetEnabled(bool value) {
    if (value == FEnabled)
        return;
    FEnabled = value;
    if (HandleAllocated())
        ::EnableWindow(Handle(), value);
}

void TOpenGLViewer::SetVisible(bool value) {
    if (value == FVisible)
        return;
    FVisible = value;
    // SW_SHOWNA shows the window without activating it, so the keyboard focus stays where it was.
    if (HandleAllocated())
        ::ShowWindow(Handle(), value ? SW_SHOWNA : SW_HIDE);
}

// The flag does more than set the style: it also decides whether a left press takes the focus and
// whether WM_GETDLGCODE asks for arrow and character keys.
void TOpenGLViewer::SetTabStop(bool value) {
    if (value == FTabStop)
        return;
    FTabStop = value;
    if (HandleAllocated()) {
        LONG_PTR style = ::GetWindowLongPtrW(Handle(), GWL_STYLE);
        style = value ? (style | WS_TABSTOP) : (style & ~static_cast<LONG_PTR>(WS_TABSTOP));
        ::SetWindowLongPtrW(Handle(), GWL_STYLE, style);
    }
}

bool TOpenGLViewer::HandleMouse(UINT msg, WPARAM wp, LPARAM lp) {
    // The macros sign-extend each 16-bit half, so a point left of or above the window is negative:
    // a low word of 0xFFFB gives x = -5, where LOWORD would give 65531. The click test below
    // relies on this.
    const int x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
    const TShiftState shift = ShiftStateFromMouseKeys(wp);
    TMouseButton button = TMouseButton::mbLeft;
    switch (msg) {
        case WM_MOUSEMOVE:
            if (OnMouseMove)
                OnMouseMove(*this, shift, x, y);
            return true;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
            button = TMouseButton::mbRight;
            break;
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
            button = TMouseButton::mbMiddle;
            break;
        default:
            break;
    }
    if (msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN) {
        if (msg == WM_LBUTTONDOWN) {
            FMouseDownInside = true;
            if (FTabStop)
                ::SetFocus(Handle());
        }
        if (OnMouseDown)
            OnMouseDown(*this, button, shift, x, y);
        return true;
    }
    if (msg == WM_LBUTTONUP || msg == WM_RBUTTONUP || msg == WM_MBUTTONUP) {
        // A click is a left press and release both inside the control.
        const bool click = msg == WM_LBUTTONUP && FMouseDownInside && x >= 0 && y >= 0 && x < FWidth && y < FHeight;
        // Cleared before the handlers run, so a message loop inside OnClick does not see the old
        // press. OnClick fires before OnMouseUp.
        if (msg == WM_LBUTTONUP)
            FMouseDownInside = false;
        if (click && OnClick)
            OnClick(*this);
        if (OnMouseUp)
            OnMouseUp(*this, button, shift, x, y);
        return true;
    }
    return false;
}

// Writes the handler's key back through wp, so HandleMessage passes a replaced key on to
// DefaultHandler. True means swallowed: if OnKeyPress turns L'a' into 0, HandleMessage returns 0
// and the default handling is skipped.
bool TOpenGLViewer::HandleKey(UINT msg, WPARAM& wp) {
    if (msg == WM_CHAR) {
        wchar_t key = static_cast<wchar_t>(wp);
        if (OnKeyPress)
            OnKeyPress(*this, key);
        wp = key;
        return key == 0;
    }
    WORD key = static_cast<WORD>(wp);
    auto& event = (msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN) ? OnKeyDown : OnKeyUp;
    if (event)
        event(*this, key, ShiftStateFromKeyboard());
    wp = key;
    return key == 0;
}

LRESULT TOpenGLViewer::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_ERASEBKGND:
            // The whole client area is drawn by OpenGL; erasing would only flicker.
            return 1;
        case WM_SIZE: {
            const LRESULT r = DefaultHandler(msg, wp, lp);
            RECT wr{};
            ::GetWindowRect(Handle(), &wr);
            // Measured as the outer window rectangle, the same measure RecreateContext uses for
            // the surface, rather than the client size carried in lp.
            FWidth = wr.right - wr.left;
            FHeight = wr.bottom - wr.top;
            // During creation the context does not exist yet; CreateWnd makes the first one.
            if (FRenderContext)
                RecreateContext();
            return r;
        }
        case WM_DESTROY:
            // The window handle is still valid during WM_DESTROY, so the context can let go of its
            // device context here even when the parent's destruction takes this window along.
            ReleaseContext();
            return DefaultHandler(msg, wp, lp);
        case WM_GETDLGCODE:
            // Inside a dialog, arrow keys would otherwise move the focus between controls and
            // never reach OnKeyDown.
            return FTabStop ? DLGC_WANTARROWS | DLGC_WANTCHARS : DefaultHandler(msg, wp, lp);
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
            HandleMouse(msg, wp, lp);
            return DefaultHandler(msg, wp, lp);
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
        case WM_CHAR:
            if (HandleKey(msg, wp))
                return 0;
            return DefaultHandler(msg, wp, lp);
        default:
            return DefaultHandler(msg, wp, lp);
    }
}

void TOpenGLViewer::HandleDestroyed() {
    ReleaseContext();
}

}  // namespace tavorin::win
