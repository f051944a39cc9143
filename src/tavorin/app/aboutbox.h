// The About box. For now only its welcome form exists: the window that greets a first start and closes itself;
// its picture and buttons arrive with the main window's menu.
#pragma once
#include "form.h"
#include "timer.h"

namespace tavorin {

class TAboutBox : public win::TForm {
  public:
    TAboutBox();
    // The welcome form: shown modally, it closes itself on the second tick of its one-second timer.
    void ShowWelcome();

  protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

  private:
    void WelcomeTimerTimer();

    win::TTimer FWelcomeTimer;
    int FTicks = 0;
    bool FClosed = false;
};

// The welcome step of the first show.
void ShowWelcomeBox();

}  // namespace tavorin
