// The time-zone dialog.
#include "timezones/timezoneform.h"
#include <commctrl.h>
#include "controls/formplacement.h"
#include "controls/theme.h"
#include "hgeneral.h"
#include "base/errors.h"
#include "pictures/picture.h"
#include "strings.h"
#include "timezones/systemzone.h"
#include "timezones/worldmapform.h"

namespace tavorin {

namespace {

// Builds the time-zone dialog and applies the highlighted zone to the whole system while it is
// open. The constructor creates the controls, then FillZones sorts the entries, fills the list,
// selects the zone in force and applies it. From then on a selection in the list goes through
// ApplySelectedZone, which sets the system zone and refreshes the clock through the callback.
// ShowTimeZoneDialog wraps this in a save and restore, so it must read the old zone before the
// form is constructed.
constexpr int kClientWidth = 528;
constexpr int kClientHeight = 352;

// The map button's picture from the program's resources; empty when it is missing.
void LoadMapButtonGlyph(win::TZorvoBitBtn& button) {
    // The bytes are a view into the loaded module, so nothing is freed here. A failure at any step
    // leaves bytes null, and the button keeps no picture.
    HMODULE module = ::GetModuleHandleW(nullptr);
    HRSRC info = ::FindResourceW(module, L"WORLDMAPBUTTON", L"PNG");
    HGLOBAL data = info ? ::LoadResource(module, info) : nullptr;
    const auto* bytes = data ? static_cast<const std::uint8_t*>(::LockResource(data)) : nullptr;
    if (!bytes)
        return;
    try {
        TPicture picture;
        picture.LoadFromBytes(std::span(bytes, ::SizeofResource(module, info)));
        button.SetGlyphUp(picture);
    } catch (const EError&) {
        // A button without its picture still opens the map.
    }
}

}  // namespace

TTimeZoneForm::TTimeZoneForm(std::function<void()> setClockToNow)
    : TTimeZoneForm(std::move(setClockToNow), ReadRegistryZones(win::IsWindowsNT())) {}

TTimeZoneForm::TTimeZoneForm(std::function<void()> setClockToNow, std::vector<TZoneEntry> zones)
    : FSetClockToNow(std::move(setClockToNow)) {
    Options o;
    o.caption = L"Time Zone";
    o.border = win::TBorderStyle::bsDialog;
    o.minimizeBox = false;
    o.maximizeBox = false;
    o.clientWidth = kClientWidth;
    o.clientHeight = kClientHeight;
    o.className = L"TTimeZoneForm";
    o.dropShadow = true;
    o.dialogKeys = true;
    Create(o);
    SetClientSize(kClientWidth, kClientHeight);
    // The controls must exist before FillZones, which uses the list. FillZones also applies the
    // selected zone, so constructing the form can already change the system zone and run the
    // callback.
    CreateControls();
    win::TZorvoTheme(*this).Loaded();
    FillZones(std::move(zones));
}

void TTimeZoneForm::CreateControls() {
    FListTZ = std::make_unique<win::TZorvoListView>(*this);
    FListTZ->SetName(L"ListTZ");
    FListTZ->SetBounds(8, 26, kClientWidth - 16, 278);
    FListTZ->AddColumn(L"Local Time", 177);
    FListTZ->AddColumn(L"Standard name", 150);
    FListTZ->AddColumn(L"Daylight name", 150);

    FLabel = std::make_unique<win::TZorvoLabel>(*this);
    FLabel->SetCaption(L"Time Zones");
    // Takes the list's raw pointer, which is why the list is created before its label.
    FLabel->SetFocusControl(FListTZ.get());

    FMapBtn = std::make_unique<win::TZorvoBitBtn>(*this);
    FMapBtn->SetName(L"MapBtn");
    // The bottom row keeps 8 pixels of space: the list ends at 26 + 278 = 304, this button runs
    // from 312 to 344, and the client area ends at 352.
    FMapBtn->SetBounds(8, kClientHeight - 40, 32, 32);
    FMapBtn->SetHint(L"World Map");
    FMapBtn->SetShowHint(true);
    FMapBtn->SetTabStop(true);
    LoadMapButtonGlyph(*FMapBtn);
    FMapBtn->OnClick = [](win::TControl&) { ShowWorldMap(); };

    FNewBtn1 = std::make_unique<win::TZorvoBitBtn>(*this);
    FNewBtn1->SetName(L"NewBtn1");
    FNewBtn1->SetCaption(L"OK");
    FNewBtn1->SetHint(L"Select the time zone");
    FNewBtn1->SetShowHint(true);
    FNewBtn1->SetDefault(true);
    // ShowTimeZoneDialog compares the modal result with mrOk; another result makes it put the old
    // zone back.
    FNewBtn1->SetModalResult(mrOk);
    FNewBtn1->SetBounds(kClientWidth - 184, kClientHeight - 38, 84, 30);

    FNewBtn2 = std::make_unique<win::TZorvoBitBtn>(*this);
    FNewBtn2->SetName(L"NewBtn2");
    FNewBtn2->SetCaption(L"Cancel");
    FNewBtn2->SetHint(L"Exit without selecting time zone");
    FNewBtn2->SetShowHint(true);
    FNewBtn2->SetCancel(true);
    FNewBtn2->SetModalResult(mrCancel);
    FNewBtn2->SetBounds(kClientWidth - 92, kClientHeight - 38, 84, 30);

    SetActiveControl(FListTZ.get());
}

void TTimeZoneForm::FillZones(std::vector<TZoneEntry> zones) {
    // Sorting comes before the rows are added, because ApplySelectedZone uses the row number
    // directly as an index into FZoneInfos.
    SortZones(zones);
    FZoneInfos = std::move(zones);
    for (const TZoneEntry& zone : FZoneInfos)
        FListTZ->AddItem(win::ToWide(zone.display), {win::ToWide(zone.standardName), win::ToWide(zone.daylightName)});
    // A negative row stands for no match, hence the guard before the scroll below.
    const int row = FindZone(FZoneInfos, FromSystemZone(CurrentSystemZone()));
    FListTZ->SetItemIndex(row);
    // Browsing applies each highlighted zone; the selection above is applied once, below.
    FListTZ->OnSelectItem = [this](win::TControl&) { ApplySelectedZone(); };
    ApplySelectedZone();
    FListTZ->AutoSizeColumns();
    // The widened columns bring a horizontal scroll bar that may cover the selected row.
    if (row >= 0)
        ListView_EnsureVisible(FListTZ->Handle(), row, FALSE);
}

void TTimeZoneForm::ApplySelectedZone() {
    const int row = FListTZ->ItemIndex();
    // Covers an empty list and a cleared selection; the system zone and the clock then stay as
    // they are.
    if (row < 0 || row >= static_cast<int>(FZoneInfos.size()))
        return;
    SetSystemZone(ToSystemZone(FZoneInfos[static_cast<std::size_t>(row)].info));
    if (FSetClockToNow)
        FSetClockToNow();
}

bool ShowTimeZoneDialog(const std::function<void()>& setClockToNow) {
    const TIME_ZONE_INFORMATION saved = CurrentSystemZone();
    bool ok = false;
    try {
        // Constructed inside the try because the constructor itself can apply a zone and then
        // fail. The form is destroyed at the end of this block, before the old zone is restored,
        // so no selection can apply a zone after that.
        TTimeZoneForm dialog(setClockToNow);
        ok = win::ShowModalAtCursor(dialog) == mrOk;
    } catch (...) {
        // A failure while browsing must not leave the computer in a zone the user never confirmed.
        SetSystemZone(saved);
        throw;
    }
    // After OK nothing is set here, since browsing already applied the chosen zone.
    if (!ok)
        SetSystemZone(saved);
    // Runs after the restore, so that after Cancel the clock shows the time of the old zone again.
    if (setClockToNow)
        setClockToNow();
    return ok;
}

}  // namespace tavorin
