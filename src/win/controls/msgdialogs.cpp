// Message dialogs built on the message form.
#include "controls/msgdialogs.h"
#include <memory>
#include "controls/automaticanswer.h"
#include "controls/formplacement.h"
#include "controls/messageform.h"

namespace tavorin::win {

// Both dialogs build their form with CreateMessageForm, position it, run it modally and return its
// modal result; the form is destroyed on return. The timed one may also attach an automatic answer
// that gives the default button's result.
TModalResult MessageDialogTimed(const std::wstring& text,
                                TMsgDlgType type,
                                TMsgDlgButtons buttons,
                                TMsgDlgBtn defaultButton,
                                TMsgDlgBtn cancelButton,
                                int timeOutSeconds,
                                bool centreOnScreen) {
    std::unique_ptr<TMessageForm> form = CreateMessageForm(text, type, buttons, defaultButton, cancelButton);
    // Declared after the form so that it is destroyed first, as it was built with a reference to
    // the form.
    std::unique_ptr<TAutomaticAnswer> answer;
    // Zero still starts the count-down; any negative value leaves the answer unset, and the dialog
    // waits for the user.
    if (timeOutSeconds >= 0) {
        answer = std::make_unique<TAutomaticAnswer>(*form);
        answer->SetTimeOut(timeOutSeconds);
        answer->SetAnswer(MsgDlgModalResult(defaultButton));
        answer->Start();
    }
    if (centreOnScreen)
        CentreOnScreen(*form);
    else
        CentreOnCursor(*form);
    return form->ShowModal();
}

TModalResult MessageDialog(const std::wstring& text,
                           TMsgDlgType type,
                           TMsgDlgButtons buttons,
                           int helpContext,
                           TMsgDlgBtn defaultButton,
                           TMsgDlgBtn cancelButton) {
    std::unique_ptr<TMessageForm> form = CreateMessageForm(text, type, buttons, defaultButton, cancelButton);
    form->SetHelpContext(helpContext);
    CentreOnScreen(*form);
    return form->ShowModal();
}

}  // namespace tavorin::win
