// The About box: the program's picture with three picture buttons (home page, mail, close), and its welcome
// form that greets a first start and closes itself.
#pragma once
#include <memory>
#include "controls/picbtn.h"
#include "form.h"
#include "pictures/pictureman.h"
#include "timer.h"

namespace tavorin {

class TAboutBox : public win::TForm {
  public:
    TAboutBox();
    ~TAboutBox() override;
    // Modal; the buttons and a click on the picture close it.
    void ShowAbout();
    // The welcome form: without buttons, shown modally, it closes itself on the second tick of its one-second
    // timer.
    void ShowWelcome();

    win::TPicBtn& HomeBtn() { return *FHomeBtn; }
    win::TPicBtn& EmailBtn() { return *FEmailBtn; }
    win::TPicBtn& CloseBtn() { return *FCloseBtn; }

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    std::unique_ptr<win::TPicBtn> MakeButton(const wchar_t* name, const wchar_t* hint, int left);
    void ShowBoxModal();
    void HomeBtnClick();
    void EmailBtnClick();
    void WelcomeTimerTimer();
    void Paint(HDC dc);

    TPictureMan FPicture;
    std::unique_ptr<win::TPicBtn> FHomeBtn, FEmailBtn, FCloseBtn;
    win::TTimer FWelcomeTimer;
    int FTicks = 0;
    bool FClosed = false;
};

// The menu's "About...".
void ShowAboutBox();
// The welcome step of the first show.
void ShowWelcomeBox();

}  // namespace tavorin
