// The timed question of the suspend and end-of-logon queries.
#include "app/sessionquery.h"
#include <windows.h>
#include <string>
#include "clock/adjustdt.h"
#include "controls/msgdialogs.h"

namespace tavorin {

namespace {

// Asks a timed Yes/No question whose text passes through the ANSI code page. The reminder's time
// is formatted as wide text, narrowed for BuildSessionQuestion, and the finished sentence is
// widened again for the dialog. Both conversions call the system twice, first for the length and
// then to fill a string of that size; a failed first call gives an empty string.
std::string ToAnsi(const std::wstring& text) {
    if (text.empty())
        return {};
    const int size =
        ::WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(std::max(size, 0)), '\0');
    if (size > 0)
        ::WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr,
                              nullptr);
    return out;
}

std::wstring FromAnsi(const std::string& text) {
    // A source length of 0 is an error to MultiByteToWideChar, so empty text is answered before
    // the call.
    if (text.empty())
        return {};
    const int size = ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(std::max(size, 0)), L'\0');
    if (size > 0)
        ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(), size);
    return out;
}

}  // namespace

std::wstring SessionQuestionText(TSessionQuery query, TDateTime firstReminder) {
    return FromAnsi(BuildSessionQuestion(query, ToAnsi(win::DateTimeText(firstReminder))));
}

bool AskSessionQuestion(TSessionQuery query, TDateTime firstReminder, int timeOutSeconds) {
    // Every result other than mrYes counts as a refusal.
    return win::MessageDialogTimed(SessionQuestionText(query, firstReminder), mtWarning, TMsgDlgButtons{mbYes, mbNo},
                                   mbYes, mbNo, timeOutSeconds, true) == mrYes;
}

}  // namespace tavorin
