// Date and time picker of the kit on the common control, holding a date-time value.
#pragma once
#include <windows.h>
#include <functional>
#include "base/datetime.h"
#include "controls/control.h"

namespace tavorin::win {

// SYSTEMTIME of a date-time value and back (milliseconds kept; a value outside the system's dates gives year 0).
SYSTEMTIME ToSystemTime(TDateTime value);
TDateTime FromSystemTime(const SYSTEMTIME& time);

enum TDateTimeKind { dtkDate, dtkTime };
enum TDTDateFormat { dfShort, dfLong };

class TDateTimePicker : public TControl {
  public:
    TDateTimePicker(TControl& parent, TDateTimeKind kind, TDTDateFormat format = dfShort);
    ~TDateTimePicker() override;

    TDateTimeKind Kind() const { return kind_; }
    // The shown value to the second; a value outside the picker's dates leaves it unchanged.
    TDateTime DateTime() const;
    void SetDateTime(TDateTime value);

    std::function<void(TControl& sender)> OnChange;

  protected:
    bool HandleReflected(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;

  private:
    TDateTimeKind kind_;
};

}  // namespace tavorin::win
