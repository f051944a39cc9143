// Top-level forms of the kit: creation, closing, the modal loop and the keys of dialogs.
#include "form.h"
#include <algorithm>
#include <stdexcept>
#include <vector>
#include "app.h"
#include "controls/button.h"
#include "controls/dropshadow.h"
#include "controls/graphics.h"
#include "controls/windowdpi.h"

namespace tavorin::win {

// Builds the window style from the border kind first and adds the title bar buttons afterwards.
// WS_VISIBLE is not among the bits, so a form stays hidden until Show.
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
    // The other border kinds ignore both options, which are on by default: a bsDialog form made
    // with default options gets neither box.
    if (o.border == TBorderStyle::bsSingle || o.border == TBorderStyle::bsSizeable) {
        if (o.minimizeBox)
            style |= WS_MINIMIZEBOX;
        if (o.maximizeBox)
            style |= WS_MAXIMIZEBOX;
    }
    return style;
}

DWORD TForm::ExStyleFor(const Options& o) {
    // WS_EX_CONTROLPARENT lets the dialog manager's Tab search go into nested child windows.
    DWORD ex = WS_EX_CONTROLPARENT | o.extraExStyle;
    if (o.border == TBorderStyle::bsDialog)
        ex |= WS_EX_DLGMODALFRAME;
    if (o.border == TBorderStyle::bsToolWindow)
        ex |= WS_EX_TOOLWINDOW;
    return ex;
}

void TForm::Create(const Options& o) {
    if (Cursor() == crDefault)
        SetCursor(crArrow);
    WindowParams p;
    p.caption = o.caption;
    p.style = StyleFor(o);
    p.exStyle = ExStyleFor(o);
    // The first guess is the system's resolution; the window's own is known once it exists.
    const TDpi guess(o.scaleWithDpi ? SystemDpi() : kDesignDpi);
    RECT r{0, 0, guess.Scale(o.clientWidth), guess.Scale(o.clientHeight)};
    AdjustWindowRectForDpi(r, p.style, p.exStyle, guess.Value());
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
    // A class keeps the style it was registered with, so the shadowed kind gets a name of its own.
    std::wstring className = o.className;
    WindowClass cls;
    cls.style = o.classStyle;
    if (o.dropShadow && DropShadowClassStyle() != 0) {
        cls.style |= DropShadowClassStyle();
        className += L".Shadow";
    }
    cls.name = className.c_str();
    cls.background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    cls.icon = o.icon;
    dialogKeys_ = o.dialogKeys;
    maximized_ = o.maximized;
    CreateHandle(cls, p);
    InitDpi(o.scaleWithDpi);
    if (Dpi() != guess)
        SetClientSize(o.clientWidth, o.clientHeight);
    FontChanged();
}

// The maximised state applies when the form goes from hidden to visible. Calling Show on a visible
// form therefore leaves a size the user has since chosen. UpdateWindow paints at once, without
// waiting for the message loop.
void TForm::Show() {
    ::ShowWindow(Handle(), maximized_ && !::IsWindowVisible(Handle()) ? SW_SHOWMAXIMIZED : SW_SHOW);
    ::UpdateWindow(Handle());
}

void TForm::Hide() {
    ::ShowWindow(Handle(), SW_HIDE);
}

// Sent and not posted, so the close handlers have run when this returns and the window may already
// be destroyed. For a modal form it just records mrCancel, and the modal loop asks the handlers
// later.
void TForm::Close() {
    if (HandleAllocated())
        ::SendMessageW(Handle(), WM_CLOSE, 0, 0);
}

std::wstring TForm::Caption() const {
    return WindowText();
}

void TForm::SetCaption(const std::wstring& caption) {
    ::SetWindowTextW(Handle(), caption.c_str());
}

void TForm::SetClientSize(int width, int height) {
    SetPixelClientSize(Dpi().Scale(width), Dpi().Scale(height));
}

