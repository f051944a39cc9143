// Message dialogs of the program: plain and timed (answering themselves after a count-down).
#pragma once
#include <string>
#include "controls/msgdlgkinds.h"

namespace tavorin::win {

// timeOutSeconds -1: no count-down. Centred on the screen when asked, else on the cursor inside the screen.
TModalResult MessageDialogTimed(const std::wstring& text,
                                TMsgDlgType type,
                                TMsgDlgButtons buttons,
                                TMsgDlgBtn defaultButton,
                                TMsgDlgBtn cancelButton,
                                int timeOutSeconds,
                                bool centreOnScreen);

// Centred on the screen, with the help context.
TModalResult MessageDialog(const std::wstring& text,
                           TMsgDlgType type,
                           TMsgDlgButtons buttons,
                           int helpContext,
                           TMsgDlgBtn defaultButton,
                           TMsgDlgBtn cancelButton);

}  // namespace tavorin::win
