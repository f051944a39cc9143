// The About box and its welcome form.
#include "app/aboutbox.h"
#include "app/buttonpictures.h"
#include "app/buildsettings.h"
#include "app/mainwindow.h"
#include "app/modalloop.h"
#include "pictures/gdicanvas.h"
#include "shell.h"
#include "strings.h"

namespace tavorin {

namespace {

// The layout is in unscaled units; the constructor centres the box again once its scaled size is
// known.
constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kButtonSize = 32;
// 240 - 32 - 12 puts the button row at 196 and leaves 12 units free below it.
constexpr int kButtonTop = kHeight - kButtonSize - 12;

}  // namespace

TAboutBox::TAboutBox() {
    Options o;
    o.caption = L"About Tavorin";
    o.border = win::TBorderStyle::bsNone;
    o.clientWidth = kWidth;
    o.clientHeight = kHeight;
    // Only a first position: it is worked out from the unscaled size and replaced below, when
    // Width() and Height() give the real one.
    o.left = (::GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2;
    o.top = (::GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2;
    o.extraExStyle = WS_EX_TOPMOST;
    o.className = L"TAboutBox";
    // The drop shadow under the box's own class name, which other copies and tests look for.
    o.classStyle = CS_DBLCLKS | CS_DROPSHADOW;
    Create(o);
    SetClientSize(kWidth, kHeight);
    // Centred at its scaled size; the pictures drawn for the resolution fill it.
    SetBounds((::GetSystemMetrics(SM_CXSCREEN) - Width()) / 2, (::GetSystemMetrics(SM_CYSCREEN) - Height()) / 2,
              Width(), Height());
    LoadPictureResource(FPicture, L"ABOUT_PICTURE", Dpi().Value());
    // Each button takes 40 units, 32 of picture and 8 of gap, so the three stand at 196, 236 and
    // 276. The last ends at 308, which leaves the same 12 units at the right as below.
    FHomeBtn = MakeButton(L"HOME", L"Go to homepage, check for updates", kWidth - 3 * (kButtonSize + 8) - 4);
    FEmailBtn = MakeButton(L"EMAIL", L"Contact us...", kWidth - 2 * (kButtonSize + 8) - 4);
    FCloseBtn = MakeButton(L"CLOSE", L"Close", kWidth - (kButtonSize + 8) - 4);
    FHomeBtn->OnClick = [this](win::TControl&) { HomeBtnClick(); };
    FEmailBtn->OnClick = [this](win::TControl&) { EmailBtnClick(); };
    FCloseBtn->OnClick = [this](win::TControl&) { Close(); };
    // Only prepared here; ShowWelcome enables the timer around its modal loop, so the plain About
    // box does not close by itself.
    FWelcomeTimer.SetInterval(1000);
    FWelcomeTimer.OnTimer = [this](win::TTimer&) { WelcomeTimerTimer(); };
}

TAboutBox::~TAboutBox() {
    // The buttons were constructed on this form, so they go first, while the form and its other
    // members are still whole.
    FHomeBtn.reset();
    FEmailBtn.reset();
    FCloseBtn.reset();
}

// Three pictures serve five states: "HOME" gives ABOUT_HOME_UP, ABOUT_HOME_HOT and
// ABOUT_HOME_DOWN, where both pressed states share the last and the disabled state reuses the
// first. A missing resource does not stop the button from being made; its holder just stays as it
// was.
std::unique_ptr<win::TPicBtn> TAboutBox::MakeButton(const wchar_t* name, const wchar_t* hint, int left) {
    auto button = std::make_unique<win::TPicBtn>(*this);
    const std::wstring base = std::wstring(L"ABOUT_") + name;
    LoadPictureResource(button->PicUp(), base + L"_UP", Dpi().Value());
    LoadPictureResource(button->PicUpHighLight(), base + L"_HOT", Dpi().Value());
    LoadPictureResource(button->PicDown(), base + L"_DOWN", Dpi().Value());
    LoadPictureResource(button->PicDownHighLight(), base + L"_DOWN", Dpi().Value());
    LoadPictureResource(button->PicDisable(), base + L"_UP", Dpi().Value());
    button->SetBounds(left, kButtonTop, kButtonSize, kButtonSize);
    button->SetHint(hint);
    button->SetShowHint(true);
    return button;
}

void TAboutBox::HomeBtnClick() {
    win::ShellOpen(kHomePageAddress, L"", SW_SHOWMAXIMIZED);
    Close();
}

void TAboutBox::EmailBtnClick() {
    const std::u16string link = MailLink(win::ToU16(kSupportMailAddress), u"E-mail from an user", u"");
    win::ShellOpen(win::ToWide(link), L"", SW_SHOWMAXIMIZED);
    Close();
}

// The flag must be cleared before the loop starts, because the loop runs until HandleMessage sets
// it on WM_CLOSE. A flag left from an earlier showing would end the next one at once.
void TAboutBox::ShowBoxModal() {
    FClosed = false;
    Show();
    RunModalLoop(Handle(), [this] { return FClosed; });
}

void TAboutBox::ShowAbout() {
    ShowBoxModal();
}

void TAboutBox::ShowWelcome() {
    FHomeBtn->SetVisible(false);
    FEmailBtn->SetVisible(false);
    FCloseBtn->SetVisible(false);
    // The count starts anew for each showing; an old count of 2 would close the form on its first
    // tick.
    FTicks = 0;
    FWelcomeTimer.SetEnabled(true);
    ShowBoxModal();
    // Reached only after the modal loop has ended, by the second tick or by an earlier click.
    FWelcomeTimer.SetEnabled(false);
}

// The first tick makes the count 1 and the form stays; the second, about two seconds after the
// start, makes it 2 and closes it.
void TAboutBox::WelcomeTimerTimer() {
    if (++FTicks >= 2)
        Close();
}

void TAboutBox::Paint(HDC dc) {
    RECT r{0, 0, kWidth, kHeight};
    ::FillRect(dc, &r, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    win::THdcCanvas canvas(dc);
    FPicture.Draw(canvas, 0, 0);
}

LRESULT TAboutBox::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        // The window is only hidden and the base class does not see the message, so the handle the
        // modal loop was given outlives the close. The box object ends it later.
        case WM_CLOSE:
            FClosed = true;
            Hide();
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = ::BeginPaint(Handle(), &ps);
            Paint(dc);
            ::EndPaint(Handle(), &ps);
            return 0;
        }
        // Paint fills the background itself, so erasing first would only flicker.
        case WM_ERASEBKGND:
            return 1;
        // This also lets a user dismiss the welcome form early, as its buttons are hidden.
        case WM_LBUTTONUP:  // a click on the picture
            Close();
            return 0;
    }
    return TForm::HandleMessage(msg, wp, lp);
}

void ShowAboutBox() {
    TAboutBox box;
    box.ShowAbout();
}

void ShowWelcomeBox() {
    TAboutBox box;
    box.ShowWelcome();
}

}  // namespace tavorin
