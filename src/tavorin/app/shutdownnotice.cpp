// The notice before the automatic shut-down.
#include "app/shutdownnotice.h"
#include <string>
#include "power/shutdowncountdown.h"
#include "strings.h"

namespace tavorin {

namespace {

// Room left between the cursor and the notice.
constexpr int kCursorMargin = 24;

// A window that comes up under the resting cursor gets a mouse move from the system; until the user has moved
// the mouse once, the hooks' last recorded position is not the cursor's, so they would take that move for input
// and end the notice at once. The notice therefore comes up beside the cursor, below it or else above it.
void KeepAwayFromCursor(HWND form) {
    RECT r{}, work{};
    POINT cursor{};
    if (!::GetWindowRect(form, &r) || !::GetCursorPos(&cursor) ||
        !::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
        return;
    RECT around = r;
    ::InflateRect(&around, kCursorMargin, kCursorMargin);
    if (!::PtInRect(&around, cursor))
        return;
    const int height = r.bottom - r.top;
    int top = cursor.y + kCursorMargin;
    if (top + height > work.bottom)
        top = cursor.y - kCursorMargin - height;
    if (top < work.top)
        return;  // no room on either side: the middle of the screen it is
    ::SetWindowPos(form, nullptr, r.left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

TShutdownNotice::TShutdownNotice(std::function<void()> onCancel) : onCancel_(std::move(onCancel)) {}

TShutdownNotice::~TShutdownNotice() = default;

void TShutdownNotice::Build(const std::wstring& text) {
    form_ = win::CreateMessageForm(text, mtWarning, {mbCancel}, mbCancel, mbCancel);
    for (const auto& button : form_->Buttons()) {
        // Not a modal form: the button answers through the handler, not a modal result.
        button->SetModalResult(mrNone);
        button->OnClick = [this](win::TControl&) { onCancel_(); };
    }
    // The close box and the system menu's Close count as Cancel; the form only hides.
    form_->OnClose = [this](win::TForm&, win::TCloseAction& action) {
        action = win::TCloseAction::caHide;
        onCancel_();
    };
}

void TShutdownNotice::SetText(const std::wstring& text) {
    form_->Message().SetCaption(text);
    // The label draws its caption itself; as its window text too, other programs (screen readers, tests) read it.
    ::SetWindowTextW(form_->Message().Handle(), text.c_str());
}

void TShutdownNotice::Show(TPowerAction action, int secondsLeft) {
    const std::wstring text = win::ToWide(ShutdownNoticeText(action, secondsLeft));
    if (!form_)
        Build(text);
    const bool comingUp = !Visible() || action != action_;
    action_ = action;
    SetText(text);
    // Laid out for the first (longest) text of the countdown: the seconds only go down.
    if (comingUp) {
        win::LayoutMessageForm(*form_);
        KeepAwayFromCursor(form_->Handle());
    }
    // Above every window, at every step: a full-screen player that raises itself does not bury the notice. Never
    // activated here, so the film keeps the keyboard.
    ::SetWindowPos(form_->Handle(), HWND_TOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void TShutdownNotice::Hide() {
    if (form_ && form_->HandleAllocated())
        ::SetWindowPos(form_->Handle(), nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool TShutdownNotice::Visible() const {
    return form_ && form_->HandleAllocated() && ::IsWindowVisible(form_->Handle());
}

}  // namespace tavorin
