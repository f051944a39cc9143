// The options dialog's other zones: up to three zones shown beside the local time.
#include "app/options.h"
#include "hgeneral.h"
#include "strings.h"
#include "timezones/systemzone.h"
#include "timezones/zoneclocks.h"

namespace tavorin {

namespace {

constexpr wchar_t kNoZone[] = L"(none)";
constexpr int kRowTop = 40, kRowStep = 34, kComboItemHeight = 18, kComboRows = 12;
// "(UTC+01:00) Amsterdam, Berlin, Bern, Rome, Stockholm, Vienna" shows whole; labels are short and scroll.
constexpr int kComboLeft = 12, kComboWidth = 360, kLabelLeft = 376, kLabelWidth = 54;

}  // namespace

void TOptionsDlg::CreateZonesGroup(win::TControl& page) {
    // The time-zone dialog's list, in its order.
    FZoneList = ReadRegistryZones(win::IsWindowsNT());
    SortZones(FZoneList);
    std::vector<std::wstring> items{kNoZone};
    for (const TZoneEntry& zone : FZoneList)
        items.push_back(win::ToWide(zone.display.empty() ? zone.keyName : zone.display));

    FZonesGroup = std::make_unique<win::TGroupBox>(page);
    FZonesGroup->SetName(L"OtherZonesGroup");
    FZonesGroup->SetCaption(L"Other zones");
    FZonesGroup->SetBounds(8, 8, 440, 150);
    // Column captions over the lists and the labels; the lists take the width their longest zone names need.
    FZoneHeaders[0] = std::make_unique<win::TZorvoLabel>(*FZonesGroup);
    FZoneHeaders[0]->SetCaption(L"&Zone");
    FZoneHeaders[0]->SetBounds(kComboLeft, 20, 120, 16);
    FZoneHeaders[1] = std::make_unique<win::TZorvoLabel>(*FZonesGroup);
    FZoneHeaders[1]->SetCaption(L"La&bel");
    FZoneHeaders[1]->SetBounds(kLabelLeft, 20, kLabelWidth, 16);
    for (int slot = 0; slot < kMaxOtherZones; ++slot) {
        const int top = kRowTop + slot * kRowStep;
        auto& combo = FZoneCombos[slot];
        combo = std::make_unique<win::TZorvoComboBox>(*FZonesGroup, win::csDropDownList);
        combo->SetName(L"ZoneCombo" + std::to_wstring(slot + 1));
        combo->SetItems(items);
        combo->SetItemHeight(kComboItemHeight);
        // A drop-down list's window height holds its open list: the edit part and the rows.
        combo->SetBounds(kComboLeft, top, kComboWidth, 24 + kComboRows * kComboItemHeight + 2);
        combo->SetItemIndex(0);
        combo->SetHint(L"A zone whose time shows in the tray icon's tip and under the date/time bar");
        combo->SetShowHint(true);
        combo->OnChange = [this, slot](win::TControl&) { ZoneComboChange(slot); };
        auto& label = FZoneLabels[slot];
        label = std::make_unique<win::TZorvoEdit>(*FZonesGroup);
        label->SetName(L"ZoneLabel" + std::to_wstring(slot + 1));
        label->SetBounds(kLabelLeft, top, kLabelWidth, 24);
        label->SetMaxLength(static_cast<int>(kMaxZoneLabel));
        label->SetHint(L"The name shown before the zone's time");
        label->SetShowHint(true);
    }
    FZoneHeaders[0]->SetFocusControl(FZoneCombos[0].get());
    FZoneHeaders[1]->SetFocusControl(FZoneLabels[0].get());
}

void TOptionsDlg::ZoneComboChange(int slot) {
    const int index = FZoneCombos[slot]->ItemIndex();
    win::TZorvoEdit& label = *FZoneLabels[slot];
    const std::wstring previousDefault = FZoneDefaultLabels[slot];
    FZoneDefaultLabels[slot].clear();
    if (index >= 1 && index <= static_cast<int>(FZoneList.size())) {
        const TZoneEntry& zone = FZoneList[static_cast<std::size_t>(index - 1)];
        FZoneDefaultLabels[slot] = win::ToWide(DefaultZoneLabel(zone.display, zone.keyName));
    }
    // A label the user typed stays; one the previous zone gave follows the new zone.
    const std::wstring text = label.Text();
    if (text.empty() || text == previousDefault)
        label.SetText(FZoneDefaultLabels[slot]);
    // Without a zone there is nothing to name.
    label.SetEnabled(index > 0);
}

void TOptionsDlg::LoadZonesGroup() {
    FStoredZones = ReadOtherZoneChoices();
    for (int slot = 0; slot < kMaxOtherZones; ++slot) {
        FStoredZoneMissing[slot] = false;
        FZoneDefaultLabels[slot].clear();
        int index = 0;
        const auto& stored = FStoredZones[slot];
        if (stored) {
            for (std::size_t i = 0; i < FZoneList.size(); ++i)
                if (FZoneList[i].keyName == stored->keyName) {
                    index = static_cast<int>(i) + 1;
                    FZoneDefaultLabels[slot] = win::ToWide(DefaultZoneLabel(FZoneList[i].display, stored->keyName));
                    break;
                }
            FStoredZoneMissing[slot] = index == 0;
        }
        FZoneCombos[slot]->SetItemIndex(index);
        const std::wstring label = stored && index > 0 ? win::ToWide(stored->label) : std::wstring();
        FZoneLabels[slot]->SetText(label.empty() ? FZoneDefaultLabels[slot] : label);
        FZoneLabels[slot]->SetEnabled(index > 0);
    }
}

void TOptionsDlg::StoreZonesGroup() {
    for (int slot = 0; slot < kMaxOtherZones; ++slot) {
        const int index = FZoneCombos[slot]->ItemIndex();
        std::optional<TOtherZoneChoice> choice;
        if (index >= 1 && index <= static_cast<int>(FZoneList.size()))
            choice = TOtherZoneChoice{FZoneList[static_cast<std::size_t>(index - 1)].keyName,
                                      LabelForStore(win::ToU16(FZoneLabels[slot]->Text()))};
        // A zone this system's list lacks (the registry changed) is kept until the user picks another one.
        if (!choice && FStoredZoneMissing[slot])
            continue;
        if (choice == FStoredZones[slot])
            continue;
        // A stored empty label shows as the default one: left as it was when the user kept that.
        const auto& stored = FStoredZones[slot];
        if (choice && stored && stored->keyName == choice->keyName && stored->label.empty() &&
            choice->label == win::ToU16(FZoneDefaultLabels[slot]))
            continue;
        WriteOtherZoneChoice(slot, choice);
    }
}

}  // namespace tavorin
