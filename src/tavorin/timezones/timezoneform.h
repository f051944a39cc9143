// The time-zone dialog: every zone the registry knows, west to east, the zone in force selected; the highlighted
// zone is applied at once, so the clock shows its time while the user browses.
#pragma once
#include <functional>
#include <memory>
#include <vector>
#include "controls/bitbtn.h"
#include "controls/label.h"
#include "controls/listview.h"
#include "form.h"
#include "timezones/zoneinfo.h"

namespace tavorin {

class TTimeZoneForm : public win::TForm {
  public:
    // setClockToNow sets the clock face and the date/time bar to the current local time (may be empty).
    explicit TTimeZoneForm(std::function<void()> setClockToNow = {});
    // A list read elsewhere (tests read their own keys); the first constructor reads the system's zone key.
    TTimeZoneForm(std::function<void()> setClockToNow, std::vector<TZoneEntry> zones);
    ~TTimeZoneForm() override { DestroyHandle(); }

    // Sets the system's time zone to the selected row; nothing when no row is selected.
    void ApplySelectedZone();

    win::TZorvoListView& ListTZ() { return *FListTZ; }
    win::TZorvoBitBtn& MapBtn() { return *FMapBtn; }
    win::TZorvoBitBtn& OkBtn() { return *FNewBtn1; }
    win::TZorvoBitBtn& CancelBtn() { return *FNewBtn2; }
    win::TZorvoLabel& ZonesLabel() { return *FLabel; }
    // One record per row of ListTZ, in the same order.
    const std::vector<TZoneEntry>& ZoneInfos() const { return FZoneInfos; }

  private:
    void CreateControls();
    void FillZones(std::vector<TZoneEntry> zones);

    std::function<void()> FSetClockToNow;
    std::vector<TZoneEntry> FZoneInfos;
    std::unique_ptr<win::TZorvoLabel> FLabel;
    std::unique_ptr<win::TZorvoListView> FListTZ;
    std::unique_ptr<win::TZorvoBitBtn> FMapBtn, FNewBtn1, FNewBtn2;
};

// The time-zone button's dialog: true when closed with OK. Cancel and the close box put back the zone in force
// when it opened. Either way setClockToNow runs at the end.
bool ShowTimeZoneDialog(const std::function<void()>& setClockToNow = {});

}  // namespace tavorin
