// Application object: the hidden owner window, the message loop and the error boundary's handler.
#include "app.h"
#include "strings.h"

namespace tavorin::win {

TApplication& TApplication::Instance() {
    static TApplication app;
    return app;
}

// A second call does nothing. A title set earlier becomes the caption here; one set later reaches
// the window through SetTitle.
void TApplication::Initialize() {
    if (HandleAllocated())
        return;
    WindowClass cls;
    cls.name = L"TavorinApplication";
    WindowParams p;
    p.caption = title_;
    // A zero-sized visible-style popup that is never shown: it owns the forms and receives posted requests.
    p.style = WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX;
    p.x = ::GetSystemMetrics(SM_CXSCREEN) / 2;
    p.y = ::GetSystemMetrics(SM_CYSCREEN) / 2;
    p.width = 0;
    p.height = 0;
    CreateHandle(cls, p);
}

void TApplication::SetTitle(const std::wstring& title) {
    title_ = title;
    if (HandleAllocated())
        ::SetWindowTextW(Handle(), title_.c_str());
}

LRESULT TApplication::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    // The hook comes before the switch, so it can take over WM_CLOSE as well. When it returns
    // true, its result is the answer, 0 unless it set another.
    if (OnWindowMessage) {
        LRESULT result = 0;
        if (OnWindowMessage(msg, wp, lp, result))
            return result;
    }
    switch (msg) {
        case WM_CLOSE:
            // Closing the application window closes the main window, which ends the loop.
            if (mainWindow_ && mainWindow_->HandleAllocated())
                ::PostMessageW(mainWindow_->Handle(), WM_CLOSE, 0, 0);
            else
                Terminate();
            // Answered here, because the system's default handling of WM_CLOSE would destroy the
            // window that owns the forms.
            return 0;
        default:
            return DefaultHandler(msg, wp, lp);
    }
}

// A message passes the input watcher, OnMessage and the top-level window's PreTranslateMessage in
// turn before it is dispatched; the last two can stop it.
void TApplication::ProcessMessage(MSG& msg) {
    // WM_NCMOUSEMOVE and WM_MOUSELEAVE lie outside the mouse range and are therefore named. The
    // watcher only looks on: even when it throws, the message goes on.
    if (InputWatcher && ((msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) ||
                         (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) || msg.message == WM_NCMOUSEMOVE ||
                         msg.message == WM_MOUSELEAVE)) {
        try {
            InputWatcher(msg);
        } catch (...) {
            HandleException(std::current_exception());
        }
    }
    bool handled = false;
    if (OnMessage) {
        try {
            OnMessage(msg, handled);
        } catch (...) {
            HandleException(std::current_exception());
            // A message whose handler threw counts as handled, so it is not dispatched after a
            // half-finished attempt.
            handled = true;
        }
    }
    if (handled)
        return;
    // The root window is asked, not the target: a key pressed in an edit field reaches the form
    // around it first. Messages posted to the thread have no window and skip this step.
    HWND top = msg.hwnd ? ::GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    if (TWindow* w = FromHandle(top); w && w->PreTranslateMessage(msg))
        return;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
}

bool TApplication::HandleOneMessage() {
    MSG msg;
    if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        return false;
    // False means either an empty queue or a quit; terminated_ tells the two apart.
    if (msg.message == WM_QUIT) {
        terminated_ = true;
        // Leave the quit for the outer loop, so nested loops unwind to it.
        ::PostQuitMessage(static_cast<int>(msg.wParam));
        return false;
    }
    ProcessMessage(msg);
    return true;
}

void TApplication::ProcessMessages() {
    while (!terminated_ && HandleOneMessage()) {
    }
}

int TApplication::Run() {
    MSG msg;
    for (;;) {
        BOOL r = ::GetMessageW(&msg, nullptr, 0, 0);
        // GetMessageW gives 0 for WM_QUIT and -1 for a failure, so testing it as a plain truth
        // value would keep looping on failures.
        if (r == 0 || r == -1)
            break;
        ProcessMessage(msg);
    }
    terminated_ = true;
    return msg.message == WM_QUIT ? static_cast<int>(msg.wParam) : 0;
}

// Both steps are needed: the flag stops ProcessMessages, while Run does not test it and ends on
// the posted WM_QUIT.
void TApplication::Terminate() {
    terminated_ = true;
    ::PostQuitMessage(0);
}

// Rethrowing is the way to get at the type behind an exception_ptr; error must not be null. The
// text of what() is read as UTF-8.
std::wstring TApplication::ExceptionText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return Utf8ToWide(e.what());
    } catch (...) {
        return L"Unknown error";
    }
}

void TApplication::HandleException(std::exception_ptr error) {
    // An error inside the handler (or its message box) must not recurse.
    if (inExceptionHandler_)
        return;
    // Rethrown only to sort out EAbort, which ends silently; every other type is swallowed here
    // and reported below from error.
    try {
        std::rethrow_exception(error);
    } catch (const EAbort&) {
        return;
    } catch (...) {
    }
    inExceptionHandler_ = true;
    // Whatever the handler throws is dropped, so the flag is cleared again and later errors are
    // still shown.
    try {
        if (OnException)
            OnException(error);
        else
            ::MessageBoxW(HandleAllocated() ? Handle() : nullptr, ExceptionText(error).c_str(), title_.c_str(),
                          MB_OK | MB_ICONSTOP);
    } catch (...) {
    }
    inExceptionHandler_ = false;
}

}  // namespace tavorin::win
