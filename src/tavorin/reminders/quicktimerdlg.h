// The quick timer's own box ("Other…" of the menu's "Remind me in"): minutes from now and a note.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include "controls/bitbtn.h"
#include "controls/label.h"
#include "controls/spinedit.h"
#include "form.h"

namespace tavorin {

// The minutes, stepped by the spin button and the arrow keys within what the box accepts; typed text is left as
// typed until OK reads it.
class TTimerMinutesEdit : public win::TZorvoCustomSpinEdit {
  public:
    using win::TZorvoCustomSpinEdit::TZorvoCustomSpinEdit;
    void ChangeBy(std::int32_t delta) override;
};

// A one-line edit for the note.
class TTimerNoteEdit : public win::TControl {
  public:
    explicit TTimerNoteEdit(win::TControl& parent);
    ~TTimerNoteEdit() override;
    std::wstring Text() const { return WindowText(); }
    void SetText(const std::wstring& text);
};

struct TQuickTimerChoice {
    int Minutes = 0;
    std::u16string Note;
};

class TQuickTimerDlg : public win::TForm {
  public:
    // The longest note the box takes, in UTF-16 code units.
    static constexpr int kNoteLimit = 1000;

    TQuickTimerDlg();
    ~TQuickTimerDlg() override;

    // What OK accepted; nothing before.
    const std::optional<TQuickTimerChoice>& Choice() const { return FChoice; }

    std::unique_ptr<TTimerMinutesEdit> MinutesEdit;
    std::unique_ptr<TTimerNoteEdit> NoteEdit;
    std::unique_ptr<win::TZorvoLabel> MinutesLabel, NoteLabel;
    std::unique_ptr<win::TZorvoBitBtn> OKBtn, CancelBtn;

  private:
    void OKBtnClick();
    std::optional<TQuickTimerChoice> FChoice;
};

// Opens the box modally at the cursor; the minutes and the note when the user confirmed valid minutes.
std::optional<TQuickTimerChoice> AskQuickTimer();

}  // namespace tavorin
