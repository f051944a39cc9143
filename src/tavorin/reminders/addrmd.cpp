// The reminder editor's form, its control links and its preview.
#include "reminders/addrmd.h"
#include "reminders/dialogparts.h"
#include <vector>
#include "controls/fonts.h"
#include "controls/formplacement.h"
#include "controls/msgdialogs.h"
#include "controls/theme.h"
#include "reminders/reminderpage.h"
#include "reminders/rmdhost.h"
#include "strings.h"

namespace tavorin {

namespace {

constexpr int kClientWidth = 336;
constexpr int kClientHeight = 432;
constexpr int kListItemHeight = 18;

std::vector<std::wstring> Items(std::initializer_list<const wchar_t*> items) {
    return {items.begin(), items.end()};
}

// The height follows from the row count: nine rows give 24 + 9 * 18 + 2 = 188. The rows argument
// is separate from the items, so a longer list needs both changed.
std::unique_ptr<win::TZorvoComboBox> MakeList(win::TControl& parent,
                                              const std::vector<std::wstring>& items,
                                              int left,
                                              int top,
                                              int width,
                                              int rows) {
    auto list = std::make_unique<win::TZorvoComboBox>(parent, win::csDropDownList);
    list->SetItems(items);
    list->SetItemHeight(kListItemHeight);
    // A drop-down list's window height holds its open list: the edit part and the rows.
    list->SetBounds(left, top, width, 24 + rows * kListItemHeight + 2);
    // A list the user never touches therefore reads back as index 0 and not as "nothing selected".
    list->SetItemIndex(0);
    return list;
}

}  // namespace

// The order matters: the window comes first because the controls take the form as parent, and
// FormCreate comes after CreateControls because it fills the pickers and the memo.
TAddReminderDlg::TAddReminderDlg() {
    Options o;
    o.caption = L"Reminder";
    o.border = win::TBorderStyle::bsDialog;
    o.minimizeBox = false;
    o.maximizeBox = false;
    o.clientWidth = kClientWidth;
    o.clientHeight = kClientHeight;
    o.className = L"TAddReminderDlg";
    o.dropShadow = true;
    o.dialogKeys = true;
    Create(o);
    CreateControls();
    win::TZorvoTheme(*this).Loaded();
    FormCreate();
    SetActiveControl(RadioNorep.get());
}

TAddReminderDlg::~TAddReminderDlg() {
    // Done here while the controls still exist; the members are destroyed after this body and
    // before the base class destructor runs.
    DestroyHandle();
}

void TAddReminderDlg::CreateControls() {
    NewGroupBox1 = std::make_unique<win::TGroupBox>(*this);
    NewGroupBox1->SetCaption(L"Start at");
    NewGroupBox1->SetHint(L"Time for the first show");
    NewGroupBox1->SetShowHint(true);
    NewGroupBox1->SetBounds(8, 6, 320, 84);
    Time1 = std::make_unique<win::TDateTimePicker>(*NewGroupBox1, win::dtkTime);
    Time1->SetBounds(64, 20, 120, 23);
    Date1 = std::make_unique<win::TDateTimePicker>(*NewGroupBox1, win::dtkDate, win::dfLong);
    Date1->SetBounds(64, 50, 244, 23);
    ZorvoLabel2 = MakeFieldLabel(*NewGroupBox1, L"&Time:", *Time1);
    ZorvoLabel3 = MakeFieldLabel(*NewGroupBox1, L"&Date:", *Date1);

    NewGroupBox2 = std::make_unique<win::TGroupBox>(*this);
    NewGroupBox2->SetCaption(L"Repeating");
    NewGroupBox2->SetHint(L"Repeating mode");
    NewGroupBox2->SetShowHint(true);
    NewGroupBox2->SetBounds(8, 96, 320, 138);
    RadioNorep = std::make_unique<win::TRadioButton>(*NewGroupBox2);
    RadioNorep->SetCaption(L"T&his event does not repeat");
    RadioNorep->SetBounds(12, 20, 296, 20);
    RadioNorep->SetChecked(true);
    RadioRep1 = std::make_unique<win::TRadioButton>(*NewGroupBox2);
    RadioRep1->SetCaption(L"&Repeat every");
    RadioRep1->SetBounds(12, 48, 112, 20);
    ComboRep1 = MakeList(*NewGroupBox2,
                         Items({L"day", L"week", L"month", L"year", L"Mon, Wed, Fri", L"Tue, Thu, Sat", L"Tue & Thu",
                                L"Mon thru Fri", L"Sat & Sun"}),
                         128, 46, 180, 9);
    RadioRep2 = std::make_unique<win::TRadioButton>(*NewGroupBox2);
    RadioRep2->SetCaption(L"R&epeat on the");
    RadioRep2->SetBounds(12, 78, 112, 20);
    ComboRep2Order = MakeList(*NewGroupBox2, Items({L"first", L"second", L"third", L"fourth", L"last"}), 128, 76,
                              92, 5);
    ComboRep2DW = MakeList(*NewGroupBox2, Items({L"Sun", L"Mon", L"Tue", L"Wed", L"Thu", L"Fri", L"Sat"}), 226, 76,
                           82, 7);
    ComboRep2MonthlyRep = MakeList(*NewGroupBox2,
                                   Items({L"month", L"3 months", L"4 months", L"6 months", L"12 months (year)"}),
                                   164, 106, 144, 5);
    ZorvoLabel1 = MakeFieldLabel(*NewGroupBox2, L"of the month, every", *ComboRep2MonthlyRep);

    NewGroupBox3 = std::make_unique<win::TGroupBox>(*this);
    NewGroupBox3->SetCaption(L"Notes");
    NewGroupBox3->SetBounds(8, 240, 320, 150);
    MemoNote = std::make_unique<win::TMemo>(*NewGroupBox3);
    MemoNote->SetBounds(10, 20, 300, 120);
    MemoNote->SetHint(L"Message");
    MemoNote->SetShowHint(true);

    CheckBtn = MakeDialogButton(*this, L"&Check", L"Checking for the upcoming time related to this event", 8, 398);
    OKBtn = MakeDialogButton(*this, L"OK", L"Exit and save this reminder", 154, 398);
    OKBtn->SetDefault(true);
    OKBtn->SetModalResult(mrOk);
    CancelBtn = MakeDialogButton(*this, L"Cancel", L"Exit without saving", 244, 398);
    CancelBtn->SetCancel(true);
    CancelBtn->SetModalResult(mrCancel);

    ComboRep1->OnChange = [this](win::TControl&) { ComboRep1Change(); };
    for (auto* list : {ComboRep2Order.get(), ComboRep2DW.get(), ComboRep2MonthlyRep.get()})
        list->OnChange = [this](win::TControl&) { ComboRep2Change(); };
    RadioRep1->OnClick = [this](win::TControl&) { RadioRep1Click(); };
    RadioRep2->OnClick = [this](win::TControl&) { RadioRep2Click(); };
    CheckBtn->OnClick = [this](win::TControl&) { CheckBtnClick(); };
}

void TAddReminderDlg::FormCreate() {
    SetClientSize(kClientWidth, kClientHeight);
    // The memo leaves the form's font before it gets its own larger one.
    MemoNote->SetParentFont(false);
    MemoNote->Font().Assign(win::ProgramFontLarge());
    int y, mo, d, h, mi, s, ms;
    // The clock is read once. Two readings around midnight could join the old day's date with the
    // new day's time.
    TDateTime now = Now();
    DecodeDate(now, y, mo, d);
    DecodeTime(now, h, mi, s, ms);
    // Drops the milliseconds, so 14:05:37.482 becomes 14:05:37 and the start matches what a time
    // in whole seconds can show.
    TDateTime toSecond = ComposeDateTime(EncodeDate(y, mo, d), EncodeTime(h, mi, s, 0));
    Time1->SetDateTime(toSecond);
    Date1->SetDateTime(toSecond);
}

// Meant for a freshly built dialog: lists that the reminder's kind does not use are not reset
// here.
void TAddReminderDlg::LoadReminder(const TReminder& r) {
    // An index past the end selects the last item: 12 in the nine-item unit list gives 8, "Sat &
    // Sun". A damaged or foreign value thus still shows a choice.
    auto select = [](win::TZorvoComboBox& list, int index) {
        list.SetItemIndex(index < list.ItemCount() ? index : list.ItemCount() - 1);
    };
    if (r.RepeatKind == rkEveryUnit) {
        RadioRep1->SetChecked(true);
        // UnitOrOrder depends on the kind: 2 means "month" here but "third" in the branch below.
        select(*ComboRep1, r.UnitOrOrder);
    } else if (r.RepeatKind == rkWeekdayOfMonth) {
        RadioRep2->SetChecked(true);
        select(*ComboRep2Order, r.UnitOrOrder);
        select(*ComboRep2DW, r.Weekday);
        select(*ComboRep2MonthlyRep, r.MonthStep);
    } else {
        // Any other kind is shown as not repeating, and confirming the dialog then stores it that
        // way.
        RadioNorep->SetChecked(true);
    }
    // Both pickers get the full start value; ReadReminder later passes on one for the date and the
    // other for the time.
    Date1->SetDateTime(r.StartTime);
    Time1->SetDateTime(r.StartTime);
    MemoNote->SetText(win::ToWide(r.Note));
}

// Every list is read whatever the mode, and ApplyEditorChoice sorts out what belongs in the
// record. RadioRep2 is not read, because it is implied when neither of the other two is checked.
void TAddReminderDlg::ReadReminder(TReminder& r) const {
    TEditorChoice c;
    c.NoRepeat = RadioNorep->Checked();
    c.RepeatEvery = RadioRep1->Checked();
    c.Unit = ComboRep1->ItemIndex();
    c.Order = ComboRep2Order->ItemIndex();
    c.Weekday = ComboRep2DW->ItemIndex();
    c.MonthStep = ComboRep2MonthlyRep->ItemIndex();
    c.Date = Date1->DateTime();
    c.Time = Time1->DateTime();
    ApplyEditorChoice(c, r);
    r.Note = win::ToU16(MemoNote->Text());
}

// Works on a scratch reminder filled from the controls, so the preview shows unsaved edits and
// leaves the caller's reminder alone.
std::wstring TAddReminderDlg::CheckText() const {
    TReminder r;
    ReadReminder(r);
    return win::ToWide(UpcomingText(r, Now(), HostDateTimeText));
}

// Choosing a unit implies this mode; otherwise the choice would be lost under another checked
// radio button.
void TAddReminderDlg::ComboRep1Change() {
    RadioRep1->SetChecked(true);
}

// Shared by the order, weekday and month step lists, as all three describe the same mode.
void TAddReminderDlg::ComboRep2Change() {
    RadioRep2->SetChecked(true);
}

void TAddReminderDlg::RadioRep1Click() {
    win::FocusIfPossible(ComboRep1.get());
}

void TAddReminderDlg::RadioRep2Click() {
    // The first of this mode's three lists gets the focus.
    win::FocusIfPossible(ComboRep2Order.get());
}

void TAddReminderDlg::CheckBtnClick() {
    win::MessageDialogTimed(CheckText(), mtInformation, {mbOK}, mbOK, mbOK, -1, false);
}

// The dialog works on its controls alone, so the caller's reminder stays untouched until the user
// confirms. For a new one the passed record is not shown: the editor opens with the current time,
// no repetition and an empty note.
bool EditReminder(TReminder& reminder, bool isNew) {
    TAddReminderDlg dialog;
    if (!isNew)
        dialog.LoadReminder(reminder);
    // Only mrCancel discards the edits; any other result saves them.
    if (win::ShowModalAtCursor(dialog) == mrCancel)
        return false;
    dialog.ReadReminder(reminder);
    return true;
}

}  // namespace tavorin
