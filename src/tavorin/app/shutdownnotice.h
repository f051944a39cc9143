// The notice before the automatic shut-down: a modeless message form with the warning icon, the text naming the
// action and the seconds left, and a Cancel button. It is not a modal loop, so the clock's once-a-second work
// (reminders, the countdown itself) goes on beneath it; it stays above other windows, topmost ones too (a film
// played full screen), and comes up without taking the focus from the window the user is watching, in the middle
// of the screen unless the cursor rests there.
#pragma once
#include <windows.h>
#include <functional>
#include <memory>
#include "controls/messageform.h"
#include "power/poweractions.h"

namespace tavorin {

class TShutdownNotice {
  public:
    // onCancel runs for the Cancel button, Escape and the close box, inside the form's own message handling: it
    // may hide the notice, never free it.
    explicit TShutdownNotice(std::function<void()> onCancel);
    ~TShutdownNotice();
    TShutdownNotice(const TShutdownNotice&) = delete;
    TShutdownNotice& operator=(const TShutdownNotice&) = delete;

    // Shows the notice, or brings the shown one up to date. Laid out again only when it comes up or names
    // another action, so a notice the user moved stays where it was.
    void Show(TPowerAction action, int secondsLeft);
    void Hide();
    bool Visible() const;
    // The form, once shown; for tests.
    win::TMessageForm* Form() const { return form_.get(); }

  private:
    void Build(const std::wstring& text);
    void SetText(const std::wstring& text);

    std::unique_ptr<win::TMessageForm> form_;
    std::function<void()> onCancel_;
    TPowerAction action_ = paNothing;
};

}  // namespace tavorin
