// A one-second count-down bound to a modal form: shows the seconds left in the caption, then answers the form.
#pragma once
#include <string>
#include "controls/msgdlgkinds.h"
#include "timer.h"

namespace tavorin::win {

class TForm;

class TAutomaticAnswer {
  public:
    explicit TAutomaticAnswer(TForm& form);

    TModalResult Answer() const { return answer_; }
    void SetAnswer(TModalResult answer) { answer_ = answer; }
    // Seconds.
    int TimeOut() const { return timeOut_; }
    void SetTimeOut(int seconds) { timeOut_ = seconds; }
    int Ticks() const { return ticks_; }

    // Enables the timer, remembers the form's caption and runs the first tick at once.
    void Start();
    void Stop() { timer_.SetEnabled(false); }

  private:
    void Tick();

    TForm& form_;
    TTimer timer_;
    TModalResult answer_ = mrOk;
    int timeOut_ = 30;
    int ticks_ = 0;
    std::wstring caption_;
};

}  // namespace tavorin::win
