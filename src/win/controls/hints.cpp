// Following the mouse for hints through the application's input watcher.
#include "controls/hints.h"
#include "app.h"
#include "controls/fonts.h"
#include "controls/placement.h"
#include "controls/screen.h"
#include "controls/shortcut.h"
#include "monitors.h"
#include "strings.h"

namespace tavorin::win {

// Shows hints by watching the messages that the application passes to InputWatcher. A mouse move
// onto a new target starts showTimer_; when it runs out, PauseEnded calls ShowHintFor, which
// starts hideTimer_. pending_ is the control under the mouse, and hintControl_ the one whose hint
// is on show. Install copies the program font, so the program's faces must be chosen before it
// runs.
TApplicationHints& TApplicationHints::Instance() {
    static TApplicationHints hints;
    return hints;
}

void TApplicationHints::Install() {
    // A copy, so that navy does not reach the shared program font.
    TFont f(ProgramFont());
    f.SetColor(clNavy);
    Screen().HintFont().Assign(f);
    // Installing again overwrites pauses set through the setters.
    hintPause_ = 500;
    hintHidePause_ = 10000;
    if (!window_)
        window_ = std::make_unique<TZorvoHintWindow>();
    showTimer_.OnTimer = [this](TTimer&) { PauseEnded(); };
    hideTimer_.OnTimer = [this](TTimer&) { HideHint(); };
    Application().InputWatcher = [this](const MSG& msg) { Watch(msg); };
}

void TApplicationHints::Uninstall() {
    // The watcher goes first, so no further message can start a pause while the window is taken
    // down.
    Application().InputWatcher = nullptr;
    HideHint();
    showTimer_.SetEnabled(false);
    window_.reset();
}

void TApplicationHints::PauseEnded() {
    // Switched off at once so that one pause leads to one hint.
    showTimer_.SetEnabled(false);
    // Only while the control still lives behind its window.
    if (pending_ && hintWnd_ && TWindow::FromHandle(hintWnd_) == pending_)
        ShowHintFor(*pending_);
}

TControl* TApplicationHints::HintTarget(HWND wnd) {
    // Climbs from the window to its parents, so a child without a hint uses its container's. The
    // climb ends at a window without WS_CHILD, because GetParent would return the owner of a
    // popup.
    for (HWND w = wnd; w; w = (::GetWindowLongPtrW(w, GWL_STYLE) & WS_CHILD) ? ::GetParent(w) : nullptr)
        if (auto* c = dynamic_cast<TControl*>(TWindow::FromHandle(w)); c && c->ShowHint() && !c->Hint().empty())
            return c;
    return nullptr;
}

std::wstring TApplicationHints::HintTextFor(const TControl& control) const {
    std::u16string shortCut = hintShortCuts_ ? ShortCutToText(control.ActionShortCut()) : std::u16string();
    return ToWide(HintWithShortCut(ToU16(control.Hint()), shortCut));
}

void TApplicationHints::ShowHintFor(TControl& control) {
    if (!window_)
        return;
    hintControl_ = &control;
    hintWnd_ = control.Handle();
    std::wstring text = HintTextFor(control);
    POINT pt;
    ::GetCursorPos(&pt);
    // Measured for the monitor under the cursor, shown below the cursor and kept on that monitor.
    const int dpi = DpiAtPoint(pt);
    window_->SetHintDpi(dpi);
    const std::vector<TMonitor> monitors = Monitors();
    const int home = MonitorHolding(monitors, {pt.x, pt.y, pt.x + 1, pt.y + 1});
    const TScreenRect area = home >= 0 ? monitors[home].Bounds : TScreenRect{0, 0, Screen().Width(), Screen().Height()};
    RECT r = window_->CalcHintRect(area.Width(), text);
    TIntRect placed = KeepInsideRect(TIntRect{area.Left, area.Top, area.Right, area.Bottom},
                                     TIntRect::FromBounds(pt.x, pt.y + ScaleForDpi(20, dpi), r.right, r.bottom));
    window_->ActivateHint(RECT{placed.Left, placed.Top, placed.Right, placed.Bottom}, text);
    hideTimer_.SetEnabled(false);
    hideTimer_.SetInterval(static_cast<UINT>(hintHidePause_));
    hideTimer_.SetEnabled(true);
}

void TApplicationHints::HideHint() {
    hideTimer_.SetEnabled(false);
    if (window_)
        window_->ReleaseHint();
    hintControl_ = nullptr;
}

void TApplicationHints::Watch(const MSG& msg) {
    if (msg.message != WM_MOUSEMOVE) {
        // Clicks and keys end a hint and its pause.
        if (msg.message != WM_NCMOUSEMOVE && msg.message != WM_MOUSEWHEEL && msg.message != WM_KEYUP) {
            showTimer_.SetEnabled(false);
            HideHint();
        }
        return;
    }
    TControl* target = HintTarget(msg.hwnd);
    // Nothing to do while the hint is shown or its pause is running. Once a hint has been hidden,
    // hintControl_ is null and the timer is off, so the next move over the same control starts a
    // new pause.
    if (target == pending_ && (target == hintControl_ || showTimer_.Enabled()))
        return;
    HideHint();
    pending_ = target;
    hintWnd_ = target ? target->Handle() : nullptr;
    showTimer_.SetEnabled(false);
    if (target) {
        showTimer_.SetInterval(static_cast<UINT>(hintPause_));
        showTimer_.SetEnabled(true);
    }
}

}  // namespace tavorin::win
