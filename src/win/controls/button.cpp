// Push buttons: clicks reflected from the parent, default-button looks, accelerators.
#include "controls/button.h"
#include "form.h"
#include "strings.h"

namespace tavorin::win {

// A click, whether reflected from the parent as WM_COMMAND or typed as an accelerator, ends in
// Click, which hands the form its modal result and then runs OnClick. Default looks are settled
// for a whole window tree at once: SetDefault and the focus messages call UpdateDefaultLooks,
// which tells each button inside the form how to look. default_ holds the assigned role, while
// looksDefault_ remembers what was last shown, so an unchanged look costs no repaint.
bool IsAccel(wchar_t key, const std::wstring& caption) {
    auto accel = AcceleratorChar(ToU16(caption));
    if (!accel)
        return false;
    wchar_t a[2] = {static_cast<wchar_t>(*accel), 0}, k[2] = {key, 0};
    ::CharUpperBuffW(a, 1);
    ::CharUpperBuffW(k, 1);
    return a[0] == k[0];
}

TButton::TButton(TControl& parent) : TButton(parent, BS_PUSHBUTTON) {}

TButton::TButton(TControl& parent, DWORD buttonStyle) {
    CreateChild(parent, L"BUTTON", L"", WS_VISIBLE | WS_TABSTOP | buttonStyle);
}

std::wstring TButton::Caption() const {
    return WindowText();
}

void TButton::SetCaption(const std::wstring& caption) {
    if (caption == Caption())
        return;
    ::SetWindowTextW(Handle(), caption.c_str());
    Invalidate();
}

void TButton::SetDefault(bool on) {
    if (on == default_)
        return;
    default_ = on;
    // Inside a form the focus has its say: a new default button stays plain while another button
    // is focused.
    if (TForm* form = ParentForm())
        UpdateDefaultLooks(form->Handle(), ::GetFocus());
    else
        SetLooksDefault(on);
}

void TButton::Click() {
    // The result is set before OnClick runs, so a handler can still replace it.
    if (modalResult_ != mrNone)
        if (TForm* form = ParentForm())
            form->SetModalResult(modalResult_);
    TControl::Click();
}

bool TButton::DialogChar(wchar_t key) {
    if (!IsAccel(key, Caption()) || !CanFocus())
        return false;
    Click();
    return true;
}

void TButton::SetLooksDefault(bool on) {
    if (on == looksDefault_)
        return;
    looksDefault_ = on;
    DWORD style = static_cast<DWORD>(::GetWindowLongPtrW(Handle(), GWL_STYLE));
    // The button type is a value in the low bits, not a set of flags, so it is masked out before
    // comparing. Other types must not be overwritten and are just repainted.
    DWORD kind = style & BS_TYPEMASK;
    if (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON)
        ::SendMessageW(Handle(), BM_SETSTYLE, (style & ~BS_TYPEMASK) | (on ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), TRUE);
    else
        Invalidate();
}

void TButton::UpdateDefaultLooks(HWND root, HWND focus) {
    // With the focus on an edit box or nowhere this is null, and each button falls back to its own
    // Default().
    auto* focused = dynamic_cast<TButton*>(FromHandle(focus));
    for (TControl* c : ControlsInside(root))
        if (auto* b = dynamic_cast<TButton*>(c))
            b->SetLooksDefault(focused ? b == focused : b->Default());
}

LRESULT TButton::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_GETDLGCODE: {
            // Enter clicks the focused button rather than the default one.
            LRESULT code = DefaultHandler(msg, wp, lp);
            if (Focused())
                code = (code & ~DLGC_UNDEFPUSHBUTTON) | DLGC_DEFPUSHBUTTON;
            return code;
        }
        case WM_SETFOCUS:
        case WM_KILLFOCUS: {
            LRESULT r = TControl::HandleMessage(msg, wp, lp);
            // On WM_KILLFOCUS wp names the window gaining the focus, or is null.
            HWND focus = msg == WM_SETFOCUS ? Handle() : reinterpret_cast<HWND>(wp);
            if (TForm* form = ParentForm())
                UpdateDefaultLooks(form->Handle(), focus);
            return r;
        }
    }
    return TControl::HandleMessage(msg, wp, lp);
}

bool TButton::HandleReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    if (msg == WM_COMMAND && HIWORD(wp) == BN_CLICKED) {
        Click();
        result = 0;
        return true;
    }
    return TControl::HandleReflected(msg, wp, lp, result);
}

}  // namespace tavorin::win
