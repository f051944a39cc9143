// The hostile request's window: one posted message, handled wherever the code under test pumps first.
#include "hostilepump.h"
#include "app/options.h"
#include "timer.h"

namespace tavorin::test {

namespace {

constexpr UINT kFire = WM_APP + 0x3A1;
const wchar_t kClassName[] = L"TavorinTestHostilePump";

// A class name can be registered only once in a process, so later pumps reuse it. Its procedure is
// the default one until the constructor puts Proc on the window.
void RegisterOnce() {
    static bool registered = false;
    if (registered)
        return;
    WNDCLASSW cls{};
    cls.lpfnWndProc = &::DefWindowProcW;
    cls.hInstance = ::GetModuleHandleW(nullptr);
    cls.lpszClassName = kClassName;
    ::RegisterClassW(&cls);
    registered = true;
}

}  // namespace

// The object's pointer and Proc are set before the message is posted, so kFire always finds both.
// The message waits in the creating thread's queue, and only that thread's pumping runs the
// request.
THostilePump::THostilePump(std::function<void()> request) : request_(std::move(request)) {
    RegisterOnce();
    wnd_ = ::CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, ::GetModuleHandleW(nullptr),
                             nullptr);
    ::SetWindowLongPtrW(wnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ::SetWindowLongPtrW(wnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&THostilePump::Proc));
    ::PostMessageW(wnd_, kFire, 0, 0);
}

THostilePump::~THostilePump() {
    ::DestroyWindow(wnd_);
}

LRESULT CALLBACK THostilePump::Proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == kFire) {
        auto* self = reinterpret_cast<THostilePump*>(::GetWindowLongPtrW(wnd, GWLP_USERDATA));
        if (self && !self->fired_) {
            // Set before the call, because the request may pump messages itself; Fired() is
            // therefore already true while it runs.
            self->fired_ = true;
            self->request_();
        }
        return 0;
    }
    return ::DefWindowProcW(wnd, msg, wp, lp);
}

void OpenAndCloseOptionsDialog(int page) {
    CloseOptionsDialogWhenShown([page] { OpenOptions(page); });
}

// The timer lives only as long as this call, so open must not return before the dialog has closed.
void CloseOptionsDialogWhenShown(const std::function<void()>& open) {
    win::TTimer closer;
    closer.SetInterval(50);
    closer.OnTimer = [](win::TTimer& timer) {
        if (TOptionsDlg* dialog = OptionsDialog(); dialog && ::IsWindowVisible(dialog->Handle())) {
            // Stopped first, so that later ticks don't post a second WM_CLOSE while the dialog is
            // still closing.
            timer.SetEnabled(false);
            ::PostMessageW(dialog->Handle(), WM_CLOSE, 0, 0);
        }
    };
    closer.SetEnabled(true);
    open();
}

}  // namespace tavorin::test
