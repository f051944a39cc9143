// The options dialog's hourly chime and its quiet hours.
#include "app/options.h"
#include "settings/userchoices.h"

namespace tavorin {

namespace {

constexpr int kEditLabelSpacing = 6;

// Compares in 64 bits and narrows to DWORD only for the write. With 22 stored, an edit still at 22
// writes nothing, while 23 writes 23.
void WriteIfChanged(const wchar_t* name, std::int64_t value, std::int64_t stored) {
    if (value != stored)
        win::WriteUserChoice(name, static_cast<DWORD>(value));
}

}  // namespace

// Builds the controls once; LoadChimeGroup then fills them from the registry and StoreChimeGroup
// writes back what differs.
void TOptionsDlg::CreateChimeGroup(win::TControl& page) {
    FChimeGroup = std::make_unique<win::TGroupBox>(page);
    FChimeGroup->SetName(L"ChimeGroup");
    FChimeGroup->SetCaption(L"Hourly chime");
    // The zones group above ends at 8 + 150 = 158, so 166 leaves a gap of 8; changing that group's
    // height means moving this one.
    FChimeGroup->SetBounds(8, 166, 440, 84);
    // No accelerator: the free letters are not in the caption, and "h" is the customisation page's.
    FChimeCheck = std::make_unique<win::TZorvoCheckBox>(*FChimeGroup);
    FChimeCheck->SetName(L"ChimeCheck");
    FChimeCheck->SetCaption(L"Chime every hour");
    FChimeCheck->SetHint(
        L"A short bell at each full hour, not while a reminder, the screen saver, music or a "
        L"full-screen program is up");
    FChimeCheck->SetShowHint(true);
    FChimeCheck->SetBounds(12, 20, 420, 20);
    FChimeCheck->OnClick = [this](win::TControl&) { UpdateChimeEnabled(); };
    const auto hourEdit = [this](std::unique_ptr<win::TZorvoIntEdit>& edit, const wchar_t* name, int left) {
        edit = std::make_unique<win::TZorvoIntEdit>(*FChimeGroup, name);
        edit->SetBounds(left, 48, 60, 22);
        edit->SetValueMin(0);
        edit->SetValueMax(23);
    };
    // The label takes its place from the edit it is tied to, so it gets no bounds of its own. The
    // edit must already exist, since the caller dereferences it.
    const auto leftLabel = [this](std::unique_ptr<win::TZorvoLabel>& label, const wchar_t* caption,
                                  win::TControl& edit) {
        label = std::make_unique<win::TZorvoLabel>(*FChimeGroup);
        label->SetCaption(caption);
        label->SetLabelPosition(elpLeft);
        label->SetLabelSpacing(kEditLabelSpacing);
        label->SetFocusControl(&edit);
    };
    hourEdit(FChimeQuietFrom, L"ChimeQuietFrom", 100);
    leftLabel(FChimeFromLabel, L"&quiet from", *FChimeQuietFrom);
    hourEdit(FChimeQuietTo, L"ChimeQuietTo", 200);
    leftLabel(FChimeToLabel, L"to", *FChimeQuietTo);
    FChimeQuietFrom->SetValueCurrent(TChimeChoices::kDefaultQuietFrom);
    FChimeQuietTo->SetValueCurrent(TChimeChoices::kDefaultQuietTo);
    // Comes last because it dereferences both edits and both labels.
    UpdateChimeEnabled();
}

void TOptionsDlg::LoadChimeGroup() {
    const win::TUserChoices choices = win::TUserChoices::Load();
    FChimeCheck->SetChecked(choices.HourlyChime);
    FChimeQuietFrom->SetValueCurrent(choices.ChimeQuietFrom);
    FChimeQuietTo->SetValueCurrent(choices.ChimeQuietTo);
    // Called directly so that the edits match the loaded check box without relying on SetChecked
    // to raise OnClick.
    UpdateChimeEnabled();
}

void TOptionsDlg::StoreChimeGroup() {
    // Read afresh, so the comparison is with the registry as it is now, unlike the zones, which
    // compare with what was read on opening.
    const win::TUserChoices choices = win::TUserChoices::Load();
    const bool on = FChimeCheck->Checked();
    if (on != choices.HourlyChime)
        win::WriteUserChoice(win::kHourlyChimeValue, on ? 1 : 0);
    // The edits hold their values inside 0..23 whatever was typed.
    WriteIfChanged(win::kChimeQuietFromValue, FChimeQuietFrom->ValueCurrent(), choices.ChimeQuietFrom);
    WriteIfChanged(win::kChimeQuietToValue, FChimeQuietTo->ValueCurrent(), choices.ChimeQuietTo);
}

// Disabling leaves the hours in the edits, and StoreChimeGroup still writes them when they
// changed, even with the chime off.
void TOptionsDlg::UpdateChimeEnabled() {
    const bool on = FChimeCheck->Checked();
    // The casts give the braced list one element type, which the loop needs to deduce it from
    // edits and labels.
    for (win::TControl* c :
         {static_cast<win::TControl*>(FChimeQuietFrom.get()), static_cast<win::TControl*>(FChimeQuietTo.get()),
          static_cast<win::TControl*>(FChimeFromLabel.get()), static_cast<win::TControl*>(FChimeToLabel.get())})
        c->SetEnabled(on);
}

}  // namespace tavorin
