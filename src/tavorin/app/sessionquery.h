// The question before a suspension or the end of the logon while reminders are pending.
#pragma once
#include "base/datetime.h"
#include "power/autoshutdown.h"

namespace tavorin {

// Shows the warning with the first reminder's time, built in the ANSI code page; answers Yes by itself after the
// time-out. True for Yes.
bool AskSessionQuestion(TSessionQuery query, TDateTime firstReminder, int timeOutSeconds = 30);

// The question's text as shown: the ANSI text widened again (characters the code page lacks are lost).
std::wstring SessionQuestionText(TSessionQuery query, TDateTime firstReminder);

}  // namespace tavorin
