// The About box's welcome form.
#include "app/aboutbox.h"
#include "app/modalloop.h"

namespace tavorin {

namespace {
constexpr int kWidth = 320;
constexpr int kHeight = 240;
}  // namespace

TAboutBox::TAboutBox() {
    Options o;
    o.caption = L"About Tavorin";
    o.border = win::TBorderStyle::bsNone;
    o.clientWidth = kWidth;
    o.clientHeight = kHeight;
    o.left = (::GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2;
    o.top = (::GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2;
    o.extraExStyle = WS_EX_TOPMOST;
    o.className = L"TAboutBox";
    o.classStyle = CS_DBLCLKS | CS_DROPSHADOW;
    Create(o);
    FWelcomeTimer.SetInterval(1000);
    FWelcomeTimer.OnTimer = [this](win::TTimer&) { WelcomeTimerTimer(); };
}

void TAboutBox::ShowWelcome() {
    FTicks = 0;
    FWelcomeTimer.SetEnabled(true);
    Show();
    RunModalLoop(Handle(), [this] { return FClosed; });
    FWelcomeTimer.SetEnabled(false);
}

void TAboutBox::WelcomeTimerTimer() {
    if (++FTicks >= 2)
        Close();
}

LRESULT TAboutBox::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_CLOSE) {
        FClosed = true;
        Hide();
        return 0;
    }
    return TForm::HandleMessage(msg, wp, lp);
}

void ShowWelcomeBox() {
    TAboutBox box;
    box.ShowWelcome();
}

}  // namespace tavorin
