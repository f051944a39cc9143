// Integer edits: the value rules of TIntEditValue on an edit control.
#include "controls/intedit.h"
#include "controls/numbertext.h"
#include "strings.h"

namespace tavorin::win {
namespace {

// Keeps the text of an edit control in step with a bounded integer. Setters and steps go through
// value_, and ValueChanged rewrites the text before it calls OnValueCurrentChanged. Typed text
// reaches value_ only when the edit loses the focus. Separators are left out while the edit has
// the focus, so the user edits plain digits.
std::wstring ThousandSeparator() {
    wchar_t buf[8] = {};
    if (::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, buf, 8) <= 0)
        return L",";
    return buf;
}

}  // namespace

TZorvoCustomIntEdit::TZorvoCustomIntEdit(TControl& parent, const std::wstring& name)
    : TZorvoCustomSpinEdit(parent, name) {
    UpdateText();
}

void TZorvoCustomIntEdit::ValueChanged(bool changed) {
    if (!changed)
        return;
    UpdateText();
    if (OnValueCurrentChanged)
        OnValueCurrentChanged(*this);
}

void TZorvoCustomIntEdit::SetValueCurrent(std::int64_t v) {
    ValueChanged(value_.SetCurrent(v));
}

void TZorvoCustomIntEdit::SetValueMax(std::int64_t v) {
    ValueChanged(value_.SetMax(v));
    // ValueChanged leaves the text alone when the bound reports no change, so the text is
    // rewritten here in either case.
    UpdateText();
}

void TZorvoCustomIntEdit::SetValueMin(std::int64_t v) {
    ValueChanged(value_.SetMin(v));
    UpdateText();
}

void TZorvoCustomIntEdit::SetThousands(bool on) {
    if (on == thousands_)
        return;
    thousands_ = on;
    UpdateText();
}

void TZorvoCustomIntEdit::ChangeBy(std::int32_t delta) {
    ValueChanged(value_.ChangeBy(delta));
}

void TZorvoCustomIntEdit::UpdateText() {
    if (HandleAllocated())
        ShowValue(::GetFocus() == Handle());
}

void TZorvoCustomIntEdit::ShowValue(bool focused) {
    if (thousands_ && !focused)
        SetText(ToWide(FormatThousands(value_.Current(), ToU16(ThousandSeparator()))));
    else
        SetText(ToWide(FormatInt64(value_.Current())));
}

LRESULT TZorvoCustomIntEdit::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_SETFOCUS: {
            LRESULT r = TZorvoCustomSpinEdit::HandleMessage(msg, wp, lp);
            // The digits go in before the selection is made, because replacing the text afterwards
            // would drop the selection.
            ShowValue(true);
            if (autoSelect_)
                ::SendMessageW(Handle(), EM_SETSEL, 0, -1);
            return r;
        }
        case WM_KILLFOCUS: {
            // A text that is no number is dropped: the edit shows the valid value again.
            if (auto parsed = ParseInt64(ToU16(Text())); parsed && value_.SetCurrent(*parsed) && OnValueCurrentChanged)
                OnValueCurrentChanged(*this);
            // By now the callback has run with the new value, while the edit still held the text
            // as typed; ShowValue then replaces it.
            LRESULT r = TZorvoCustomSpinEdit::HandleMessage(msg, wp, lp);
            ShowValue(false);
            return r;
        }
    }
    return TZorvoCustomSpinEdit::HandleMessage(msg, wp, lp);
}

}  // namespace tavorin::win
