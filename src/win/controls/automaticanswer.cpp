// Count-down answers of timed dialogs.
#include "controls/automaticanswer.h"
#include <algorithm>
#include <string>
#include "form.h"

namespace tavorin::win {

TAutomaticAnswer::TAutomaticAnswer(TForm& form) : form_(form) {
    timer_.SetInterval(1000);
    timer_.OnTimer = [this](TTimer&) { Tick(); };
}

void TAutomaticAnswer::Start() {
    timer_.SetEnabled(true);
    caption_ = form_.Caption();
    Tick();
}

void TAutomaticAnswer::Tick() {
    // Never below 0, even when the form is still open after its answer.
    form_.SetCaption(caption_ + L" - " + std::to_wstring(std::max(0, timeOut_ - ticks_)));
    if (ticks_ >= timeOut_)
        form_.SetModalResult(answer_);
    ++ticks_;
}

}  // namespace tavorin::win
