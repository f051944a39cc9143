// The main window's click-through and opacity: menu items, the user's stored choices and the window's layering.
// Only the layering changes: the outline region and the drawing stay as they are.
#include <iterator>
#include <string>
#include "app/mainform.h"
#include "settings/userchoices.h"

namespace tavorin {

namespace {

BYTE AlphaOf(int percent) {
    return static_cast<BYTE>((percent * 255 + 50) / 100);
}

}  // namespace

void TMainForm::CreateLayeringMenu(win::TZorvoMenuItem& root) {
    ClickThrough1 = &AddMenuItem(root, L"ClickThrough1", L"Click-through", L"MENU_CLICKTHROUGH",
                                 [this] { SetClickThrough(!FClickThrough); });
    Opacity1 = &AddMenuItem(root, L"Opacity1", L"Opacity", L"MENU_OPACITY", nullptr);
    for (int percent : win::TUserChoices::kOpacityPercents)
        AddMenuItem(*Opacity1, L"OpacityN", (std::to_wstring(percent) + L" %").c_str(), nullptr,
                    [this, percent] { SetOpacityPercent(percent); });
    BigPopup1.OnPopup = [this](win::TZorvoPopupMenu&) { UpdateLayeringMenu(); };
}

// Click-through is offered only while the tray icon is there to turn it off again.
void TMainForm::UpdateLayeringMenu() {
    ClickThrough1->SetVisible(FTrayIconShows);
    ClickThrough1->SetChecked(FClickThrough);
    for (int i = 0; i < Opacity1->Count(); ++i)
        Opacity1->Item(i).SetChecked(win::TUserChoices::kOpacityPercents[i] == FOpacityPercent);
}

void TMainForm::LoadLayering() {
    const win::TUserChoices choices = win::TUserChoices::Load();
    FClickThrough = choices.ClickThrough;
    FOpacityPercent = choices.OpacityPercent;
    ApplyLayering();
}

void TMainForm::SetClickThrough(bool on) {
    FClickThrough = on;
    win::WriteUserChoice(win::kClickThroughValue, on ? 1 : 0);
    ApplyLayering();
}

void TMainForm::SetOpacityPercent(int percent) {
    for (int allowed : win::TUserChoices::kOpacityPercents)
        if (allowed == percent) {
            FOpacityPercent = percent;
            win::WriteUserChoice(win::kOpacityPercentValue, static_cast<DWORD>(percent));
            ApplyLayering();
        }
}

void TMainForm::SetTrayIconShows(bool shows) {
    if (shows == FTrayIconShows)
        return;
    FTrayIconShows = shows;
    ApplyLayering();
}

void TMainForm::ApplyLayering() {
    if (!HandleAllocated())
        return;
    const bool through = FClickThrough && FTrayIconShows;
    const bool layered = through || FOpacityPercent < 100;
    const LONG_PTR old = ::GetWindowLongPtrW(Handle(), GWL_EXSTYLE);
    const LONG_PTR style = (old & ~static_cast<LONG_PTR>(WS_EX_LAYERED | WS_EX_TRANSPARENT)) |
                           (layered ? WS_EX_LAYERED : 0) | (through ? WS_EX_TRANSPARENT : 0);
    if (style != old)
        ::SetWindowLongPtrW(Handle(), GWL_EXSTYLE, style);
    // A layered window shows nothing until its attributes are set.
    if (layered)
        ::SetLayeredWindowAttributes(Handle(), 0, AlphaOf(FOpacityPercent), LWA_ALPHA);
}

}  // namespace tavorin