void TForm::SetPixelClientSize(int width, int height) {
    // The frame is worked out from the styles the window has now, not from those it was created
    // with.
    RECT r{0, 0, width, height};
    AdjustWindowRectForDpi(r, static_cast<DWORD>(::GetWindowLongPtrW(Handle(), GWL_STYLE)),
                           static_cast<DWORD>(::GetWindowLongPtrW(Handle(), GWL_EXSTYLE)), PixelsPerInch());
    ::SetWindowPos(Handle(), nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

SIZE TForm::ClientSize() const {
    return SIZE{ClientWidth(), ClientHeight()};
}

// The form registers with the control so that Notification can clear the pointer when the control
// goes away; the registration with the previous control is dropped first. On a hidden form the
// focus does not move yet: FocusFirstControl does that when the form is shown modally.
void TForm::SetActiveControl(TControl* control) {
    if (activeControl_)
        activeControl_->RemoveFreeNotification(this);
    activeControl_ = control;
    if (control) {
        control->FreeNotification(this);
        if (::IsWindowVisible(Handle()) && control->CanFocus())
            control->SetFocus();
    }
}

void TForm::Notification(TControl* removed) {
    if (removed == activeControl_)
        activeControl_ = nullptr;
}

void TForm::FocusFirstControl() {
    if (activeControl_ && activeControl_->CanFocus()) {
        activeControl_->SetFocus();
        return;
    }
    // The search can come back with a window that is not inside the form, so the result is checked
    // before it gets the focus.
    if (HWND first = ::GetNextDlgTabItem(Handle(), nullptr, FALSE); first && ::IsChild(Handle(), first))
        ::SetFocus(first);
}

namespace {

// Carries the window to spare and the list being built through the enumeration's single LPARAM.
struct DisableContext {
    HWND keep;
    std::vector<HWND> disabled;
};

BOOL CALLBACK CollectEnabledWindow(HWND w, LPARAM lp) {
    auto* c = reinterpret_cast<DisableContext*>(lp);
    // Windows that are already disabled are left out of the list, so they stay disabled when the
    // list is enabled again. This lets modal forms nest: the inner one gives back what it took and
    // leaves the outer one's windows alone.
    if (w != c->keep && ::IsWindowVisible(w) && ::IsWindowEnabled(w))
        c->disabled.push_back(w);
    return TRUE;
}

// Disables the enabled visible top-level windows of this thread but one; returns them for re-enabling.
std::vector<HWND> DisableOtherWindows(HWND keep) {
    DisableContext ctx{keep, {}};
    ::EnumThreadWindows(::GetCurrentThreadId(), &CollectEnabledWindow, reinterpret_cast<LPARAM>(&ctx));
    // Disabling starts after the enumeration has finished, because it sends messages whose
    // handlers may create or destroy windows.
    for (HWND w : ctx.disabled)
        ::EnableWindow(w, FALSE);
    return ctx.disabled;
}

}  // namespace

// Asks OnCloseQuery first and OnClose second, starting from caHide. A refused query leaves action
// untouched. ShowModal acts on caFree after its loop; the remaining actions that allow closing,
// caMinimize included, just end with the form hidden.
bool TForm::CloseModal(TCloseAction& action) {
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(*this, canClose);
    if (!canClose)
        return false;
    action = TCloseAction::caHide;
    if (OnClose)
        OnClose(*this, action);
    return action != TCloseAction::caNone;
}

TModalResult TForm::ShowModal() {
    // The form must have been created, and be hidden and not already modal. The check comes before
    // any other window is disabled, so a throw here leaves nothing to undo.
    if (!HandleAllocated() || modal_ || ::IsWindowVisible(Handle()))
        throw std::logic_error("Cannot make a visible window modal");
    TApplication& app = TApplication::Instance();
    // Read before the other windows are disabled and this one is activated, since both can change
    // which window is active.
    HWND previousActive = ::GetActiveWindow();
    std::vector<HWND> disabled = DisableOtherWindows(Handle());
    modal_ = true;
    modalResult_ = mrNone;
    TCloseAction action = TCloseAction::caHide;
    // Runs on the normal way out and after an exception, so the program's other windows are not
    // left disabled. Handles are tested with IsWindow because handlers may have destroyed those
    // windows during the loop.
    auto finish = [&] {
        modal_ = false;
        // Re-enable first, so activation can go back to the window that had it.
        for (auto it = disabled.rbegin(); it != disabled.rend(); ++it)
            if (::IsWindow(*it))
                ::EnableWindow(*it, TRUE);
        if (HandleAllocated())
            ::SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                           SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (previousActive && ::IsWindow(previousActive))
            ::SetActiveWindow(previousActive);
    };
    try {
        Show();
        ::SetActiveWindow(Handle());
        FocusFirstControl();
        for (;;) {
            // When the program ends or the window is destroyed, the loop stops with mrCancel and
            // the close handlers are not asked.
            if (app.Terminated() || !HandleAllocated()) {
                modalResult_ = mrCancel;
                break;
            }
            if (!app.HandleOneMessage()) {
                // Sleeps until the next message arrives. A result that is already set skips the
                // wait, because otherwise closing would hang until some other message came in.
                if (!app.Terminated() && modalResult_ == mrNone)
                    ::WaitMessage();
            }
            if (modalResult_ != mrNone) {
                if (CloseModal(action))
                    break;
                // A refused close clears the result. If it stayed set, the handlers would be asked
                // again on each pass of the loop.
                modalResult_ = mrNone;
            }
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
    // Done after finish, so the other windows are enabled and active again before this one is
    // destroyed.
    if (action == TCloseAction::caFree)
        DestroyHandle();
    return modalResult_;
}

// Clicks the first button with the wanted role that can take the focus, and stops there, since the
// click may close the form or change its controls.
void TForm::ClickButton(bool cancel) {
    for (TControl* c : ControlsInside(Handle()))
        if (auto* b = dynamic_cast<TButton*>(c); b && (cancel ? b->Cancel() : b->Default()) && b->CanFocus()) {
            b->Click();
            return;
        }
}

// The first control that accepts the character ends the search, so with a shared accelerator the
// earlier one in ControlsInside wins.
bool TForm::DispatchAccelerator(wchar_t key) {
    for (TControl* c : ControlsInside(Handle()))
        if (c->DialogChar(key))
            return true;
    return false;
}

// Returning true means the message is used up. The form's own key handlers come first, then
// accelerators, then the dialog manager, and each step sees the key as the step before left it.
bool TForm::PreTranslateMessage(MSG& msg) {
    if (!HandleAllocated() || (msg.hwnd != Handle() && !::IsChild(Handle(), msg.hwnd)))
        return false;
    switch (msg.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if ((keyPreview_ || msg.hwnd == Handle()) && OnKeyDown) {
                WORD key = static_cast<WORD>(msg.wParam);
                OnKeyDown(*this, key, ShiftStateFromKeyboard());
                if (key == 0)
                    return true;
                // A handler may swap the key instead of eating it: if it turns VK_RETURN into
                // VK_TAB, the dialog manager below moves the focus and presses no button.
                msg.wParam = key;
            }
            break;
        case WM_CHAR:
            if ((keyPreview_ || msg.hwnd == Handle()) && OnKeyPress) {
                wchar_t key = static_cast<wchar_t>(msg.wParam);
                OnKeyPress(*this, key);
                if (key == 0)
                    return true;
                msg.wParam = key;
            }
            // Plain letters act as accelerators in dialogs unless the focused control takes characters.
            if (dialogKeys_ &&
                !(::SendMessageW(msg.hwnd, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(&msg)) &
                  (DLGC_WANTCHARS | DLGC_WANTALLKEYS | DLGC_HASSETSEL)) &&
                DispatchAccelerator(static_cast<wchar_t>(msg.wParam)))
                return true;
            break;
        // Characters typed with Alt are tried as accelerators even when dialogKeys_ is off.
        case WM_SYSCHAR:
            if (DispatchAccelerator(static_cast<wchar_t>(msg.wParam)))
                return true;
            break;
    }
    // Without dialog keys the message goes back for normal dispatch, carrying any key the handlers
    // put in.
    return dialogKeys_ && ::IsDialogMessageW(Handle(), &msg);
}

LRESULT TForm::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_CLOSE: {
            // Just records the result. The modal loop then calls CloseModal, so the handlers are
            // asked once, and in one place.
            if (modal_) {
                modalResult_ = mrCancel;
                return 0;
            }
            bool canClose = true;
            if (OnCloseQuery)
                OnCloseQuery(*this, canClose);
            if (!canClose)
                return 0;
            TApplication& app = TApplication::Instance();
            bool isMain = app.MainWindow() == this;
            // The handler sees this default and may replace it. caNone keeps the form open.
            TCloseAction action = isMain ? TCloseAction::caFree : TCloseAction::caHide;
            if (OnClose)
                OnClose(*this, action);
            if (action == TCloseAction::caNone)
                return 0;
            // For the main window any action but caNone ends the program, even caHide or
            // caMinimize, and the window is not destroyed here.
            if (isMain) {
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
        case WM_ERASEBKGND: {
            RECT r;
            ::GetClientRect(Handle(), &r);
            FillSolid(reinterpret_cast<HDC>(wp), r, ColorToRGB(Color()));
            // Nonzero tells Windows that the background is done, so the class brush is not used.
            return 1;
        }
        case WM_DPICHANGED: {
            // Shown on a display of another resolution: the controls keep their design bounds at the new scale
            // first, so size handlers of the move below already work at it. A form that does not scale only
            // notes the resolution and keeps its pixels.
            const int dpi = LOWORD(wp);
            if (!ScalesWithDpi()) {
                Rescale(dpi, false);
                return 0;
            }
            Rescale(dpi, true);
            // Windows passes the window rectangle it proposes for the new display in lp.
            const RECT* suggested = reinterpret_cast<const RECT*>(lp);
            ::SetWindowPos(Handle(), nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                           suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
            ::InvalidateRect(Handle(), nullptr, TRUE);
            return 0;
        }
        case WM_GETDLGCODE:
            // The form itself takes every key when it has the focus.
            return DLGC_WANTALLKEYS;
        // The dialog manager asks this when Enter is pressed. The answer holds the button's
        // identifier in the low word and DC_HASDEFID in the high word; 0 makes it send IDOK, which
        // WM_COMMAND below handles.
        case DM_GETDEFID:
            if (dialogKeys_)
                for (TControl* c : ControlsInside(Handle()))
                    if (auto* b = dynamic_cast<TButton*>(c); b && b->Default())
                        return MAKELRESULT(::GetDlgCtrlID(b->Handle()), DC_HASDEFID);
            return 0;
        // A control's own notification carries its window handle in lp, so lp == 0 separates the
        // dialog manager's commands from it.
        case WM_COMMAND:
            // The dialog manager's Escape and Enter without a button behind them.
            if (dialogKeys_ && lp == 0 && (LOWORD(wp) == IDCANCEL || LOWORD(wp) == IDOK)) {
                ClickButton(LOWORD(wp) == IDCANCEL);
                return 0;
            }
            break;
        case WM_ACTIVATE:
            // Focus comes back to the control that had it when the form was left.
            if (LOWORD(wp) == WA_INACTIVE) {
                // The focus is still inside the form at this point. If it is elsewhere, the handle
                // remembered earlier is kept.
                HWND f = ::GetFocus();
                if (f && ::IsChild(Handle(), f))
                    lastFocus_ = f;
            } else if (lastFocus_ && ::IsWindow(lastFocus_) && ::IsChild(Handle(), lastFocus_) &&
                       !::IsIconic(Handle())) {
                ::SetFocus(lastFocus_);
                // The default handling would give the focus to the form itself and undo the line
                // above. The remembered handle was tested first because its control may have been
                // destroyed, or moved to another window, in the meantime.
                return 0;
            }
            break;
    }
    return TControl::HandleMessage(msg, wp, lp);
}

}  // namespace tavorin::win
