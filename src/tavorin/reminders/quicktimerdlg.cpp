// The quick timer's box: the minutes are checked when OK is pressed, with a message that says what is wrong, and
// the box stays open for a correction.
#include "reminders/quicktimerdlg.h"
#include "reminders/dialogparts.h"
#include "controls/formplacement.h"
#include "controls/msgdialogs.h"
#include "controls/theme.h"
#include "reminders/quicktimer.h"
#include "strings.h"

namespace tavorin {

namespace {

constexpr int kClientWidth = 300;
constexpr int kClientHeight = 116;

}  // namespace

void TTimerMinutesEdit::ChangeBy(std::int32_t delta) {
    SetText(std::to_wstring(StepTimerMinutes(win::ToU16(Text()), delta)));
}

TTimerNoteEdit::TTimerNoteEdit(win::TControl& parent) {
    SetColor(clWindow);
    CreateChild(parent, L"EDIT", L"", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE);
    ::SendMessageW(Handle(), EM_LIMITTEXT, TQuickTimerDlg::kNoteLimit, 0);
}

TTimerNoteEdit::~TTimerNoteEdit() {
    DestroyHandle();
}

void TTimerNoteEdit::SetText(const std::wstring& text) {
    ::SetWindowTextW(Handle(), text.c_str());
}

TQuickTimerDlg::TQuickTimerDlg() {
    Options o;
    o.caption = L"Remind me in";
    o.border = win::TBorderStyle::bsDialog;
    o.minimizeBox = false;
    o.maximizeBox = false;
    o.clientWidth = kClientWidth;
    o.clientHeight = kClientHeight;
    o.className = L"TQuickTimerDlg";
    o.dropShadow = true;
    o.dialogKeys = true;
    Create(o);

    MinutesEdit = std::make_unique<TTimerMinutesEdit>(*this, L"MinutesEdit");
    MinutesEdit->SetBounds(96, 14, 64, 23);
    MinutesEdit->SetButtonGap(2);
    MinutesEdit->SetHint(L"Minutes from now, 1 to 1440");
    MinutesEdit->SetShowHint(true);
    MinutesEdit->SetText(std::to_wstring(kTimerFirstMinutes));
    NoteEdit = std::make_unique<TTimerNoteEdit>(*this);
    NoteEdit->SetName(L"NoteEdit");
    NoteEdit->SetBounds(96, 46, 192, 23);
    NoteEdit->SetHint(L"The message shown when the time is up");
    NoteEdit->SetShowHint(true);
    NoteEdit->SetText(win::ToWide(kTimerDefaultNote));
    MinutesLabel = MakeFieldLabel(*this, L"&Minutes:", *MinutesEdit);
    NoteLabel = MakeFieldLabel(*this, L"&Note:", *NoteEdit);

    OKBtn = MakeDialogButton(*this, L"OK", L"Start the timer", 110, 82);
    OKBtn->SetDefault(true);
    OKBtn->OnClick = [this](win::TControl&) { OKBtnClick(); };
    CancelBtn = MakeDialogButton(*this, L"Cancel", L"Close without a timer", 204, 82);
    CancelBtn->SetCancel(true);
    CancelBtn->SetModalResult(mrCancel);

    win::TZorvoTheme(*this).Loaded();
    SetClientSize(kClientWidth, kClientHeight);
    SetActiveControl(MinutesEdit.get());
    ::SendMessageW(MinutesEdit->Handle(), EM_SETSEL, 0, -1);
}

TQuickTimerDlg::~TQuickTimerDlg() {
    DestroyHandle();
}

void TQuickTimerDlg::OKBtnClick() {
    const TTimerMinutes read = ReadTimerMinutes(win::ToU16(MinutesEdit->Text()));
    if (!read.Minutes) {
        win::MessageDialogTimed(win::ToWide(read.Problem), mtWarning, {mbOK}, mbOK, mbOK, -1, false);
        // The message's loop may have ended the program; the box then closes by its own loop's end.
        win::FocusIfPossible(MinutesEdit.get());
        ::SendMessageW(MinutesEdit->Handle(), EM_SETSEL, 0, -1);
        return;
    }
    FChoice = TQuickTimerChoice{*read.Minutes, win::ToU16(NoteEdit->Text())};
    SetModalResult(mrOk);
}

std::optional<TQuickTimerChoice> AskQuickTimer() {
    TQuickTimerDlg dialog;
    if (win::ShowModalAtCursor(dialog) != mrOk)
        return std::nullopt;
    return dialog.Choice();
}

}  // namespace tavorin
