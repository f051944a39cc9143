// The reminder editor: start time and date, repetition and note of one reminder, with a preview of the next
// occurrences.
#pragma once
#include <memory>
#include <string>
#include "controls/bitbtn.h"
#include "controls/combobox.h"
#include "controls/datetimepicker.h"
#include "controls/groupbox.h"
#include "controls/label.h"
#include "controls/memo.h"
#include "controls/radiobutton.h"
#include "form.h"
#include "reminders/record.h"

namespace tavorin {

class TAddReminderDlg : public win::TForm {
  public:
    TAddReminderDlg();
    ~TAddReminderDlg() override;

    // Fills the controls from an existing reminder; the lists its kind does not use stay at their first item.
    void LoadReminder(const TReminder& reminder);
    // Reads the controls back: kind, start, the bytes the kind uses and the note; the other bytes keep their values.
    void ReadReminder(TReminder& reminder) const;
    // "This event will be activated on:" and the next occurrences from now, as Check shows them.
    std::wstring CheckText() const;

    std::unique_ptr<win::TGroupBox> NewGroupBox1, NewGroupBox2, NewGroupBox3;
    std::unique_ptr<win::TDateTimePicker> Time1, Date1;
    std::unique_ptr<win::TZorvoLabel> ZorvoLabel1, ZorvoLabel2, ZorvoLabel3;
    std::unique_ptr<win::TRadioButton> RadioNorep, RadioRep1, RadioRep2;
    std::unique_ptr<win::TZorvoComboBox> ComboRep1, ComboRep2Order, ComboRep2DW, ComboRep2MonthlyRep;
    std::unique_ptr<win::TMemo> MemoNote;
    std::unique_ptr<win::TZorvoBitBtn> CheckBtn, OKBtn, CancelBtn;

  private:
    void CreateControls();
    void FormCreate();
    void ComboRep1Change();
    void ComboRep2Change();
    void RadioRep1Click();
    void RadioRep2Click();
    void CheckBtnClick();
};

// Opens the editor for the reminder; true (and the reminder updated) when the user confirmed.
bool EditReminder(TReminder& reminder, bool isNew);

}  // namespace tavorin
