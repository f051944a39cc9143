// TAdjustDateTime: the date/time bar under the clock. It shows the time and the long date as text and, while its
// adjust button is down, a time picker and a date picker with which the user sets the clock (the host sets it).
// Also the date and time texts of the user's locale used across the program.
#pragma once
#include <windows.h>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/datetime.h"
#include "controls/control.h"
#include "controls/datetimepicker.h"
#include "controls/speedbutton.h"

namespace tavorin::win {

// The date in the user's long date format.
std::wstring LongDateText(TDateTime value);
// The time in the user's time format.
std::wstring TimeText(TDateTime value);
// LongDateText, " ◈ ", TimeText.
std::wstring DateTimeText(TDateTime value);
// The same for text drawn in the font: " ; " (the separator of the 8-bit systems) when the font has no "◈",
// which would show as an empty box.
std::wstring DateTimeText(TDateTime value, HFONT font);

// The bar's toggle: a speed button that stays down until clicked again.
class TAdjustBtn : public TZorvoSpeedButton {
  public:
    explicit TAdjustBtn(TControl& parent);
};

class TAdjustDateTime : public TControl {
  public:
    // 240 x 56 at (0, 0) in parent.
    explicit TAdjustDateTime(TControl& parent);
    ~TAdjustDateTime() override;

    TAdjustBtn& AdjustButton() { return *FAdjustBtn; }
    // The pickers are made when first asked for (the button's first press): the idle bar shows none, and they
    // bring the common controls' library into the process.
    TDateTimePicker& TimePicker();
    TDateTimePicker& DatePicker();

    TDateTime DateTime() const { return FDateTime; }
    // Stores and repaints the text.
    void SetDateTime(TDateTime value);
    // Both pickers (once made), then DateTime.
    void SetDateTimeAll(TDateTime value);
    // The adjust button is down and the pickers show.
    bool Adjusting() const;

    // The user changed a picker; DateTime holds the new value.
    std::function<void(TAdjustDateTime& sender)> OnUserChange;
    // The adjust button was toggled.
    std::function<void(TAdjustDateTime& sender)> OnAdjustBtnChange;

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
    void BoundsChanged() override;

  private:
    void MakePickers();
    void ArrangeChildren();
    void AdjustBtnClick();
    void PickerChange();
    void Paint(HDC dc);

    std::unique_ptr<TAdjustBtn> FAdjustBtn;
    std::unique_ptr<TDateTimePicker> FTimePicker;
    std::unique_ptr<TDateTimePicker> FDatePicker;
    TDateTime FDateTime = 0;
    // What SetDateTimeAll gave the pickers, for pickers made after it.
    std::optional<TDateTime> FPickersValue;
};

}  // namespace tavorin::win
